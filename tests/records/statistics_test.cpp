/*
 * Tests for the game statistics: the local rating and its fixed-width text forms, the 20-game
 * cycles, the account record kept in step with the online service, the game-information texts that
 * makeCount builds for four modes, and the thirteen figures gameResultFigures reports for a
 * finished game. Ratings print with a decimal comma, either in 10 characters with six decimals or
 * in 6 characters with two.
 */
#include "records/fixed_numbers.h"
#include "records/statistics.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace vantor {
namespace {

// The cases pin down (games x rating + result / 10) / (games + 1), held within -99.99 and 99.99.
// For 3 games at 0.25 with result -1: (0.75 - 0.1) / 4 = 0.1625. A result of 2000 gives 2000 / 10
// = 200, which is cut to 99.99.
TEST(LocalRating, Formula) {
    const struct {
        std::int64_t games;
        double rating;
        std::int64_t result;
        double expected;
        const char* field;
    } cases[] = {
        {0, 0.0, 25, 2.5, "  2,500000"},        {0, 0.0, -25, -2.5, " -2,500000"},
        {9, 1.0, 0, 0.9, "  0,900000"},         {0, 0.0, 2000, 99.99, " 99,990000"},
        {0, 0.0, -2000, -99.99, "-99,990000"},  {5, 0.0, 1, 0.016667, "  0,016667"},
        {2, 0.0, 1, 0.033333, "  0,033333"},    {2, 1.0, 1, 0.7, "  0,700000"},
        {40, 99.99, 5000, 99.99, " 99,990000"}, {3, 0.25, -1, 0.1625, "  0,162500"},
    };
    for (const auto& c : cases) {
        const double rating = localRating(c.games, c.rating, c.result);
        EXPECT_NEAR(rating, c.expected, 1e-12) << c.games << " " << c.rating << " " << c.result;
        EXPECT_EQ(ratingSixDecimals(rating), c.field);
    }
}

TEST(LocalRating, TwoDecimalForms) {
    EXPECT_EQ(ratingTwoDecimals(localRating(0, 0, 25)), "  2,50");
    EXPECT_EQ(ratingTwoDecimals(localRating(0, 0, -25)), " -2,50");
    EXPECT_EQ(ratingTwoDecimals(0.25), "  0,25");
    EXPECT_EQ(ratingTwoDecimals(-99.99), "-99,99");
    EXPECT_EQ(ratingTwoDecimals(0.125), "  0,12"); // halves to even
    // A small negative that rounds to zero prints without a minus sign.
    EXPECT_EQ(ratingTwoDecimals(-0.001), "  0,00");
}

TEST(Cycles, GameInCycleShowsTwentyNotZero) {
    const struct {
        std::int64_t game, inCycle;
        bool ends;
    } cases[] = {{1, 1, false},  {19, 19, false}, {20, 20, true},
                 {21, 1, false}, {40, 20, true},  {41, 1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(gameInCycle(c.game), c.inCycle) << c.game;
        EXPECT_EQ(endsCycle(c.game), c.ends) << c.game;
    }
}

TEST(AccountRating, NewAccountIsPreChargedAndSettled) {
    // By the invariant in the next test, this is one game with a result of -50: 1/20 - 50 =
    // -49.95.
    EXPECT_NEAR(accountPreChargeRating(0, 0.0), -49.95, 1e-12);
    TZovGame fetched; // a new account
    const TZovGame charged = preChargedRecord(fetched);
    EXPECT_EQ(charged.Kon, 1);
    EXPECT_NEAR(charged.Rating, -49.95, 1e-12);
    for (const std::int64_t s : {0, 25, -30, 300}) {
        TZovGame record = charged;
        // Settling replaces the -50 charged in advance with the real result s, so the rating
        // becomes 1/20 + s. Kon stays 1 because the game was already counted.
        settleAccountRecord(record, 0, s, s);
        EXPECT_NEAR(record.Rating, static_cast<double>(s) + 0.05, 1e-9) << s;
        EXPECT_EQ(record.Kon, 1);
    }
}

TEST(AccountRating, SettlementKeepsTheServiceInvariant) {
    // The service keeps R = K/20 + Q/K, Q the total of all results.
    const struct {
        std::int64_t kon, total, result;
    } cases[] = {{1, 10, 5}, {10, 30, 14}, {57, -400, -60}, {1000, 12345, 0}, {3, 0, 81}};
    for (const auto& c : cases) {
        const double k = static_cast<double>(c.kon);
        TZovGame record;
        record.Kon = static_cast<std::int32_t>(c.kon);
        record.Rating = k / 20 + static_cast<double>(c.total) / k;
        // Pre-charging counts one more game with a result of -50; settling then adds result + 50
        // back without changing Kon.
        TZovGame charged = preChargedRecord(record);
        EXPECT_EQ(charged.Kon, c.kon + 1);
        EXPECT_NEAR(charged.Rating, (k + 1) / 20 + static_cast<double>(c.total - 50) / (k + 1),
                    1e-9);
        settleAccountRecord(charged, 3, c.result, 0);
        EXPECT_NEAR(charged.Rating,
                    (k + 1) / 20 + static_cast<double>(c.total + c.result) / (k + 1), 1e-9);
    }
    // A record whose pre-charge was lost cannot divide by zero.
    TZovGame lost;
    settleAccountRecord(lost, 0, 10, 10);
    EXPECT_TRUE(std::isfinite(lost.Rating));
    // Settling a record with Kon 0 counts the game itself, which gives Kon 1.
    EXPECT_EQ(lost.Kon, 1);
}

TEST(AccountRating, CycleRules) {
    const struct {
        std::int64_t konL;
        std::int32_t best;
        std::int64_t general;
        bool completes;
        std::int32_t konLAfter, scoreAfter, bestAfter, sessionsAfter;
    } cases[] = {
        {19, 100, 250, true, 0, 0, 250, 4}, {19, 300, 250, true, 0, 0, 300, 4},
        {5, 300, 42, false, 6, 42, 300, 3}, {0, 0, -7, false, 1, -7, 0, 3},
        {25, 10, 5, true, 0, 0, 10, 4},
    };
    // With a KonL of 19 or more, the game completes a cycle: KonL and Score return to 0, Best
    // takes the larger of itself and the general score, and Sessions rises by one. Otherwise KonL
    // rises by one and Score takes the general score, while Best and Sessions stay as they were.
    for (const auto& c : cases) {
        TZovGame record;
        record.Kon = 40;
        record.Rating = 2;
        record.Best = c.best;
        record.Sessions = 3;
        EXPECT_EQ(settleAccountRecord(record, c.konL, 1, c.general), c.completes) << c.konL;
        EXPECT_EQ(record.KonL, c.konLAfter);
        EXPECT_EQ(record.Score, c.scoreAfter);
        EXPECT_EQ(record.Best, c.bestAfter);
        EXPECT_EQ(record.Sessions, c.sessionsAfter);
    }
}

TEST(GameInformation, ThreeModes) {
    TCountInput local;
    local.mode = StatsMode::Computer;
    local.gameNumber = 1;
    local.result = 25;
    // In the first computer game the starting rating is 0, and the current rating is 25 / 10 =
    // 2.5.
    TCount count = makeCount(local);
    EXPECT_EQ(count.Count_KonAll, "1");
    EXPECT_EQ(count.Count_KonCur, "1");
    EXPECT_EQ(count.Count_ScoAll, "25");
    EXPECT_EQ(count.Count_ReiBeg, "  0,00");
    EXPECT_EQ(count.Count_ReiCur, "  2,50");

    local.mode = StatsMode::Lan;
    local.gameNumber = 40;
    local.initialScore = 100;
    local.initialRating = 1.0;
    local.result = -10;
    count = makeCount(local);
    // Game 40 is the 20th game of its cycle, and ScoAll is the starting score 100 plus the result
    // -10.
    EXPECT_EQ(count.Count_KonCur, "20");
    EXPECT_EQ(count.Count_ScoBeg, "100");
    EXPECT_EQ(count.Count_ScoCur, "-10");
    EXPECT_EQ(count.Count_ScoAll, "90");
    EXPECT_EQ(count.Count_ReiBeg, "  1,00");
    // (39 x 1.0 + -10 / 10) / 40 = 0.95
    EXPECT_EQ(count.Count_ReiCur, "  0,95");

    TCountInput account;
    account.mode = StatsMode::Account;
    account.gameNumber = 85;
    account.accountKonL = 19;
    account.initialScore = 7;
    account.initialRating = 7.5;
    account.result = 3;
    count = makeCount(account);
    // An account shows its cycle game as KonL + 1, adds the result to the starting score, prints
    // the rating 7.5 as the whole number 8, and leaves the current rating unknown.
    EXPECT_EQ(count.Count_KonCur, "20");
    EXPECT_EQ(count.Count_ScoAll, "10");
    EXPECT_EQ(count.Count_ReiBeg, "8");
    EXPECT_EQ(count.Count_ReiCur, "?");

    TCountInput tour;
    tour.mode = StatsMode::Tournament;
    tour.gameNumber = 3;
    tour.tournamentScore = 50;
    tour.tournamentRating = 1200;
    tour.result = -4;
    count = makeCount(tour);
    // A tournament game has no cycle position and no known current rating; its scores are counted
    // from the tournament score.
    EXPECT_EQ(count.Count_KonCur, "-");
    EXPECT_EQ(count.Count_ScoBeg, "50");
    EXPECT_EQ(count.Count_ScoAll, "46");
    EXPECT_EQ(count.Count_ReiBeg, "1200");
    EXPECT_EQ(count.Count_ReiCur, "?");
}

TEST(GameResultFigures, TheFortiethGameLostBy12EndsACycleAndCountsALoss) {
    const auto r = gameResultFigures(StatsMode::Computer, 40, -12, false);
    // Slot 1 counts the game, slot 2 the end of the cycle at game 40, and slot 4 the 12 points
    // lost.
    const std::array<std::int32_t, 13> expected{0, 1, 1, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(r, expected);
}

TEST(GameResultFigures, AccountGamesCountAsGamesAgainstTheComputer) {
    const auto r = gameResultFigures(StatsMode::Account, 7, 25, false);
    // The 25 points of an account win go to slot 3, the same slot a computer game's won points
    // would use.
    const std::array<std::int32_t, 13> expected{0, 1, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(r, expected);
}

TEST(GameResultFigures, LanAndTournamentGamesAreCountedOnceOnTheFirstSeat) {
    // Slot 5 counts a LAN game and slot 6 a tournament game, each only when the last argument is
    // true. Neither mode touches any other slot.
    EXPECT_EQ(gameResultFigures(StatsMode::Lan, 20, 30, true)[5], 1);
    EXPECT_EQ(gameResultFigures(StatsMode::Lan, 20, 30, false)[5], 0);
    EXPECT_EQ(gameResultFigures(StatsMode::Tournament, 1, -5, true)[6], 1);
    for (const bool host : {true, false}) {
        const auto lan = gameResultFigures(StatsMode::Lan, 20, 30, host);
        const auto tour = gameResultFigures(StatsMode::Tournament, 20, 30, host);
        for (int k : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12}) {
            EXPECT_EQ(lan[k], 0) << k;
            EXPECT_EQ(tour[k], 0) << k;
        }
        EXPECT_EQ(lan[6], 0);
        EXPECT_EQ(tour[5], 0);
    }
}

} // namespace
} // namespace vantor
