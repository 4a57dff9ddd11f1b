/*
 * Maps LAN roles to seats, builds the frame of this copy's own gift or play, and applies peers'
 * frames through TRemoteTable. Each apply method first checks phase, turn, sender role and cards,
 * and returns false without change on any mismatch. Only then does it run the relay callback and
 * call the engine step. vantorStepRun and viceStepRun let each of those exchange steps run once
 * per round, and admit its gift only after the step ran.
 */
#include "lan/remote_table.h"

#include "engine/exchange.h"
#include "engine/flow.h"
#include "engine/legality.h"
#include "engine/round.h"

namespace vantor::lan {

int hostSeatOfRole(int role) {
    static constexpr int seat[5] = {0, 4, 2, 1, 3};
    // Roles outside 1..4 give 0, which localSeatOfRole passes on as no seat.
    return role >= 1 && role <= 4 ? seat[role] : 0;
}

std::string ownCardsFrame(const TGameRecord& r, TOutgoing what, const TCardCode* cards, int count,
                          int sender, std::string_view* problem) {
    auto giftSlot = [&](int seat, int k) {
        // Slot 0 when cards is null or no k-th card was given; for example, a vantor gift with
        // count 1 gets s2 = 0.
        return k < count && cards ? findCard(r, seat, cards[k]) : 0;
    };
    switch (what) {
    case TOutgoing::Exchange2: {
        const int v = vantorSeat(r);
        const int s1 = giftSlot(v, 0), s2 = giftSlot(v, 1);
        if (isSlot(s1) && isSlot(s2)) return buildVantorGift(s1, s2, sender);
        *problem = "gift of two cards without two cards";
        return {};
    }
    case TOutgoing::Exchange5: {
        const int s = giftSlot(viceVantorSeat(r), 0);
        if (isSlot(s)) return buildViceGift(s, sender);
        *problem = "gift of one card without a card";
        return {};
    }
    case TOutgoing::Play:
        // A null card array goes out with count 0, which the codec reads as a pass.
        return buildPlay(cards, cards ? count : 0, sender);
    default:
        *problem = "not a gift or a play";
        return {};
    }
}

int TRemoteTable::localSeatOfRole(int role) const {
    const int h = hostSeatOfRole(role);
    return h == 0 ? 0 : localSeatOfHostSeat(r_.localRole, h);
}

bool TRemoteTable::applyBegin() {
    if (!r_.gameRunning || r_.RoundPhase != 1) return false;
    r_.RoundPhase = 2;
    view_.runTick(true);
    view_.setButton(7, TButtonCaption::Ok, false);
    view_.setButton(8, TButtonCaption::Pass, false);
    // From the second round the citizen's gift starts at once when an exchange is due and the turn
    // is a seat.
    if (r_.RoundNumber > 1 && isSeat(r_.turn) && exchangeDue(r_)) citizenGives(r_, view_);
    return true;
}

bool TRemoteTable::applyExchange(TFrameKind kind) {
    if (!r_.gameRunning || r_.RoundPhase != 2) return false;
    switch (kind) {
    case TFrameKind::Exchange1:
        // A repeated Exchange1 is refused until newRound clears the flag; Exchange3 below has no
        // such flag and is guarded by the turn alone.
        if (r_.turn != tsVantorGives || vantorStepRun) return false;
        vantorStepRun = true;
        view_.enableButton(7, false);
        vantorStep(r_, view_);
        return true;
    case TFrameKind::Exchange3:
        if (r_.turn != tsMinisterGives) return false;
        ministerGives(r_, view_);
        return true;
    case TFrameKind::Exchange4:
        if (r_.turn != tsViceGives || viceStepRun) return false;
        viceStepRun = true;
        viceStep(r_, view_);
        return true;
    default:
        return false;
    }
}

bool TRemoteTable::applyVantorGift(int slot1, int slot2, int fromRole,
                                   const std::function<void()>& relay) {
    const int v = vantorSeat(r_);
    // Accepted only after the vantor step ran here, for a vantor who is neither this copy's seat
    // nor a computer, and only from the role seated there.
    if (!r_.gameRunning || r_.turn != tsVantorGives || !vantorStepRun || !isSeat(v) ||
        v == kLocalSeat || r_.computerSeat[static_cast<std::size_t>(v)] ||
        v != localSeatOfRole(fromRole))
        return false;
    const TSeatHand& h = r_.hand[static_cast<std::size_t>(v)];
    // The gift needs two different filled slots, and the citizen's hand must have room for both
    // cards.
    if (!isSlot(slot1) || !isSlot(slot2) || slot1 == slot2 ||
        h.value[static_cast<std::size_t>(slot1)] == kEmptyValue ||
        h.value[static_cast<std::size_t>(slot2)] == kEmptyValue ||
        r_.hand[static_cast<std::size_t>(citizenSeat(r_))].count + 2 > kSlots)
        return false;
    relay();
    r_.selection.clear();
    // Selection slots are counted from index 1.
    r_.selection.count = 2;
    r_.selection.slot[1] = static_cast<std::uint8_t>(slot1);
    r_.selection.slot[2] = static_cast<std::uint8_t>(slot2);
    vantorGivesChosen(r_, view_);
    if (tableDuties(r_).paces && r_.turn == tsMinisterGives) view_.enableButton(7, true);
    return true;
}

bool TRemoteTable::applyViceGift(int slot, int fromRole, const std::function<void()>& relay) {
    const int vv = viceVantorSeat(r_);
    if (!r_.gameRunning || r_.turn != tsViceGives || !viceStepRun || !isSeat(vv) ||
        vv == kLocalSeat || r_.computerSeat[static_cast<std::size_t>(vv)] ||
        vv != localSeatOfRole(fromRole))
        return false;
    if (!isSlot(slot) ||
        r_.hand[static_cast<std::size_t>(vv)].value[static_cast<std::size_t>(slot)] ==
            kEmptyValue ||
        r_.hand[static_cast<std::size_t>(ministerSeat(r_))].count + 1 > kSlots)
        return false;
    relay();
    r_.selection.clear();
    r_.selection.count = 1;
    r_.selection.slot[1] = static_cast<std::uint8_t>(slot);
    viceGivesChosen(r_, view_);
    for (int s = 1; s <= kSeats; ++s) view_.say(s, TSaying::Name, TBubble::Yellow);
    return true;
}

bool TRemoteTable::applyPlay(const TFrame& f, int fromRole, const std::function<void()>& relay) {
    const int seat = r_.turn;
    // Refused once at most one seat still holds cards.
    if (!r_.gameRunning || r_.RoundPhase != 2 || !isSeat(seat) || seat == kLocalSeat ||
        seatsWithCards(r_) <= 1)
        return false;
    // A computer seat's move comes from the host; a player's only from that player's copy.
    const bool computer = r_.computerSeat[static_cast<std::size_t>(seat)];
    if (computer ? fromRole != 1 : seat != localSeatOfRole(fromRole)) return false;
    TSelection sel;
    int values[4];
    for (int k = 0; k < f.count; ++k) {
        const int slot = findCard(r_, seat, f.cards[static_cast<std::size_t>(k)]);
        // One card code missing from the mover's hand rejects the whole frame.
        if (slot == 0) return false;
        sel.slot[static_cast<std::size_t>(k + 1)] = static_cast<std::uint8_t>(slot);
        values[k] = r_.hand[static_cast<std::size_t>(seat)].value[static_cast<std::size_t>(slot)];
    }
    sel.count = static_cast<std::uint8_t>(f.count);
    // Count 0 is a pass and needs isPassAllowed; otherwise the card values must fit the current
    // group's size and value.
    if (f.count == 0 ? !isPassAllowed(r_)
                     : !isLegalPlay(std::span<const int>(values, static_cast<std::size_t>(f.count)),
                                    r_.groupSize, r_.groupValue))
        return false;
    relay();
    r_.RoundPhase = 2;
    r_.selection = sel;
    playSelection(r_, view_, seat, false);
    // The pointer shows r_.turn as playSelection left it.
    view_.pointTurn(r_.turn);
    return true;
}

} // namespace vantor::lan
