#pragma once
// Round points, the game result, and the choice between the next round and the end of the game.

#include "engine/record.h"
#include "engine/view.h"

namespace vantor {

// Points of a place code in a normal round: 9, 6, 3, 0.
int placePoints(int placeCode);

// Scores the round that has just ended: round and game points, the cue for the local place,
// `GameResult`, and then either "Next Round" (turn 10) or the end of the game (turn 11).
void scoreRound(TGameRecord& r, TTableView& view);

// 3 x the local seat's game points minus those of the three others.
std::int32_t gameResultOf(const TGameRecord& r);

} // namespace vantor
