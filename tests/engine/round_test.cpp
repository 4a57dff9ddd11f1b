/*
 * Drives the round engine through whole tricks and rounds and checks the results: where the lead
 * goes after passes, how a group is valued, how places are given as seats go out, and how a round
 * is scored. The helpers build a record in the middle of a round with fixed hands, then play or
 * pass for whichever seat holds the turn. Each test therefore reads as the sequence of moves at
 * the table. Results are read back from the record's fields and from the cues, sayings and card
 * flights that the recording view kept.
 */
#include "engine/flow.h"
#include "engine/round.h"
#include "engine/scoring.h"
#include "fixtures.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vantor {
namespace {
using namespace test;

// A round in play: hands given per seat, the turn at `turn`.
TGameRecord roundWith(std::array<std::vector<int>, 4> hands, int turn) {
    TGameRecord r;
    // Array positions 0 to 3 feed seats 1 to 4, so seat s gets hands[s - 1].
    for (int s = 1; s <= 4; ++s) setHand(r, s, hands[s - 1]);
    r.turn = static_cast<std::uint8_t>(turn);
    r.RoundNumber = 1;
    r.RoundsPerGame = 3;
    r.RoundPhase = 2;
    r.gameRunning = true;
    return r;
}

void play(TGameRecord& r, TTableView& view, std::initializer_list<int> slots) {
    // The mover is taken from the turn, so each call acts for whoever is due, and a test breaks at
    // once if the engine advanced the turn wrongly.
    const int seat = r.turn;
    select(r, slots);
    playSelection(r, view, seat, false);
}

void pass(TGameRecord& r, TTableView& view) {
    const int seat = r.turn;
    // An empty selection is how a seat passes: playSelection is the same call, with nothing
    // chosen.
    r.selection.clear();
    playSelection(r, view, seat, false);
}

TEST(RoundFlow, PlayAndThreePassesClearsTheTableForThePlayer) {
    TGameRecord r = roundWith({{{c5, c9}, {c3, c4}, {c3, c4}, {c3, c4}}}, 1);
    TRecordingView view;
    play(r, view, {2});
    EXPECT_EQ(r.groupValue, c9);
    EXPECT_EQ(r.groupSize, 1);
    EXPECT_EQ(r.turn, 2);
    pass(r, view);
    pass(r, view);
    EXPECT_EQ(r.groupSize, 1) << "not cleared before the third pass";
    pass(r, view);
    EXPECT_EQ(r.groupSize, 0);
    EXPECT_TRUE(r.current.code[1].isEmpty());
    // The cleared group counts as one entry on the trail. Exactly one card flight is marked off
    // the table.
    EXPECT_EQ(r.trail.index, 1);
    EXPECT_EQ(r.turn, 1);
    EXPECT_EQ(std::count(view.cues.begin(), view.cues.end(), "WDiPass"), 3);
    const auto offTable = std::count_if(view.flights.begin(), view.flights.end(),
                                        [](const TFlight& f) { return f.offTable; });
    EXPECT_EQ(offTable, 1);
}

TEST(RoundFlow, AfterGoingOutTheNextSeatLeads) {
    TGameRecord r = roundWith({{{cK}, {c3, c4}, {c3, c4}, {c3, c4}}}, 1);
    TRecordingView view;
    play(r, view, {1});
    EXPECT_EQ(r.placeCode[1], pcVantor);
    const std::vector<std::pair<int, TSaying>> said = {
        {1, TSaying::Go}, {4, TSaying::Name}, {1, TSaying::Vantor}};
    EXPECT_EQ(view.sayings, said) << "the seat before the mover gets its name back";
    pass(r, view);
    pass(r, view);
    pass(r, view);
    EXPECT_EQ(r.groupSize, 0);
    // Seat 1 has no cards left, so when the three passes clear the table, the lead skips it and
    // goes to seat 2.
    EXPECT_EQ(r.turn, 2);
}

TEST(RoundFlow, ThreeSeatsEmptySuccessorClearsAtTheSecondPass) {
    // Seat 4 is out; seat 1 plays, seats 2 and 3 pass, and 3's successor is empty.
    TGameRecord r = roundWith({{{c5, c9}, {c3, c4}, {c3, c4}, {}}}, 1);
    r.placeCode[4] = pcVantor;
    TRecordingView view;
    play(r, view, {2});
    pass(r, view);
    EXPECT_EQ(r.groupSize, 1);
    pass(r, view);
    // With seat 4 out, the second pass already closes the circle back to the player, so the table
    // clears and seat 1 leads again.
    EXPECT_EQ(r.groupSize, 0);
    EXPECT_EQ(r.turn, 1);
}

TEST(RoundFlow, TwoNeighbouringSeatsOnePassClears) {
    TGameRecord r = roundWith({{{c5, c9}, {c3, c4}, {}, {}}}, 1);
    r.placeCode[3] = pcVantor;
    r.placeCode[4] = pcViceVantor;
    TRecordingView view;
    play(r, view, {2});
    EXPECT_EQ(r.turn, 2);
    pass(r, view);
    // Seats 3 and 4 are both out, so a single pass from seat 2 is enough to clear.
    EXPECT_EQ(r.groupSize, 0);
    EXPECT_EQ(r.turn, 1) << "two skips bring the lead back to seat 1";
}

TEST(RoundFlow, EqualValueBeatsAndThePreviousGroupLiesUnder) {
    TGameRecord r = roundWith({{{c9, cK}, {c9, cA}, {c3, c4}, {c3, c4}}}, 1);
    TRecordingView view;
    play(r, view, {1});
    play(r, view, {1}); // seat 2 lays its 9 on the 9
    EXPECT_EQ(r.groupValue, c9);
    // The first group is kept as previous, with seat 1's nine at index 1, while current now holds
    // seat 2's card.
    EXPECT_EQ(r.previous.value[1], c9);
    EXPECT_NE(r.current.code[1], r.previous.code[1]);
}

TEST(RoundFlow, JokersOnlyGroupHasValue14AndAPairWithAJokerTheNaturalValue) {
    TGameRecord r = roundWith({{{c7, JK, JK}, {c7, cA}, {c3, c4}, {c3, c4}}}, 1);
    TRecordingView view;
    play(r, view, {2, 3});
    // Slots 2 and 3 are both jokers, so the group takes the joker value JK.
    EXPECT_EQ(r.groupValue, JK);
    EXPECT_EQ(r.groupSize, 2);
    TGameRecord q = roundWith({{{c7, JK}, {c7, cA}, {c3, c4}, {c3, c4}}}, 1);
    play(q, view, {2, 1}); // joker first, then the 7
    // With the joker selected before the 7, the pair still takes the 7's value.
    EXPECT_EQ(q.groupValue, c7);
}

TEST(RoundFlow, NormalRoundEndsWhenTheThirdSeatGoesOut) {
    TGameRecord r = roundWith({{{c3}, {c4}, {c5}, {c6, c7}}}, 1);
    r.placeCode[1] = pcPlaying;
    TRecordingView view;
    play(r, view, {1}); // seat 1 out: Vantor
    play(r, view, {1}); // seat 2 out: Vice-Vantor
    play(r, view, {1}); // seat 3 out: Minister; seat 4 is left
    EXPECT_EQ(r.placeCode[1], pcVantor);
    EXPECT_EQ(r.placeCode[2], pcViceVantor);
    EXPECT_EQ(r.placeCode[3], pcMinister);
    EXPECT_EQ(r.placeCode[4], pcCitizen);
    // Index 0 is unused. Seat s holds the place it was just given.
    EXPECT_EQ(r.previousPlaces, (std::array<std::uint8_t, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.hand[4].count, 2);
    // The seat left in play keeps its two cards, and its hand is turned face up.
    EXPECT_TRUE(r.faceUp[4]);
    EXPECT_EQ(r.turn, tsRoundOver);
}

TEST(RoundFlow, QuickGameRanksByCardsLeftThenTurnOrder) {
    // Seat 2 wins; seats 3, 4 and 1 hold 5, 2 and 5 cards.
    TGameRecord r = roundWith({{{c3, c4, c5, c6, c7}, {cA}, {c3, c4, c5, c6, c8}, {c9, c10}}}, 2);
    r.QuickGame = true;
    TRecordingView view;
    play(r, view, {1});
    EXPECT_EQ(r.placeCode[2], pcVantor);
    EXPECT_EQ(r.placeCode[4], pcViceVantor);
    EXPECT_EQ(r.placeCode[3], pcMinister) << "seat 3 comes before seat 1 after the winner";
    EXPECT_EQ(r.placeCode[1], pcCitizen);
    // Points are minus the cards left. Seat 4 holds 2 and gets -2; seats 3 and 1 hold 5 each and
    // get -5. The tie between them is broken by turn order after the winner.
    EXPECT_EQ(r.RoundPoints[2], 0);
    EXPECT_EQ(r.RoundPoints[4], -2);
    EXPECT_EQ(r.RoundPoints[3], -5);
    EXPECT_EQ(r.RoundPoints[1], -5);
    for (int s : {1, 3, 4}) EXPECT_TRUE(r.faceUp[s]);
}

TEST(RoundFlow, BadSlotsFromOutsideAreLeftOut) {
    TGameRecord r = roundWith({{{c5, c9}, {c3, c4}, {c3, c4}, {c3, c4}}}, 1);
    TSilentView view;
    r.selection.count = 4;
    r.selection.slot = {0, 2, 2, 0, 200}; // repeated, none and out of range
    // Of these entries, only one card, the one in slot 2, is played, so the hand drops from two
    // cards to one.
    playSelection(r, view, 1, false);
    EXPECT_EQ(r.groupSize, 1);
    EXPECT_EQ(r.hand[1].count, 1);
}

TEST(Scoring, LocalSeatOutFirstThenSeats1To3) {
    TGameRecord r = roundWith({{{c5}, {c6}, {c7}, {c2}}}, 4);
    TRecordingView view;
    play(r, view, {1}); // seat 4 out: Vantor
    pass(r, view);
    pass(r, view);
    pass(r, view); // cleared; seat 4 is skipped
    ASSERT_EQ(r.turn, 1);
    play(r, view, {1}); // seat 1 out
    pass(r, view);
    pass(r, view); // cleared: seat 3's successor is empty
    ASSERT_EQ(r.turn, 2);
    play(r, view, {1}); // seat 2 out; seat 3 is the Citizen
    // Seat 4 went out first and scores 9; seats 1, 2 and 3 score 6, 3 and 0. The result is three
    // times seat 4's points less the rest: 27 - 9 = 18.
    EXPECT_EQ(r.RoundPoints, (std::array<std::int32_t, 5>{0, 6, 3, 0, 9}));
    EXPECT_EQ(r.GameResult, 3 * 9 - (6 + 3 + 0));
    EXPECT_EQ(r.turn, tsRoundOver);
    EXPECT_EQ(view.cues.back(), "WKoGutX");
}

TEST(Scoring, FixedPlacesScoreTheirPoints) {
    TGameRecord r;
    r.RoundNumber = 1;
    r.RoundsPerGame = 3;
    r.placeCode = {0, 3, 2, 1, 4};
    TRecordingView view;
    // scoreRound works from the places alone, with no hands set.
    scoreRound(r, view);
    EXPECT_EQ(r.RoundPoints, (std::array<std::int32_t, 5>{0, 6, 3, 0, 9}));
    EXPECT_EQ(r.GameResult, 18);
    EXPECT_EQ(r.turn, tsRoundOver);
    // Round 1 of 3, so the game carries on.
    EXPECT_FALSE(r.gameOver);
    EXPECT_EQ(view.cues.back(), "WKoGutX");
}

TEST(Scoring, LastRoundEndsTheGameAndEqualPointsAreADeadHeat) {
    TGameRecord r;
    r.RoundNumber = 3;
    r.RoundsPerGame = 3;
    r.CarriedScore = 40;
    r.GamePoints = {0, 9, 3, 6, 0};
    r.placeCode = {0, 1, 3, 2, 4}; // this round: 0, 6, 3, 9 -> totals 9, 9, 9, 9
    TRecordingView view;
    scoreRound(r, view);
    // Equal totals give a result of 0. On the last round the game ends, and NewScore stays at the
    // carried 40.
    EXPECT_EQ(r.GameResult, 0);
    EXPECT_TRUE(r.gameOver);
    EXPECT_EQ(r.turn, tsGameOver);
    EXPECT_EQ(r.NewScore, 40);
}

} // namespace
} // namespace vantor
