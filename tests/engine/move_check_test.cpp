// The simulator's move oracle: moves are judged by the rules from the records before and after,
// so a wrong choice goes through the trusting play operation and is still caught.
#include "engine/round.h"
#include "fixtures.h"
#include "move_check.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {
using namespace test;

// Seat 2 to move with the given hand and table; the other seats hold a few cards each.
TGameRecord position(const std::vector<int>& hand, int tableValue, int tableSize) {
    // Seat 2's hand is set after seat 1's, so setHand gives it suits that seat 1 does not hold,
    // and seats 3 and 4 then avoid both. The turn, the phase and gameRunning make seat 2 the
    // mover.
    TGameRecord r;
    setHand(r, 1, {c3, c4, c5});
    setHand(r, 2, hand);
    setHand(r, 3, {c6, c7, c8});
    setHand(r, 4, {c9, c10, cJ});
    setTable(r, tableValue, tableSize);
    r.turn = 2;
    r.RoundPhase = 2;
    r.gameRunning = true;
    return r;
}

// Writes the slots into the selection, as a computer player does, and runs the play operation,
// which trusts what it is given.
TGameRecord afterPlaying(TGameRecord r, const std::vector<int>& slots) {
    // Nothing is checked here: any slots, including an empty selection for a pass, go straight to
    // playSelection for the seat whose turn it is.
    r.selection.clear();
    for (int s : slots) r.selection.slot[++r.selection.count] = static_cast<std::uint8_t>(s);
    TSilentView view;
    playSelection(r, view, r.turn, false);
    return r;
}

TEST(MoveCheck, ChoicesLaidThroughThePlayOperationAreJudgedByTheRules) {
    struct Case {
        const char* what;
        std::vector<int> hand;
        int tableValue, tableSize;
        std::vector<int> slots;
        bool lawful;
    };
    const Case cases[] = {
        {"a 9 on a 9", {c9, cQ, c2}, c9, 1, {1}, true},
        {"an 8 on a 9", {c8, cQ, c2}, c9, 1, {1}, false},
        {"a pair on a single", {cQ, cQ, c2}, c9, 1, {1, 2}, false},
        {"a single on a pair", {cQ, cQ, c2}, c9, 2, {1}, false},
        {"king and joker on a pair of kings", {cK, c2, JK}, cK, 2, {1, 3}, true},
        {"two jokers on a pair of 2s", {c3, JK, JK}, c2, 2, {2, 3}, true},
        {"a 2 on a joker", {c2, cQ, cK}, JK, 1, {1}, false},
        {"a joker on a joker", {c2, cQ, JK}, JK, 1, {3}, true},
        {"any group leads an empty table", {c4, c4, c4, JK}, 0, 0, {1, 2, 3, 4}, true},
        {"two values lead an empty table", {c4, c5, c6}, 0, 0, {1, 2}, false},
        {"a pass on a group", {c3, c4, c5}, cA, 1, {}, true},
        {"a pass on an empty table", {c3, c4, c5}, 0, 0, {}, false},
    };
    for (const Case& c : cases) {
        const TGameRecord before = position(c.hand, c.tableValue, c.tableSize);
        // moveFault gives no value for a lawful move and a message otherwise, and value_or prints
        // "lawful" when there is none.
        const auto fault = sim::moveFault(before, afterPlaying(before, c.slots));
        EXPECT_EQ(!fault.has_value(), c.lawful) << c.what << ": " << fault.value_or("lawful");
    }
}

TEST(MoveCheck, AWrongComputerPlayIsNamed) {
    const TGameRecord before = position({c8, cQ, c2}, c9, 1);
    const auto fault = sim::moveFault(before, afterPlaying(before, {1}));
    ASSERT_TRUE(fault.has_value());
    // The message names the seat, the card it laid, and the group as count x value.
    EXPECT_EQ(*fault, "seat 2 laid 8 against 1 x 9 on the table");
}

void removeSlot(TGameRecord& r, int seat, int slot) {
    r.hand[seat].code[slot] = TCardCode::empty();
    r.hand[seat].value[slot] = kEmptyValue;
    sortHand(r, seat);
}

TEST(MoveCheck, RecordsThatNoLawfulMoveLeavesBehindAreCaught) {
    const TGameRecord before = position({c9, cQ, c2}, c9, 1);
    // Laying the queen on a single 9 is lawful. Each spoil below alters one part of that record,
    // and moveFault must name it.
    const TGameRecord lawful = afterPlaying(before, {2}); // the queen
    ASSERT_FALSE(sim::moveFault(before, lawful).has_value());

    struct Case {
        const char* what;
        void (*spoil)(TGameRecord&);
        const char* says;
    };
    const Case cases[] = {
        {"a seat not to move loses a card", [](TGameRecord& r) { removeSlot(r, 3, 1); },
         "seat 3 changed its hand"},
        {"a second card leaves the mover's hand", [](TGameRecord& r) { removeSlot(r, 2, 1); },
         "seat 2 laid 9, Q"},
        {"a card comes into the mover's hand",
         [](TGameRecord& r) {
             // Seat 2 held three cards and played one, so slot 3 is free. Writing an ace there
             // means the hand gained a card that was not there before.
             r.hand[2].code[3] = cardOfValue(cA, 3);
             r.hand[2].value[3] = cA;
             sortHand(r, 2);
         },
         "a card came into the hand"},
        {"the table shows another card",
         [](TGameRecord& r) { r.current.code[1] = cardOfValue(cQ, 3); }, "does not show the cards"},
        {"the table shows another value", [](TGameRecord& r) { r.groupValue = cK; },
         "does not show the group"},
        {"the beaten group is not kept under the play",
         [](TGameRecord& r) { r.previous.code[1] = TCardCode::empty(); }, "is not kept"},
        {"the turn stays with the mover", [](TGameRecord& r) { r.turn = 2; },
         "the turn went to seat 2"},
    };
    for (const Case& c : cases) {
        TGameRecord spoiled = lawful;
        c.spoil(spoiled);
        const auto fault = sim::moveFault(before, spoiled);
        ASSERT_TRUE(fault.has_value()) << c.what;
        EXPECT_NE(fault->find(c.says), std::string::npos) << c.what << ": " << *fault;
    }

    TGameRecord noTurn = before;
    // With tsRoundOver as the turn, no seat was to move, so any change that follows is a fault.
    noTurn.turn = tsRoundOver;
    EXPECT_TRUE(sim::moveFault(noTurn, lawful).has_value()) << "no seat was to move";
}

TEST(MoveCheck, TheTurnMustReachASeatWithCards) {
    TGameRecord before = position({c9, cQ, c2}, c9, 1);
    // With seat 3 empty, a lawful play must pass the turn straight to seat 4.
    before.hand[3] = TSeatHand(); // seat 3 has gone out
    TGameRecord after = afterPlaying(before, {2});
    ASSERT_EQ(after.turn, 4) << "the play operation skips the empty seat";
    EXPECT_FALSE(sim::moveFault(before, after).has_value());
    after.turn = 3;
    const auto fault = sim::moveFault(before, after);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, "after the move of seat 2 the turn went to seat 3");
}

TEST(MoveCheck, APassMayClearTheTableButNotChangeIt) {
    const TGameRecord onTable = position({c3, c4, c5}, cA, 1);
    TGameRecord before = onTable;
    // A play and two passes: the pass of seat 2 is the third move since the play.
    before.trail.record(false);
    before.trail.record(true);
    before.trail.record(true);
    const TGameRecord cleared = afterPlaying(before, {});
    ASSERT_EQ(cleared.groupSize, 0);
    EXPECT_FALSE(sim::moveFault(before, cleared).has_value());

    // With no trail, the pass leaves the single ace on the table, and changing its value
    // afterwards is caught.
    TGameRecord changed = afterPlaying(onTable, {});
    ASSERT_EQ(changed.groupSize, 1);
    EXPECT_FALSE(sim::moveFault(onTable, changed).has_value());
    changed.groupValue = cK;
    EXPECT_TRUE(sim::moveFault(onTable, changed).has_value());
}

} // namespace
} // namespace vantor
