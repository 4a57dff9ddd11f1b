/*
 * Drives the game flow through tick, the buttons, clicks and startGame on a TGameRecord, using
 * views that record or ignore what they are shown. playing() builds a mid-round position with four
 * hands set in phase 2, where tick moves computer seats until the turn reaches the local seat.
 * configureSeats, tableDuties and localSeatOfHostSeat decide which copy of a LAN or tournament
 * table moves the computers, paces play and shuffles. Input tests select slots with clickToPlay
 * and check mayPass and mayPlaySelection. The last test runs thousands of seeded games through the
 * simulator.
 */
#include "engine/flow.h"
#include "engine/input.h"
#include "engine/round.h"
#include "fixtures.h"
#include "simulator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor {
namespace {
using namespace test;

// The hands array is ordered by seat 1 to 4. configureSeats runs first with the default mode, and
// phase 2 is the one in which tick plays, as the next tests show.
TGameRecord playing(std::array<std::vector<int>, 4> hands, int turn) {
    TGameRecord r;
    configureSeats(r);
    for (int s = 1; s <= 4; ++s) setHand(r, s, hands[s - 1]);
    r.turn = static_cast<std::uint8_t>(turn);
    r.RoundNumber = 1;
    r.RoundsPerGame = 3;
    r.RoundPhase = 2;
    r.gameRunning = true;
    return r;
}

TEST(Tick, SeatsOneToThreeMoveInOneTickAndStopAtTheLocalSeat) {
    TGameRecord r = playing({{{c3, c5, c9, cK}, {c4, c6, c10, cA}, {c5, c7, cJ, c2}, {c8, cQ}}}, 1);
    TSilentView view;
    // Seat 1 leads a 3, and seats 2 and 3 beat it with a 4 and a 5. Each plays one card, and the
    // turn then rests at seat 4.
    tick(r, view);
    EXPECT_EQ(r.hand[1].count, 3);
    EXPECT_EQ(r.hand[2].count, 3);
    EXPECT_EQ(r.hand[3].count, 3);
    EXPECT_EQ(r.turn, 4);
    tick(r, view);
    EXPECT_EQ(r.turn, 4) << "the tick never moves the local seat";
}

TEST(Tick, NothingMovesBeforeToBegin) {
    TGameRecord r = playing({{{c3}, {c4}, {c5}, {c8}}}, 1);
    // Phase 1 comes before "To Begin", so the tick leaves seat 1's card in place.
    r.RoundPhase = 1;
    TSilentView view;
    tick(r, view);
    EXPECT_EQ(r.hand[1].count, 1);
}

TEST(Seats, LanHostPlaysTheSeatsWithoutJoiners) {
    struct Case {
        int joiners;
        std::array<bool, 4> computer;
    };
    // For the host, joiner n takes role n + 1, and role 1 sits at host seat 4. One joiner leaves
    // host seats 1 and 3 to the computer, two leave only seat 3, and three leave none.
    const Case cases[] = {{1, {true, false, true, false}},
                          {2, {false, false, true, false}},
                          {3, {false, false, false, false}}};
    for (const auto& c : cases) {
        TGameRecord r;
        r.mode = TTableMode::Lan;
        r.localRole = 1;
        r.joiners = c.joiners;
        configureSeats(r);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(r.computerSeat[s], c.computer[s - 1]) << c.joiners;
    }
    // Joiners know the computer seats in their own numbering.
    struct JoinerCase {
        int role, joiners;
        std::array<bool, 4> computer;
    };
    // The same computer seats, renumbered by localSeatOfHostSeat. For role 2, host seat 1 becomes
    // seat 3 and host seat 3 becomes seat 1, so with two joiners only its seat 1 is a computer.
    const JoinerCase joinerCases[] = {{2, 1, {true, false, true, false}},
                                      {2, 2, {true, false, false, false}},
                                      {3, 2, {false, true, false, false}},
                                      {4, 3, {false, false, false, false}}};
    for (const auto& c : joinerCases) {
        TGameRecord r;
        r.mode = TTableMode::Lan;
        r.localRole = c.role;
        r.joiners = c.joiners;
        configureSeats(r);
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(r.computerSeat[s], c.computer[s - 1]) << "role " << c.role << " seat " << s;
    }
}

// Tracks only button 7, whether it is set with a caption or just enabled, so the last call
// decides.
class TButtonView : public TSilentView {
public:
    bool button7Enabled = false;
    void setButton(int which, TButtonCaption, bool on) override {
        if (which == 7) button7Enabled = on;
    }
    void enableButton(int which, bool on) override {
        if (which == 7) button7Enabled = on;
    }
};

TEST(Duties, WhoPacesWhoShufflesWhoMovesTheComputers) {
    struct Case {
        TTableMode mode;
        int role;
        bool paces, shuffles, movesComputers;
    };
    const Case cases[] = {
        {TTableMode::Computer, 1, true, true, true},
        {TTableMode::Lan, 1, true, true, true},
        {TTableMode::Lan, 2, false, false, false},
        {TTableMode::Lan, 3, false, false, false},
        {TTableMode::Lan, 4, false, false, false},
        {TTableMode::Tournament, 1, true, false, false},
        {TTableMode::Tournament, 2, false, false, false},
    };
    for (const auto& c : cases) {
        TGameRecord r;
        r.mode = c.mode;
        r.localRole = c.role;
        const TTableDuties d = tableDuties(r);
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " role " +
                     std::to_string(c.role));
        EXPECT_EQ(d.paces, c.paces);
        EXPECT_EQ(d.shuffles, c.shuffles);
        EXPECT_EQ(d.movesComputers, c.movesComputers);
        // The table's buttons follow the same rule: "To Begin" is offered only where it paces.
        TButtonView view;
        TShuffleSource source(4);
        // Tournament rows check only the duty flags. The others set one joiner and deal, so the
        // state of button 7 after startGame can be compared with paces.
        if (c.mode != TTableMode::Tournament) {
            r.joiners = 1;
            configureSeats(r);
            startGame(r, view, source, TNewGame{});
            EXPECT_EQ(view.button7Enabled, c.paces);
        }
    }
}

TEST(Seats, HostSeatsMapToEveryCopysOwnNumbering) {
    const int expected[5][5] = {
        {}, {0, 1, 2, 3, 4}, {0, 3, 4, 1, 2}, {0, 4, 1, 2, 3}, {0, 2, 3, 4, 1}};
    for (int role = 1; role <= 4; ++role)
        for (int h = 1; h <= 4; ++h) EXPECT_EQ(localSeatOfHostSeat(role, h), expected[role][h]);
}

TEST(Tick, ALanJoinerNeverMovesAComputerSeat) {
    TGameRecord r = playing({{{c3, c5}, {c4}, {c5}, {c8}}}, 1);
    r.mode = TTableMode::Lan;
    r.localRole = 2;
    r.joiners = 1;
    configureSeats(r);
    // On this joiner's copy, seat 1 is a computer seat, but only the host moves computers, so
    // after the tick seat 1 still holds both cards.
    ASSERT_TRUE(r.computerSeat[1]);
    TSilentView view;
    tick(r, view);
    EXPECT_EQ(r.hand[1].count, 2);
}

TEST(Buttons, PassWithOnlyTheLocalSeatHoldingCardsDoesNothing) {
    // Seats 1 to 3 have gone out. With a group on the table and only the local seat holding cards,
    // button 8 returns Nothing and the hand is kept.
    TGameRecord r = playing({{{}, {}, {}, {c8, cQ}}}, 4);
    r.groupSize = 1;
    r.groupValue = c9;
    TSilentView view;
    EXPECT_EQ(pressButton8(r, view), TButtonOutcome::Nothing);
    EXPECT_EQ(r.hand[4].count, 2);
}

TEST(Buttons, PassOnAnEmptyTableAndAnIncompletePlayAreRefused) {
    TGameRecord r = playing({{{c3}, {c4}, {c5}, {c8, c8, cQ}}}, 4);
    TShuffleSource source(1);
    TSilentView view;
    // On an empty table button 8 is refused. Then a pair of 7s is set on the table while only one
    // 8 is selected, so button 7 refuses the play and all three cards stay.
    EXPECT_EQ(pressButton8(r, view), TButtonOutcome::Nothing);
    setTable(r, c7, 2);
    clickToPlay(r, 1);
    EXPECT_EQ(pressButton7(r, view, source), TButtonOutcome::Nothing);
    EXPECT_EQ(r.hand[4].count, 3);
}

TEST(Input, LeadingAndFollowingEnableTheRightButtons) {
    TGameRecord r = playing({{{c3}, {c4}, {c5}, {c8, c8, c8, cQ}}}, 4);
    // Leading on an empty table, two selected 8s form a playable group. Clicking the same slots
    // again deselects them, and an empty selection cannot be played.
    clickToPlay(r, 1);
    clickToPlay(r, 2);
    EXPECT_TRUE(mayPlaySelection(r));
    clickToPlay(r, 1);
    clickToPlay(r, 2);
    EXPECT_FALSE(mayPlaySelection(r));

    // Against a pair of 7s, passing is allowed until a card is selected. One 8 is not enough and
    // two are, and the third 8 in slot 3 is refused because the group on the table has only two
    // cards.
    setTable(r, c7, 2);
    EXPECT_TRUE(mayPass(r));
    EXPECT_EQ(clickToPlay(r, 1), TClickResult::Selected);
    EXPECT_FALSE(mayPass(r));
    EXPECT_FALSE(mayPlaySelection(r));
    clickToPlay(r, 2);
    EXPECT_TRUE(mayPlaySelection(r));
    EXPECT_EQ(clickToPlay(r, 3), TClickResult::Refused);
    EXPECT_STREQ(clickCue(TClickResult::Refused), "WWrongs");
    // A selected slot is lifted by -kLiftUnits, while the refused slot 3 stays at 0.
    EXPECT_EQ(r.lift[4][1], -kLiftUnits);
    EXPECT_EQ(r.lift[4][3], 0);
}

TEST(Input, DeselectingTheFirstOfThreeKeepsTheOrder) {
    TGameRecord r = playing({{{c3}, {c4}, {c5}, {c8, c8, c8, JK}}}, 4);
    clickToPlay(r, 3);
    clickToPlay(r, 1);
    clickToPlay(r, 4);
    // Slots 3, 1 and 4 are selected in that order. Deselecting slot 3 closes the gap, so the
    // selection becomes 1 then 4.
    EXPECT_EQ(clickToPlay(r, 3), TClickResult::Deselected);
    EXPECT_EQ(r.selection.count, 2);
    EXPECT_EQ(r.selection.slot[1], 1);
    EXPECT_EQ(r.selection.slot[2], 4);
}

TEST(Hints, DarkenWhatCannotBeUsed) {
    struct Case {
        std::vector<int> hand;
        int value, size;
        std::string marks;
    };
    const Case cases[] = {
        {{c3, c9, c9, cK, JK},
         c8,
         2,
         "b###"
         "#"},                        // the 3 is low; 9 9, K+joker usable
        {{c3, c5, JK}, c8, 1, "bb#"}, // a single joker is usable on a single
        {{c3, c5, JK}, c8, 2, "bbb"}, // one joker alone is not a pair
        {{c3, JK, JK}, c8, 2, "b##"}, // both jokers make a pair
        {{c9, cK, JK}, c8, 3, "bbb"}, // nothing makes three
    };
    for (const auto& c : cases) {
        TGameRecord r;
        setHand(r, 4, c.hand);
        setTable(r, c.value, c.size);
        computeHints(r, 4);
        std::string marks;
        for (int s = 1; s <= r.hand[4].count; ++s) marks += r.hint[4][s];
        EXPECT_EQ(marks, c.marks);
    }
}

TEST(Deal, NewGameCountsFromThePlayersRecord) {
    TGameRecord r;
    configureSeats(r);
    TSilentView view;
    TShuffleSource source(4);
    // The fields as these checks show them: last game 23, carried score 150, a flag, and a name
    // whose trailing spaces are dropped. Game 24 is led by seat ((24 - 1) mod 4) + 1 = 4. With the
    // flag set, the count restarts at game 1 with score 0.
    startGame(r, view, source, TNewGame{23, 150, false, "Ann   "});
    EXPECT_EQ(r.GameNumber, 24);
    EXPECT_EQ(r.CarriedScore, 150);
    EXPECT_EQ(r.seatName[4], "Ann");
    EXPECT_EQ(r.seatName[1], "PC");
    EXPECT_EQ(r.leader, 4) << "game 24 is led by the local seat";
    EXPECT_EQ(r.RoundNumber, 1);
    EXPECT_EQ(r.RoundPhase, 1);
    startGame(r, view, source, TNewGame{23, 150, true, "Guest"});
    EXPECT_EQ(r.GameNumber, 1);
    EXPECT_EQ(r.CarriedScore, 0);
}

// What a recorder of rounds is told: a deal once it is laid out, a round once its end is drawn.
struct TRoundView : TSilentView {
    const TGameRecord* r = nullptr;
    std::vector<std::string> events;
    void setButton(int which, TButtonCaption, bool) override {
        events.push_back("button " + std::to_string(which));
    }
    void roundDealt() override { events.push_back("dealt " + std::to_string(r->RoundPhase)); }
    void roundScored() override { events.push_back("scored " + std::to_string(r->turn)); }
};

TEST(Rounds, TheDealAndTheScoredRoundAreReportedAfterTheirButtons) {
    for (const int rounds : {3, 1}) {
        SCOPED_TRACE(rounds);
        TGameRecord r;
        configureSeats(r);
        TRoundView view;
        view.r = &r;
        TShuffleSource source(9);
        startGame(r, view, source, TNewGame{0, 0, true, "Ann"});
        // startGame sets buttons 7 and 8 before it reports the deal, and the deal is reported
        // while RoundPhase is still 1.
        EXPECT_EQ(view.events, (std::vector<std::string>{"button 7", "button 8", "dealt 1"}));

        // A short round: one card each, seat 1 leads and the three computer seats go out.
        r = playing({{{c3}, {c4}, {c5}, {c8}}}, 1);
        r.RoundsPerGame = static_cast<std::uint8_t>(rounds);
        view.events.clear();
        tick(r, view);
        ASSERT_GE(view.events.size(), 2u);
        // The round's end is reported once, as the last event, with the turn set to tsGameOver
        // when this was the game's only round and to tsRoundOver otherwise. The button set just
        // before it is 8 at the game's end and 7 after an earlier round.
        EXPECT_EQ(std::count(view.events.begin(), view.events.end(),
                             "scored " + std::to_string(rounds == 1 ? tsGameOver : tsRoundOver)),
                  1);
        EXPECT_EQ(view.events.back(),
                  "scored " + std::to_string(rounds == 1 ? tsGameOver : tsRoundOver));
        EXPECT_EQ(view.events[view.events.size() - 2], rounds == 1 ? "button 8" : "button 7");
    }
}

// Thousands of seeded games through the real rules with every option combination; the
// simulator checks every card, hand, count, place and point after every move.
TEST(Simulation, RandomGamesKeepEveryInvariant) {
    int combination = 0;
    for (int rounds : {3, 4, 5})
        for (bool noJokers : {false, true})
            for (bool quick : {false, true}) {
                sim::TSimOptions options;
                options.games = 250;
                options.rounds = rounds;
                options.noJokers = noJokers;
                options.quick = quick;
                // The twelve option combinations get their own seeds, 1000 to 1011.
                options.seed = 1000 + combination++;
                const auto report = sim::runSimulation(options);
                ASSERT_FALSE(report.failure.has_value()) << *report.failure;
                EXPECT_EQ(report.games, 250);
                // Each game plays all its rounds, so the round total is games times rounds.
                EXPECT_EQ(report.rounds, 250L * rounds);
            }
}

} // namespace
} // namespace vantor
