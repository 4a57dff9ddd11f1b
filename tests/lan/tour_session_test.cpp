/*
 * Drives tournament-mode sessions through TTourServer, which holds four copies indexed 1 to 4 by
 * tournament seat. collect(), deliver() and tourActOnce() are called in turn, and each reports
 * whether something changed. Whole games repeat those calls until a quiet pass. Single-case tests
 * seat one copy after the first deal and feed its session frames, clock ticks, holds or
 * disconnections directly. The checks cover table options, how each copy maps tournament seats to
 * its own, the order of moves and deals, the move clock, the ways a game ends, and malformed
 * input.
 */
#include "lan/memo.h"
#include "tests/lan/tour_table.h"

#include <gtest/gtest.h>

namespace vantor::lan::test {
namespace {

struct TTableCase {
    int table;
    bool noJokers, quickGame;
};

TEST(TourOptions, EachTableHasItsOptionsAndThreeRounds) {
    // Tables 1 to 3 have neither option, 4 and 5 drop the jokers, 6 to 8 play quick games, and 9
    // and 10 have both; every table plays three rounds.
    const TTableCase cases[] = {{1, false, false}, {2, false, false}, {3, false, false},
                                {4, true, false},  {5, true, false},  {6, false, true},
                                {7, false, true},  {8, false, true},  {9, true, true},
                                {10, true, true}};
    for (const TTableCase& c : cases) {
        const TTourOptions o = tourTableOptions(c.table);
        EXPECT_EQ(o.roundsPerGame, 3) << c.table;
        EXPECT_EQ(o.noJokers, c.noJokers) << c.table;
        EXPECT_EQ(o.quickGame, c.quickGame) << c.table;
    }
}

// Plays until every copy has finished its game, or nothing moves any more.
void playToTheEnd(TTourServer& server, int limit = 100000) {
    // Each pass runs collect, deliver and act, and |= keeps every call running even after an
    // earlier one reports a change. The loop ends on a quiet pass or a fatal failure; reaching
    // `limit` passes counts as a failure.
    for (int i = 0; i < limit; ++i) {
        bool moved = server.collect();
        moved |= server.deliver();
        moved |= tourActOnce(server);
        if (::testing::Test::HasFatalFailure()) return;
        if (!moved) return;
    }
    ADD_FAILURE() << "the game did not settle";
}

struct TGameCase {
    int table;
    std::size_t piece; // 0: every send arrives whole
};

class TourGame : public ::testing::TestWithParam<TGameCase> {};

TEST_P(TourGame, FourCopiesPlayThreeRoundsWithTheTablesOptions) {
    const TGameCase& param = GetParam();
    // Table, seed 77 and piece size come from the parameter, and connectAll() seats all four
    // copies before the first collect.
    TTourServer server(param.table, 77, param.piece);
    server.connectAll();
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(server.copies[s]->wire.count("connect"), 1);
        EXPECT_EQ(server.copies[s]->session.phase(), 2);
    }
    // The hands of the first deal: seen from each copy, every player holds the slice its
    // tournament seat was dealt.
    server.collect();
    server.deliver();
    const TTourOptions o = tourTableOptions(param.table);
    for (int s = 1; s <= 4; ++s) {
        const TTourCopy& c = *server.copies[s];
        ASSERT_EQ(c.events.opened, 1);
        EXPECT_EQ(c.record.mode, TTableMode::Tournament);
        EXPECT_EQ(c.record.RoundsPerGame, 3);
        EXPECT_EQ(c.record.NoJokers, o.noJokers);
        EXPECT_EQ(c.record.QuickGame, o.quickGame);
        EXPECT_EQ(c.record.GameNumber, 5);
        EXPECT_EQ(c.record.CarriedScore, 100);
        int cards = 0, jokers = 0;
        for (int seat = 1; seat <= 4; ++seat) {
            cards += c.record.hand[seat].count;
            for (int slot = 1; slot <= kSlots; ++slot)
                jokers += c.record.hand[seat].code[slot].isJoker();
        }
        // These are totals over the four hands: 52 cards, or 54 including the two jokers.
        EXPECT_EQ(cards, o.noJokers ? 52 : 54);
        EXPECT_EQ(jokers, o.noJokers ? 0 : 2);
        // Seat 1's own hand is the same cards on every other copy, at the seat it maps to.
        const TTourCopy& first = *server.copies[1];
        // localSeatOf(1) is where tournament seat 1 sits on this copy's record.
        const int there = c.session.localSeatOf(1);
        for (int slot = 1; slot <= kSlots; ++slot)
            EXPECT_EQ(c.record.hand[there].code[slot], first.record.hand[kLocalSeat].code[slot]);
    }
    // Only seat 1 may begin the round.
    EXPECT_TRUE(server.copies[1]->view.enabled[7]);
    for (int s = 2; s <= 4; ++s) EXPECT_FALSE(server.copies[s]->view.enabled[7]);

    playToTheEnd(server);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(server.deals, 3);
    for (int s = 1; s <= 4; ++s) {
        const TTourCopy& c = *server.copies[s];
        EXPECT_TRUE(c.record.gameOver) << s;
        EXPECT_EQ(c.record.turn, tsGameOver) << s;
        EXPECT_EQ(c.record.RoundNumber, 3) << s;
        // Only seat 1's copy sends 'bnext', twice over the three deals; the other copies send
        // none.
        EXPECT_EQ(c.wire.count("bnext"), s == 1 ? 2 : 0) << s;
        // Every copy counted the same points for each player.
        for (int t = 1; t <= 4; ++t)
            EXPECT_EQ(c.record.GamePoints[c.session.localSeatOf(t)],
                      server.copies[t]->record.GamePoints[kLocalSeat])
                << "copy " << s << ", player " << t;
        EXPECT_TRUE(c.events.ends.empty());
    }
    // The server ends the game: everyone may leave the table.
    server.toAll(buildTourFrame("e", 0));
    server.deliver();
    for (int s = 1; s <= 4; ++s) {
        const TTourCopy& c = *server.copies[s];
        EXPECT_EQ(c.session.phase(), 10);
        EXPECT_TRUE(c.view.enabled[8]);
        EXPECT_FALSE(c.session.chatOpen());
        EXPECT_FALSE(c.session.clockRunning());
        ASSERT_EQ(c.events.ends.size(), 1u);
        EXPECT_EQ(c.events.ends[0].first, TTourEnd::Finished);
    }
}

// Tables 7 and 10 run with every send whole, and tables 1 and 4 with piece values 7 and 1.
INSTANTIATE_TEST_SUITE_P(Tables, TourGame,
                         ::testing::Values(TGameCase{7, 0}, TGameCase{10, 0}, TGameCase{1, 7},
                                           TGameCase{4, 1}));

// A copy whose table has begun, with seat 1 at the local player of `seat`.
struct TDealtCopy {
    // server is declared before c, so it is built first, since c's initializer dereferences
    // server.copies. The constructor then seats everyone and delivers the first deal.
    TTourServer server{2, 5};
    TTourCopy& c;
    explicit TDealtCopy(int seat) : c(*server.copies[seat]) {
        server.connectAll();
        server.collect();
        server.deliver();
    }
};

TEST(TourSession, AChatLineIsShownInItsSendersColour) {
    TDealtCopy d(1);
    // Built by hand: 'sHello' is padded to 49 bytes with '#', then seat digit 3 is added, making
    // 50 bytes. The leading 's' is not shown, and the colour comes from seat 3.
    std::string frame = "sHello";
    frame.resize(49, '#');
    frame.push_back('3');
    d.c.session.received(frame);
    const TMemoLine& line = d.c.session.memo().lines()[0];
    ASSERT_TRUE(line.used);
    EXPECT_EQ(line.text, "Hello");
    EXPECT_EQ(line.colour, roleColour(3));
    EXPECT_EQ(d.c.view.cues("WToMenK"), 1);
}

TEST(TourSession, ATypedNumberSignCannotEndTheLineEarly) {
    TDealtCopy d(2);
    // The typed '#' must go out as some other byte, so that the text cannot be mistaken for
    // padding; a line of only spaces is not sent.
    ASSERT_TRUE(d.c.session.sendChat("a#b"));
    const std::string& frame = d.c.wire.sent.back();
    EXPECT_EQ(tourFrameSeat(frame), 2);
    const std::string_view text = tourFrameText(frame);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text.substr(0, 2), "sa");
    EXPECT_NE(text[2], '#');
    EXPECT_EQ(text[3], 'b');
    EXPECT_FALSE(d.c.session.sendChat("   "));
}

TEST(TourSession, ADealAfterMovesInOneReadIsAppliedAfterThem) {
    // Holds back one copy's bytes while the first round ends, so that its last moves and the
    // second deal reach it in one read. The test then checks that the deal is applied after the
    // moves: round 2, the held deal's hands, and the same round-1 scores as every copy.
    TTourServer server(3, 11);
    server.connectAll();
    // Holds back the bytes of the first player after seat 1 to go out in the first round, so the
    // last moves of the round and the next deal reach it together.
    int heldSeat = 0;
    for (int i = 0; i < 100000 && server.deals < 2; ++i) {
        bool moved = server.collect();
        // Picks once the first of seats 2 to 4 whose copy is in round 1 with an empty local hand
        // and the round not yet over, and holds its inbox from then on.
        if (heldSeat == 0) {
            for (int s = 2; s <= 4; ++s) {
                const TGameRecord& r = server.copies[s]->record;
                if (r.gameRunning && r.RoundNumber == 1 && r.hand[kLocalSeat].count == 0 &&
                    r.turn != tsRoundOver) {
                    heldSeat = s;
                    server.held[s] = true;
                    break;
                }
            }
        }
        moved |= server.deliver();
        moved |= tourActOnce(server);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (!moved) break;
    }
    ASSERT_NE(heldSeat, 0);
    ASSERT_EQ(server.deals, 2);
    TTourCopy& c = *server.copies[heldSeat];
    const std::string bytes = server.inbox[heldSeat];
    ASSERT_EQ(bytes.back(), server.lastDeal.back());
    ASSERT_EQ(bytes.substr(bytes.size() - kDealLength), server.lastDeal);
    int moves = 0;
    // Steps frame by frame through the bytes before the trailing deal, counting frames that start
    // with 'h'. With three such frames it looks at 0, L and 2L, where L is kTourFrameLength.
    for (std::size_t at = 0; at + kTourFrameLength <= bytes.size() - kDealLength;
         at += kTourFrameLength)
        moves += bytes[at] == 'h';
    ASSERT_GE(moves, 2);
    EXPECT_EQ(c.record.RoundNumber, 1);

    server.held[heldSeat] = false;
    server.deliver(); // one read: the moves, then the deal
    EXPECT_EQ(c.record.RoundNumber, 2);
    EXPECT_EQ(c.record.RoundPhase, 1);
    // The hands are the held deal's, distributed for this copy's seat.
    const TTake deal = takeFrame(server.lastDeal);
    ASSERT_EQ(deal.status, TTakeStatus::Frame);
    TGameRecord expected;
    expected.deckCode = deal.frame.deal.code;
    expected.deckValue = deal.frame.deal.value;
    distribute(expected, heldSeat);
    for (int seat = 1; seat <= 4; ++seat)
        for (int slot = 1; slot <= kSlots; ++slot)
            EXPECT_EQ(c.record.hand[seat].code[slot], expected.hand[seat].code[slot]);
    // ... after the first round was scored on this copy as on seat 1's.
    const TTourCopy& first = *server.copies[1];
    for (int t = 1; t <= 4; ++t)
        EXPECT_EQ(c.record.GamePoints[c.session.localSeatOf(t)],
                  server.copies[t]->record.GamePoints[kLocalSeat]);
    EXPECT_EQ(first.record.RoundNumber, 2);
}

TEST(TourSession, TheLocalClockRunningOutSendsOneTimeOutAndLoses) {
    // Seat 1 lets its own clock run out: exactly one 'TOut' goes out however many extra ticks
    // follow, and the game ends as lost on time.
    TDealtCopy d(1); // seat 1 must begin the round: its clock runs
    TTourCopy& c = d.c;
    ASSERT_TRUE(c.session.clockRunning());
    ASSERT_EQ(c.session.clockSeat(), kLocalSeat);
    ASSERT_EQ(c.session.clockSeconds(), kMoveSeconds);
    for (int i = 0; i < kMoveSeconds + 10; ++i) c.session.secondTick();
    EXPECT_EQ(c.wire.count("TOut"), 1);
    // The counts split the countdown between the two cues; for instance a 30-second clock with 5
    // urgent seconds would give 24 and 5.
    EXPECT_EQ(c.view.cues("STimerA"), kMoveSeconds - 1 - kUrgentSeconds);
    EXPECT_EQ(c.view.cues("STimerB"), kUrgentSeconds);
    EXPECT_EQ(c.view.cues("WWrongs"), 1);
    EXPECT_TRUE(c.record.gameOver);
    EXPECT_EQ(c.record.turn, tsBrokenOff);
    EXPECT_EQ(c.session.phase(), 10);
    EXPECT_TRUE(c.wire.closed);
    EXPECT_FALSE(c.view.enabled[7]);
    EXPECT_TRUE(c.view.enabled[8]);
    ASSERT_EQ(c.events.ends.size(), 1u);
    EXPECT_EQ(c.events.ends[0].first, TTourEnd::TimeUp);
    EXPECT_EQ(c.events.clocks.back(), std::make_pair(0, -1));
}

TEST(TourSession, AnotherPlayersClockStopsAtZeroWithoutATimeOut) {
    // A clock that belongs to another seat counts down to 0 and stays there, with no cue and no
    // time-out sent.
    TDealtCopy d(3);
    TTourCopy& c = d.c;
    ASSERT_EQ(c.session.clockSeat(), c.session.localSeatOf(1));
    for (int i = 0; i < kMoveSeconds + 5; ++i) c.session.secondTick();
    EXPECT_EQ(c.wire.count("TOut"), 0);
    EXPECT_EQ(c.session.clockSeconds(), 0);
    EXPECT_FALSE(c.record.gameOver);
    EXPECT_EQ(c.view.cues("STimerA") + c.view.cues("STimerB"), 0);
}

struct TGoneCase {
    std::string frame;
    TTourEnd end;
    int tourSeat;
    const char* cue;
};

TEST(TourSession, APlayerWhoLeavesOrRunsOutOfTimeLetsTheOthersWin) {
    // The abort frames carry the leaving seat in their text, so 'abort4' with frame seat 0 still
    // names seat 4. 'T' takes its seat from the frame's digit.
    const TGoneCase cases[] = {
        {buildTourFrame("abort3", 3), TTourEnd::OpponentLeft, 3, "WWrongs"},
        {buildTourFrame("abort4", 0), TTourEnd::OpponentLeft, 4, "WWrongs"},
        {buildTourFrame("T", 2), TTourEnd::OpponentTimeUp, 2, "WKoGutX"},
    };
    for (const TGoneCase& g : cases) {
        SCOPED_TRACE(g.frame);
        TDealtCopy d(1);
        TTourCopy& c = d.c;
        c.session.received(g.frame);
        ASSERT_EQ(c.events.ends.size(), 1u);
        EXPECT_EQ(c.events.ends[0].first, g.end);
        EXPECT_EQ(c.events.ends[0].second, c.session.localSeatOf(g.tourSeat));
        EXPECT_EQ(c.view.cues(g.cue), 1);
        EXPECT_TRUE(c.record.gameOver);
        EXPECT_EQ(c.session.phase(), 10);
        EXPECT_TRUE(c.wire.closed);
        EXPECT_TRUE(c.view.enabled[8]);
        EXPECT_FALSE(c.view.enabled[7]);
        EXPECT_FALSE(c.session.clockRunning());
        // Once the game has ended nothing more is shown.
        c.session.received(buildTourFrame("T", 4));
        c.session.disconnected();
        EXPECT_EQ(c.events.ends.size(), 1u);
    }
}

// After the deal, a lost connection ends the game without raising the no-game flag. Before any
// seating, a socket error only raises that flag and leaves phase 0 with no end event.
TEST(TourSession, ALostConnectionEndsTheGameButBeforeItOnlyFreesTheSeat) {
    {
        TDealtCopy d(2);
        d.c.session.disconnected();
        ASSERT_EQ(d.c.events.ends.size(), 1u);
        EXPECT_EQ(d.c.events.ends[0].first, TTourEnd::ConnectionLost);
        EXPECT_EQ(d.c.record.turn, tsBrokenOff);
        EXPECT_TRUE(d.c.record.gameOver);
        EXPECT_TRUE(d.c.view.enabled[8]);
        EXPECT_FALSE(d.c.session.noGameFlag());
    }
    {
        TTourServer server(1, 3);
        TTourCopy& c = *server.copies[2];
        c.session.socketError();
        EXPECT_TRUE(c.session.noGameFlag());
        EXPECT_EQ(c.events.noGames, 1);
        EXPECT_TRUE(c.events.ends.empty());
        EXPECT_EQ(c.session.phase(), 0);
    }
}

TEST(TourSession, BytesThatArriveDuringAHoldWaitForIt) {
    // While held, both a chat frame and a disconnection wait. release() applies them in arrival
    // order, so the line appears before the game ends.
    TDealtCopy d(2);
    TTourCopy& c = d.c;
    c.session.hold();
    c.session.received(buildTourFrame("sHi", 1));
    EXPECT_FALSE(c.session.memo().lines()[0].used);
    c.session.disconnected();
    EXPECT_TRUE(c.events.ends.empty());
    c.session.release();
    EXPECT_TRUE(c.session.memo().lines()[0].used);
    ASSERT_EQ(c.events.ends.size(), 1u);
    EXPECT_EQ(c.events.ends[0].first, TTourEnd::ConnectionLost);
}

// Feeds a seated copy 50 bytes of garbage, frames with made-up text or seat 9, and a deal in
// mid-round. The round, the local hand and the turn must be unchanged, and at least one log line
// written.
TEST(TourSession, NonsenseFromTheServerIsDroppedWithoutHarm) {
    TDealtCopy d(4);
    TTourCopy& c = d.c;
    const TGameRecord before = c.record;
    const std::string junk[] = {std::string(50, 'x'), buildTourFrame("hputsstol99", 1),
                                buildTourFrame("hobm02", 2), std::string(50, 'h'),
                                buildTourFrame("abort9", 9)};
    for (const std::string& j : junk) c.session.received(j);
    // A deal in the middle of a round does not fit.
    c.session.received(d.server.lastDeal);
    EXPECT_EQ(c.record.RoundNumber, before.RoundNumber);
    EXPECT_EQ(c.record.hand[kLocalSeat].count, before.hand[kLocalSeat].count);
    EXPECT_EQ(c.record.turn, before.turn);
    EXPECT_FALSE(c.record.gameOver);
    EXPECT_FALSE(c.events.logLines.empty());
}

} // namespace
} // namespace vantor::lan::test
