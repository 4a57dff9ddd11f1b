#pragma once
// Twenty games make a cycle. The rules engine and the records both count cycles; this is the one
// place that says how.

#include <cstdint>

namespace vantor {

inline constexpr std::int64_t kGamesPerCycle = 20;

// The place of a game in its cycle, 1 ... 20: the 20th, 40th, ... game is the 20th, not the 0th.
constexpr std::int64_t gameInCycle(std::int64_t gameNumber) {
    const std::int64_t rest = gameNumber % kGamesPerCycle;
    return rest == 0 ? kGamesPerCycle : rest;
}

// The game that closes a cycle.
constexpr bool endsCycle(std::int64_t gameNumber) {
    return gameNumber > 0 && gameNumber % kGamesPerCycle == 0;
}

// Completed games that count in the current cycle, 0 ... 19.
constexpr std::int64_t gamesIntoCycle(std::int64_t gamesPlayed) {
    return gamesPlayed % kGamesPerCycle;
}

} // namespace vantor
