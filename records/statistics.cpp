/*
 * Computes the ratings and counters reported at the end of a game. localRating folds one result
 * into a local member's running average. Accounts work in two steps: preChargedRecord applies
 * accountPreChargeRating to the fetched record, and settleAccountRecord later takes the penalty
 * back out with accountSettledRating and closes or continues the cycle. makeCount formats the
 * figures for each StatsMode, and gameResultFigures fills a 13-slot tally.
 */
#include "records/statistics.h"

#include "base/rounding.h"
#include "records/fixed_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantor {
namespace {

double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

std::int32_t toInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// Example: 3 games before at rating 2.0 with result 25 gives (3 * 2.0 + 2.5) / 4 = 2.125. The
// value is rounded half-even to six decimals and clamped to ±99.99.
double localRating(std::int64_t gamesBefore, double initialRating, std::int64_t result) {
    const double g = static_cast<double>(std::max<std::int64_t>(0, gamesBefore));
    const double r = finiteOr(initialRating, 0.0);
    const double rating = (g * r + static_cast<double>(result) / 10.0) / (g + 1.0);
    const double rounded = static_cast<double>(roundHalfEven(rating * 1e6)) / 1e6;
    return std::clamp(rounded, -99.99, 99.99);
}

// kon is floored at 0 and games at 1. A non-finite rating counts as 0.
double accountPreChargeRating(std::int64_t kon, double rating, std::int64_t games) {
    const double k = static_cast<double>(std::max<std::int64_t>(0, kon));
    const double kNext = k + static_cast<double>(std::max<std::int64_t>(1, games));
    const double r = finiteOr(rating, 0.0);
    return (k * (r - k / kAccountDivisor) - kAccountPenalty) / kNext + kNext / kAccountDivisor;
}

double accountSettledRating(std::int64_t kon, double preCharged, std::int64_t result) {
    const double s = static_cast<double>(result);
    // This branch agrees with the full formula for a first game. Pre-charging kon 0 with one game
    // gives Kon 1 and rating 1/kAccountDivisor - kAccountPenalty. Settling that with Kon 1 cancels
    // the penalty and leaves 1/kAccountDivisor + result.
    if (kon <= 0) {
        // The pre-charge never reached the service: count this game as the first one.
        return 1.0 / kAccountDivisor + s;
    }
    const double k = static_cast<double>(kon);
    const double x = finiteOr(preCharged, 0.0);
    return k / kAccountDivisor + (kAccountPenalty + k * (x - k / kAccountDivisor) + s) / k;
}

TZovGame preChargedRecord(const TZovGame& fetched, std::int64_t games) {
    TZovGame record = fetched;
    const std::int64_t kon = std::max<std::int64_t>(0, fetched.Kon);
    // Kon grows by at least one game and is clamped into int32. KonL and Score are sent as 0.
    record.Kon = toInt32(kon + std::max<std::int64_t>(1, games));
    record.Rating = accountPreChargeRating(kon, fetched.Rating, games);
    record.KonL = 0;
    record.Score = 0;
    return record;
}

bool settleAccountRecord(TZovGame& record, std::int64_t rememberedKonL, std::int64_t result,
                         std::int64_t generalScore, std::int64_t games) {
    // The rating is settled with the pre-charged Kon before a Kon of 0 or less is replaced.
    record.Rating = accountSettledRating(record.Kon, record.Rating, result);
    if (record.Kon <= 0) record.Kon = toInt32(std::max<std::int64_t>(1, games));
    // The cycle count comes from rememberedKonL, because preChargedRecord zeroed KonL in the
    // record.
    const std::int64_t played = std::max<std::int64_t>(0, rememberedKonL) + games;
    // Once played reaches kGamesPerCycle, Best keeps the higher score, Sessions grows by one and
    // both cycle counters restart. The function returns true only here.
    if (played >= kGamesPerCycle) {
        record.Best = std::max(record.Best, toInt32(generalScore));
        record.Sessions = toInt32(static_cast<std::int64_t>(record.Sessions) + 1);
        record.KonL = 0;
        record.Score = 0;
        return true;
    }
    record.KonL = toInt32(played);
    record.Score = toInt32(generalScore);
    return false;
}

TCount makeCount(const TCountInput& input) {
    TCount count;
    count.Count_KonAll = std::to_string(input.gameNumber);
    count.Count_ScoCur = std::to_string(input.result);
    switch (input.mode) {
    case StatsMode::Computer:
    case StatsMode::Lan:
        count.Count_KonCur = std::to_string(gameInCycle(input.gameNumber));
        count.Count_ScoBeg = std::to_string(input.initialScore);
        count.Count_ScoAll = std::to_string(input.initialScore + input.result);
        count.Count_ReiBeg = ratingTwoDecimals(input.initialRating, 6);
        // gameNumber - 1 is the count of games before this one, so the shown rating is the one
        // this game produces.
        count.Count_ReiCur = ratingTwoDecimals(
            localRating(input.gameNumber - 1, input.initialRating, input.result), 6);
        break;
    case StatsMode::Account:
        count.Count_KonCur = std::to_string(input.accountKonL + 1);
        count.Count_ScoBeg = std::to_string(input.initialScore);
        count.Count_ScoAll = std::to_string(input.initialScore + input.result);
        // Accounts show the initial rating rounded half-even to a whole number. For accounts and
        // tournaments the current rating is not computed here and shows "?".
        count.Count_ReiBeg = std::to_string(roundHalfEven(finiteOr(input.initialRating, 0.0)));
        count.Count_ReiCur = "?";
        break;
    case StatsMode::Tournament:
        count.Count_KonCur = "-";
        count.Count_ScoBeg = std::to_string(input.tournamentScore);
        count.Count_ScoAll = std::to_string(input.tournamentScore + input.result);
        count.Count_ReiBeg = std::to_string(input.tournamentRating);
        count.Count_ReiCur = "?";
        break;
    }
    return count;
}

// Index 0 and indexes 7 to 12 stay 0 in every mode.
std::array<std::int32_t, 13> gameResultFigures(StatsMode mode, std::int64_t gameNumber,
                                               std::int64_t gameResult, bool host) {
    std::array<std::int32_t, 13> r{};
    const auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
    };
    switch (mode) {
    case StatsMode::Computer:
    case StatsMode::Account:
        r[1] = 1;
        // A cycle end is marked only for a positive multiple of 20. A win goes to r[3] and a loss
        // to r[4] as its size, and a zero result leaves both 0.
        r[2] = gameNumber > 0 && gameNumber % 20 == 0 ? 1 : 0;
        r[3] = gameResult > 0 ? clamp(gameResult) : 0;
        r[4] = gameResult < 0 ? clamp(-gameResult) : 0;
        break;
    case StatsMode::Lan:
        // LAN and tournament games record only whether this side hosted.
        r[5] = host ? 1 : 0;
        break;
    case StatsMode::Tournament:
        r[6] = host ? 1 : 0;
        break;
    }
    return r;
}

} // namespace vantor
