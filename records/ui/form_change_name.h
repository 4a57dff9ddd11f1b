#pragma once
// The change of name during a game against the computer: the player window in its new-player
// form, then the member's line moved under the new name and the message.

#include "records/player.h"

#include <QString>
#include <functional>
#include <string_view>

class QWidget;

namespace vantor {

struct TAppContext;

enum class TChangeNameResult { Cancelled, Changed, FileProblem };

struct TChangeNameSide {
    std::function<void(std::string_view cue)> playCue;
    // Writes the new name on the player's seat.
    std::function<void(const QString& name)> writeSeatName;
    QWidget* parent = nullptr;
};

// The menu item "ChangeName". A member's line in the computer club moves under the new name;
// a new player changes only in memory. Cancel changes nothing.
TChangeNameResult ChangeName(TAppContext& context, TCurrentPlayer& player, TClubFile& computerClub,
                             const TChangeNameSide& side);

} // namespace vantor
