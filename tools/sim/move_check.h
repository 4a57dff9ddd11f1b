#pragma once
// An oracle for single moves: judges a move from the game records before and after it by the
// rules alone, whoever chose it, so a wrong choice of the computer player cannot hide behind the
// play operation (which trusts its selection).

#include "engine/record.h"

#include <optional>
#include <string>

namespace vantor::sim {

// What is wrong with the move of the seat whose turn it was in `before`, that led to `after`:
// a pass on an empty table, a group that is no group or does not beat the one on the table, a
// hand changed at a seat that was not to move, cards appearing, a table that does not show the
// group laid, or a turn handed to a seat without cards. Nothing for a lawful move.
std::optional<std::string> moveFault(const TGameRecord& before, const TGameRecord& after);

} // namespace vantor::sim
