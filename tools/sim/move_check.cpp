/*
 * Judges one move by comparing the game records from before and after it, without asking how the
 * move was chosen. It first checks that a seat was to move and held cards, and that no other hand
 * changed. It then treats each card missing from the mover's hand as laid, and refuses any card
 * that appeared in it. An empty set of laid cards is judged as a pass; otherwise the laid values
 * and the new table group are checked through the engine's legality helpers. Last, it checks where
 * the turn went, and the first fault found is returned as a sentence.
 */
#include "move_check.h"

#include "engine/legality.h"

#include <algorithm>
#include <vector>

namespace vantor::sim {
namespace {

std::string seatName(int seat) {
    return "seat " + std::to_string(seat);
}

std::string valuesText(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : ", ") + valueName(v);
    return text;
}

// A group size of 0 reads as an empty table whatever groupValue holds.
std::string tableText(const TGameRecord& r) {
    if (r.groupSize == 0) return "an empty table";
    return std::to_string(r.groupSize) + " x " + valueName(r.groupValue) + " on the table";
}

// Two hands count as equal only when the count, every slot code and every slot value agree.
bool sameHand(const TSeatHand& a, const TSeatHand& b) {
    return a.count == b.count && a.code == b.code && a.value == b.value;
}

// Only the current group is compared; the previous group is not part of this test.
bool sameGroup(const TGameRecord& a, const TGameRecord& b) {
    return a.groupSize == b.groupSize && a.groupValue == b.groupValue &&
           a.current.code == b.current.code;
}

} // namespace

std::optional<std::string> moveFault(const TGameRecord& before, const TGameRecord& after) {
    // The turn field may hold a state other than a seat, so it is tested before it indexes a hand.
    const int mover = before.turn;
    if (!isSeat(mover)) return "a move while no seat was to move";
    if (before.hand[mover].count == 0) return seatName(mover) + " moved without cards";
    for (int s = 1; s <= kSeats; ++s)
        if (s != mover && !sameHand(before.hand[s], after.hand[s]))
            return seatName(s) + " changed its hand while " + seatName(mover) + " was to move";

    // A filled slot of the mover whose code can no longer be found in the mover's hand afterwards
    // counts as laid; `laid` and `values` follow the slot order of `before`.
    std::vector<TCardCode> laid;
    std::vector<int> values;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const TCardCode& code = before.hand[mover].code[slot];
        if (before.hand[mover].value[slot] == kEmptyValue) continue;
        if (findCard(after, mover, code) != 0) continue;
        laid.push_back(code);
        values.push_back(before.hand[mover].value[slot]);
    }
    // This loop checks the other direction, so together with the first loop the mover's hand may
    // only lose cards.
    for (int slot = 1; slot <= kSlots; ++slot) {
        const TCardCode& code = after.hand[mover].code[slot];
        if (after.hand[mover].value[slot] != kEmptyValue && findCard(before, mover, code) == 0)
            return "a card came into the hand of " + seatName(mover) + " as it moved";
    }

    if (laid.empty()) {
        if (!isPassAllowed(before)) return seatName(mover) + " passed on an empty table";
        // A pass is accepted whether it leaves the group as it was or clears it to size 0 and
        // value 0.
        const bool cleared = after.groupSize == 0 && after.groupValue == 0;
        if (!cleared && !sameGroup(before, after))
            return "the pass of " + seatName(mover) + " changed the group on the table";
    } else {
        if (!isLegalPlay(values, before.groupSize, before.groupValue))
            return seatName(mover) + " laid " + valuesText(values) + " against " +
                   tableText(before);
        const int n = static_cast<int>(laid.size());
        // The new group must hold exactly the laid cards, so laying two 7s must leave a group of
        // size 2 with the value groupValueOf gives for {7, 7}.
        if (after.groupSize != n || after.groupValue != groupValueOf(values))
            return "the table does not show the group " + seatName(mover) + " laid";
        // Code arrays are indexed from 1, so slots 1 to n hold the new group.
        for (int k = 1; k <= n; ++k) {
            if (std::find(laid.begin(), laid.end(), after.current.code[k]) == laid.end())
                return "the table does not show the cards " + seatName(mover) + " laid";
            // Slot k of the previous group must hold the code that was in slot k of the beaten
            // group.
            if (after.previous.code[k] != before.current.code[k])
                return "the group beaten by " + seatName(mover) + " is not kept under its play";
        }
    }

    // The turn is only checked when it went to a seat; a state code such as the end of a round
    // passes.
    if (isSeat(after.turn) && (after.turn == mover || after.hand[after.turn].count == 0))
        return "after the move of " + seatName(mover) + " the turn went to " + seatName(after.turn);
    return std::nullopt;
}

} // namespace vantor::sim
