#pragma once
// The numbers that follow a player from game to game: the local rating, the pre-charge and
// settlement of the account record `TZovGame` kept by the game service, the cycle rules and the
// texts of the game information window.

#include "base/cycle.h"
#include "online/zov_game.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantor {

// The running average of a tenth of the results: (G x R + S / 10) / (G + 1), to six decimals,
// limited to -99.99 ... 99.99.
double localRating(std::int64_t gamesBefore, double initialRating, std::int64_t result);

// ---- account record ----

// The penalty charged before an account game and refunded when it is settled.
inline constexpr double kAccountPenalty = 50.0;
inline constexpr double kAccountDivisor = 20.0;

// The account record is the service's; the rules below settle it.
using online::TZovGame;

// The rating as if the coming games (`games`, 1 in this program) were already played with the
// penalty as result: (K x (R - K/20) - 50) / K' + K'/20 with K' = K + games.
double accountPreChargeRating(std::int64_t kon, double rating, std::int64_t games = 1);

// Cancels the penalty and adds the result: K/20 + (50 + K x (x - K/20) + S) / K.
double accountSettledRating(std::int64_t kon, double preCharged, std::int64_t result);

// The record stored when an account game starts: Kon grows by the games, the rating is
// pre-charged, KonL and Score are 0. The caller keeps the fetched record in memory.
TZovGame preChargedRecord(const TZovGame& fetched, std::int64_t games = 1);

// The record stored when an account game ends, from the record fetched then (which holds the
// pre-charge) and the KonL remembered before that fetch. Returns true when the game completed
// the cycle (Sessions grew, KonL and Score back to 0, Best kept or raised).
bool settleAccountRecord(TZovGame& record, std::int64_t rememberedKonL, std::int64_t result,
                         std::int64_t generalScore, std::int64_t games = 1);

// ---- game information window ----

enum class StatsMode { Computer, Lan, Account, Tournament };

// ---- the service's game statistics ----

// The figures R1 to R12 (indexes 1 to 12; index 0 unused) sent to the service at the end of
// every game. Games at the computer table (with or without an account) count the game, a
// finished cycle, a win or a loss; a LAN game counts once, on its host; a tournament game once,
// on the first seat's copy. `host` is the LAN host or the tournament's first seat.
std::array<std::int32_t, 13> gameResultFigures(StatsMode mode, std::int64_t gameNumber,
                                               std::int64_t gameResult, bool host);

struct TCount {
    std::string Count_KonAll;
    std::string Count_KonCur;
    std::string Count_ScoBeg;
    std::string Count_ScoCur;
    std::string Count_ScoAll;
    std::string Count_ReiBeg;
    std::string Count_ReiCur;
};

struct TCountInput {
    StatsMode mode = StatsMode::Computer;
    std::int64_t gameNumber = 1;
    std::int64_t initialScore = 0;
    std::int64_t result = 0;
    double initialRating = 0;
    std::int64_t accountKonL = 0;     // account games
    std::int64_t tournamentScore = 0; // tournament games: the tournament client's figures
    std::int64_t tournamentRating = 0;
};

TCount makeCount(const TCountInput& input);

} // namespace vantor
