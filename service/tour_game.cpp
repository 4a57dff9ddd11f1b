/*
 * Keeps one tournament game's record in the LAN host's numbering and moves it through the engine
 * one checked step at a time. duty() reads the record and the two step flags to say which step is
 * due and which tournament seat owes it. On the server, deal starts each round; on a player's
 * copy, takeDeal does. apply checks a seat's frame against that duty and against the seat's hand
 * before passing it to the engine, and computerStep builds the frame a computer would send for the
 * same duty. Place points go into points_ whenever a play ends a round.
 */
#include "service/tour_game.h"

#include "engine/computer.h"
#include "engine/exchange.h"
#include "engine/flow.h"
#include "engine/legality.h"
#include "engine/round.h"
#include "engine/scoring.h"

#include <algorithm>
#include <span>

namespace vantor::service {

// Table 9 sets both flags and table 3 sets neither; a number outside 1 to 10 also sets neither.
TTourOptions tourTableOptions(int table) {
    TTourOptions o;
    o.noJokers = table == 4 || table == 5 || table == 9 || table == 10;
    o.quickGame = table >= 6 && table <= 10;
    return o;
}

int recordSeatOfTourSeat(int tourSeat) {
    // Index 0 is unused, so the tournament seat indexes the table directly: tournament seat 1
    // gives record seat 4, and any seat outside 1 to 4 gives 0.
    static constexpr int seat[5] = {0, 4, 2, 1, 3};
    return tourSeat >= 1 && tourSeat <= 4 ? seat[tourSeat] : 0;
}

int tourSeatOfRecordSeat(int recordSeat) {
    // The inverse of the table above: record seat 4 gives tournament seat 1 and record seat 1
    // gives 3, so for s in 1 to 4 recordSeatOfTourSeat(tourSeatOfRecordSeat(s)) == s.
    static constexpr int seat[5] = {0, 3, 2, 4, 1};
    return recordSeat >= 1 && recordSeat <= 4 ? seat[recordSeat] : 0;
}

TTourGame::TTourGame(TTourOptions options) {
    // The tournament mode leaves shuffling and distributing to this class: the server shuffles,
    // a player's copy takes the server's deck, and both distribute in the host's numbering.
    r_.mode = TTableMode::Tournament;
    // Role 1 is the LAN host's role, which puts the record in the host's numbering.
    r_.localRole = 1;
    r_.RoundsPerGame = kTourRoundsPerGame;
    r_.NoJokers = options.noJokers;
    r_.QuickGame = options.quickGame;
    configureSeats(r_);
}

void TTourGame::startRound() {
    // Called by both deal and takeDeal once the deck is in place: the first call starts the game,
    // later calls deal the next round, and distribute with role 1 hands the cards out in the
    // host's numbering.
    TSilentView silent;
    TShuffleSource unused(0);
    if (!dealt_) {
        TNewGame game;
        startGame(r_, silent, unused, game);
    } else {
        dealNextRound(r_, silent, unused);
    }
    distribute(r_, 1);
    dealt_ = true;
    // Both exchange steps of the new round are due again; duty uses these flags to tell a Gives
    // turn that still needs seat 1's step from one that waits for the gift.
    vantorStepRun_ = viceStepRun_ = false;
}

std::optional<std::string> TTourGame::deal(TShuffleSource& source) {
    const TTourStep step = duty().step;
    if (step != TTourStep::Deal && step != TTourStep::NextRound) return std::nullopt;
    // Shuffling and joker removal come before startRound, so the deal distributes, and the frame
    // carries, the deck this table plays with.
    shuffleDeck(r_, source);
    if (r_.NoJokers) removeJokers(r_);
    startRound();
    return lan::buildDeal(r_);
}

bool TTourGame::takeDeal(const lan::TDealData& deal) {
    const TTourStep step = duty().step;
    if (step != TTourStep::Deal && step != TTourStep::NextRound) return false;
    // The server's deck and rules replace this copy's own, so every copy distributes the same
    // cards under the same options; the deck is taken as sent, with no shuffle or joker removal
    // here.
    r_.deckCode = deal.code;
    r_.deckValue = deal.value;
    r_.RoundsPerGame = deal.roundsPerGame;
    r_.NoJokers = deal.noJokers;
    r_.QuickGame = deal.quickGame;
    startRound();
    return true;
}

// The checks run in order: nothing dealt, game over, round over, round not yet begun, then
// exchange turns and plays. Seat 0 marks Deal and Over, which no player acts on; every other seat
// returned is a tournament seat.
TTourDuty TTourGame::duty() const {
    if (!dealt_) return {TTourStep::Deal, 0};
    if (r_.gameOver || r_.turn == tsGameOver) return {TTourStep::Over, 0};
    if (r_.turn == tsRoundOver) return {TTourStep::NextRound, 1};
    if (r_.RoundPhase == 1) return {TTourStep::Begin, 1};
    switch (r_.turn) {
    case tsVantorGives:
        // Once seat 1's Exchange1 has run, the same tsVantorGives turn falls through to the
        // Vantor's own gift.
        if (!vantorStepRun_) return {TTourStep::Exchange1, 1};
        [[fallthrough]];
    case tsVantorChoosing:
        return {TTourStep::VantorGift, tourSeatOfRecordSeat(vantorSeat(r_))};
    case tsMinisterGives:
        return {TTourStep::Exchange3, 1};
    case tsViceGives:
        if (!viceStepRun_) return {TTourStep::Exchange4, 1};
        [[fallthrough]];
    case tsViceChoosing:
        return {TTourStep::ViceGift, tourSeatOfRecordSeat(viceVantorSeat(r_))};
    default:
        break;
    }
    if (isSeat(r_.turn)) return {TTourStep::Play, tourSeatOfRecordSeat(r_.turn)};
    return {TTourStep::Over, 0};
}

bool TTourGame::apply(int seat, const lan::TFrame& f, std::string* why) {
    // Every refusal returns before the record is touched, so a refused frame changes nothing.
    const auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    const TTourDuty d = duty();
    // A duty with seat 0 (Deal or Over) refuses every frame.
    if (d.seat == 0 || seat != d.seat) return refuse("not this seat's step");
    TSilentView silent;
    switch (f.kind) {
    case lan::TFrameKind::Begin:
        if (d.step != TTourStep::Begin) return refuse("no round to begin");
        r_.RoundPhase = 2;
        // From round 2 on, beginning the round also runs the citizen's gift when an exchange is
        // due.
        if (r_.RoundNumber > 1 && isSeat(r_.turn) && exchangeDue(r_)) citizenGives(r_, silent);
        return true;
    case lan::TFrameKind::Exchange1:
        if (d.step != TTourStep::Exchange1) return refuse("no Vantor's step due");
        // The flag is set before vantorStep, so duty moves on to VantorGift even if the turn is
        // still tsVantorGives afterwards.
        vantorStepRun_ = true;
        vantorStep(r_, silent);
        return true;
    case lan::TFrameKind::VantorGift: {
        if (d.step != TTourStep::VantorGift) return refuse("no Vantor's gift due");
        const int v = vantorSeat(r_);
        const TSeatHand& h = r_.hand[static_cast<std::size_t>(v)];
        // Both slots must be valid, distinct and filled in the Vantor's hand, and the citizen's
        // hand must have room for two more cards.
        if (!isSlot(f.slot1) || !isSlot(f.slot2) || f.slot1 == f.slot2 ||
            h.value[static_cast<std::size_t>(f.slot1)] == kEmptyValue ||
            h.value[static_cast<std::size_t>(f.slot2)] == kEmptyValue ||
            r_.hand[static_cast<std::size_t>(citizenSeat(r_))].count + 2 > kSlots)
            return refuse("gift of cards the Vantor does not hold");
        r_.selection.clear();
        // Selection slots count from 1, so the chosen slots go in slot[1] and slot[2].
        r_.selection.count = 2;
        r_.selection.slot[1] = static_cast<std::uint8_t>(f.slot1);
        r_.selection.slot[2] = static_cast<std::uint8_t>(f.slot2);
        vantorGivesChosen(r_, silent);
        return true;
    }
    case lan::TFrameKind::Exchange3:
        if (d.step != TTourStep::Exchange3) return refuse("no Minister's gift due");
        ministerGives(r_, silent);
        return true;
    case lan::TFrameKind::Exchange4:
        if (d.step != TTourStep::Exchange4) return refuse("no Vice-Vantor's step due");
        viceStepRun_ = true;
        viceStep(r_, silent);
        return true;
    case lan::TFrameKind::ViceGift: {
        if (d.step != TTourStep::ViceGift) return refuse("no Vice-Vantor's gift due");
        const int vv = viceVantorSeat(r_);
        // The slot must be filled in the Vice-Vantor's hand, and the Minister's hand must have
        // room for one more card.
        if (!isSlot(f.slot1) ||
            r_.hand[static_cast<std::size_t>(vv)].value[static_cast<std::size_t>(f.slot1)] ==
                kEmptyValue ||
            r_.hand[static_cast<std::size_t>(ministerSeat(r_))].count + 1 > kSlots)
            return refuse("gift of a card the Vice-Vantor does not hold");
        r_.selection.clear();
        r_.selection.count = 1;
        r_.selection.slot[1] = static_cast<std::uint8_t>(f.slot1);
        viceGivesChosen(r_, silent);
        return true;
    }
    case lan::TFrameKind::Play: {
        if (d.step != TTourStep::Play) return refuse("no play due");
        const int mover = r_.turn;
        TSelection sel;
        int values[4];
        // Each card code is looked up in the mover's hand, and findCard returning 0 means the seat
        // lacks it. A slot already used by an earlier card of this frame is refused, so naming one
        // card twice cannot play it twice.
        for (int k = 0; k < f.count; ++k) {
            const int slot = findCard(r_, mover, f.cards[static_cast<std::size_t>(k)]);
            const bool repeated =
                std::find(sel.slot.begin() + 1, sel.slot.begin() + 1 + k,
                          static_cast<std::uint8_t>(slot)) != sel.slot.begin() + 1 + k;
            if (slot == 0 || repeated) return refuse("play of a card the seat does not hold");
            sel.slot[static_cast<std::size_t>(k + 1)] = static_cast<std::uint8_t>(slot);
            sel.count = static_cast<std::uint8_t>(k + 1);
            values[k] =
                r_.hand[static_cast<std::size_t>(mover)].value[static_cast<std::size_t>(slot)];
        }
        // A frame with no cards is a pass and needs only that the table allows passing; otherwise
        // the values must be legal against the current group size and value.
        if (f.count == 0
                ? !isPassAllowed(r_)
                : !isLegalPlay(std::span<const int>(values, static_cast<std::size_t>(f.count)),
                               r_.groupSize, r_.groupValue))
            return refuse("play that the table does not allow");
        // The selection is written only after every check has passed.
        r_.selection = sel;
        playSelection(r_, silent, mover, false);
        // Only a play can end a round, so this is the one place where points are counted.
        noteRoundEnd();
        return true;
    }
    default:
        return refuse("frame that no player sends");
    }
}

void TTourGame::noteRoundEnd() {
    // Does nothing until the round or the game has ended.
    if (r_.turn != tsRoundOver && r_.turn != tsGameOver) return;
    // Every table, quick games included, scores the places alike, so that the tournament's
    // totals compare across tables.
    for (int s = 1; s <= kSeats; ++s)
        points_[static_cast<std::size_t>(tourSeatOfRecordSeat(s))] +=
            placePoints(r_.placeCode[static_cast<std::size_t>(s)]);
}

std::optional<std::string> TTourGame::computerStep(int seat) const {
    const TTourDuty d = duty();
    // Only the seat that owes the current step gets a frame; the record is never changed here.
    if (d.seat == 0 || d.seat != seat) return std::nullopt;
    switch (d.step) {
    case TTourStep::Begin:
        return lan::buildStep(lan::TFrameKind::Begin, seat);
    case TTourStep::Exchange1:
        return lan::buildStep(lan::TFrameKind::Exchange1, seat);
    case TTourStep::Exchange3:
        return lan::buildStep(lan::TFrameKind::Exchange3, seat);
    case TTourStep::Exchange4:
        return lan::buildStep(lan::TFrameKind::Exchange4, seat);
    case TTourStep::VantorGift: {
        const int v = vantorSeat(r_);
        const auto cards = givingRuleCards(r_, v, 2);
        // If the giving rule yields anything but two cards, no frame is built.
        if (cards.size() != 2) return std::nullopt;
        return lan::buildVantorGift(findCard(r_, v, cards[0]), findCard(r_, v, cards[1]), seat);
    }
    case TTourStep::ViceGift:
        return lan::buildViceGift(givingRuleSlot(r_, viceVantorSeat(r_)), seat);
    case TTourStep::Play: {
        // decideMove writes its choice into the copy's selection, which leaves the real record
        // untouched.
        TGameRecord copy = r_;
        const int mover = copy.turn;
        decideMove(copy, mover);
        TCardCode cards[4];
        int n = 0;
        // Chosen slots are turned back into card codes, at most four; an empty selection gives a
        // play frame with no cards, which apply reads as a pass.
        for (int k = 1; k <= copy.selection.count && n < 4; ++k)
            if (isSlot(copy.selection.slot[static_cast<std::size_t>(k)]))
                cards[n++] = copy.hand[static_cast<std::size_t>(mover)]
                                 .code[copy.selection.slot[static_cast<std::size_t>(k)]];
        return lan::buildPlay(cards, n, seat);
    }
    default:
        return std::nullopt;
    }
}

} // namespace vantor::service
