/*
 * Drives a game at the table as a state machine on r.turn and r.RoundPhase. startGame and
 * dealNextRound run the shared deal sequence, which leaves RoundPhase 1. Button 7 then begins play
 * (phase 2), steps through the exchange states and deals the next round; button 8 passes or leaves
 * a finished game, and tick plays the computer seats. What a copy does at each step comes from
 * tableDuties and the mode, so the same calls serve every kind of table.
 */
#include "engine/flow.h"

#include "base/fields.h"
#include "engine/computer.h"
#include "engine/exchange.h"
#include "engine/input.h"
#include "engine/legality.h"
#include "engine/round.h"

#include <algorithm>

namespace vantor {

// Example: joiner role 2 sits at host seat 2, and (2 - 1 + 2) % 4 + 1 = 4, its own seat; roles 3
// and 4, at host seats 1 and 3, also map to 4. An unknown role gets no shift.
int localSeatOfHostSeat(int role, int hostSeat) {
    static constexpr int shift[5] = {0, 0, 2, 3, 1};
    const int s = role >= 1 && role <= 4 ? shift[role] : 0;
    return (hostSeat - 1 + s) % kSeats + 1;
}

void configureSeats(TGameRecord& r) {
    r.computerSeat.fill(false);
    if (r.mode == TTableMode::Computer) {
        r.computerSeat[1] = r.computerSeat[2] = r.computerSeat[3] = true;
    } else if (r.mode == TTableMode::Lan) {
        // In the host's numbering role 2 sits at seat 2, role 3 at seat 1, role 4 at seat 3, and
        // joiners take the roles in that order; the host plays the seats nobody took. Every copy
        // knows them in its own numbering, as it computes the computer's gifts itself.
        const bool hostSeatIsComputer[5] = {false, r.joiners < 2, r.joiners < 1, r.joiners < 3,
                                            false};
        for (int h = 1; h <= kSeats; ++h)
            if (hostSeatIsComputer[h]) r.computerSeat[localSeatOfHostSeat(r.localRole, h)] = true;
    }
}

namespace {

void dealSequence(TGameRecord& r, TTableView& view, TShuffleSource& source, bool newGame,
                  bool countRound) {
    for (int s = 1; s <= kSeats; ++s) clearLift(r, s);
    if (newGame) {
        r.RoundPoints.fill(0);
        r.GamePoints.fill(0);
        r.RoundNumber = 0;
        r.GameResult = 0;
        r.NewScore = 0;
        r.gameOver = false;
    }
    if (countRound) ++r.RoundNumber;

    // Copies without the shuffle duty leave the deck as the record holds it; outside the
    // tournament they still distribute from it below.
    if (tableDuties(r).shuffles) {
        shuffleDeck(r, source);
        if (r.NoJokers) removeJokers(r);
        if (r.mode == TTableMode::Lan) view.send(TOutgoing::Deal, nullptr, 0);
    }
    // The first round's leader comes from the table's rule; later rounds take the previous Vantor
    // below, once hands are dealt.
    if (r.RoundNumber == 1) {
        r.leader = static_cast<std::uint8_t>(firstRoundLeader(r));
        r.turn = r.leader;
    }

    r.groupValue = r.groupSize = 0;
    r.selection.clear();
    r.trail.reset();
    r.current.clear();
    r.previous.clear();
    r.RoundPoints.fill(0);
    r.placeCode.fill(0);
    // Cleared only on round 1, as later rounds read the last round's places for the leader and the
    // titles below.
    if (r.RoundNumber == 1) r.previousPlaces.fill(0);

    r.gameRunning = true;
    r.gameOver = false;
    clearHints(r);
    view.drawFrames();
    view.drawTable();
    view.setButton(7, TButtonCaption::ToBegin, tableDuties(r).paces);
    view.setButton(8, TButtonCaption::ExitToMenu, false);

    // In the tournament the hands are not dealt here.
    if (r.mode != TTableMode::Tournament)
        distribute(r, r.mode == TTableMode::Computer ? 1 : r.localRole);
    if (r.RoundNumber > 1 && isSeat(r.previousPlaces[1])) {
        r.leader = r.previousPlaces[1];
        r.turn = r.leader;
    }

    r.faceUp.fill(false);
    r.faceUp[kLocalSeat] = true;
    for (int s = 1; s <= kSeats; ++s) {
        view.showPoints(s);
        view.drawHand(s);
    }
    for (int s = 1; s <= kSeats; ++s) {
        if (r.RoundNumber == 1 || !exchangeDue(r)) {
            view.say(s, TSaying::NameAndPoints, TBubble::Yellow);
        } else {
            // The code is 5 minus the place index: place 1 (Vantor) gives 4, place 4 gives 1, and
            // a seat not found gives index 5 and code 0.
            const int code = 5 - static_cast<int>(std::find(r.previousPlaces.begin() + 1,
                                                            r.previousPlaces.end(), s) -
                                                  r.previousPlaces.begin());
            view.say(s, titleOf(code), bubbleOf(code));
        }
    }
    view.pointTurn(r.turn);
    view.playCue("WTasoKo", false);
    // Phase 1 waits for button 7; tick moves nothing until phase 2.
    r.RoundPhase = 1;
    view.runTick(false);
    view.roundDealt();
}

void restartClockForLeader(TGameRecord& r, TTableView& view) {
    if (r.mode == TTableMode::Tournament) view.restartMoveClock(r.leader);
}

void sendSelection(TGameRecord& r, TTableView& view, TOutgoing what, int seat, int places) {
    // Empty selection slots are skipped, so fewer than `places` codes may be sent; callers pass at
    // most 2, the size of codes.
    TCardCode codes[2];
    int n = 0;
    for (int k = 1; k <= places; ++k)
        if (isSlot(r.selection.slot[k])) codes[n++] = r.hand[seat].code[r.selection.slot[k]];
    view.send(what, codes, n);
}

} // namespace

void startGame(TGameRecord& r, TTableView& view, TShuffleSource& source, const TNewGame& game) {
    if (game.freshPlayer) {
        r.GameNumber = 1;
        r.CarriedScore = 0;
    } else {
        r.GameNumber = game.storedGameNumber + 1;
        r.CarriedScore = game.carriedScore;
    }
    if (r.mode == TTableMode::Computer) {
        for (int s = 1; s <= 3; ++s) r.seatName[s] = "PC";
        r.seatName[kLocalSeat] = std::string(trimRight(game.localName));
    }
    // A new game resets points and the round count, so RoundNumber becomes 1.
    dealSequence(r, view, source, true, true);
}

void dealNextRound(TGameRecord& r, TTableView& view, TShuffleSource& source, bool countRound) {
    dealSequence(r, view, source, false, countRound);
}

TButtonOutcome pressButton7(TGameRecord& r, TTableView& view, TShuffleSource& source) {
    if (!r.gameRunning) return TButtonOutcome::Nothing;
    const bool remoteTable = r.mode != TTableMode::Computer;

    // Phase 1 begins the round; on later rounds with an exchange due, the Citizen's gift starts at
    // once.
    if (r.RoundPhase == 1) {
        r.RoundPhase = 2;
        view.runTick(true);
        view.setButton(7, TButtonCaption::Ok, false);
        view.setButton(8, TButtonCaption::Pass, false);
        view.send(TOutgoing::Begin, nullptr, 0);
        restartClockForLeader(r, view);
        if (r.RoundNumber > 1 && isSeat(r.turn) && exchangeDue(r)) {
            citizenGives(r, view);
            if (remoteTable) view.pause(1000);
            view.enableButton(7, tableDuties(r).paces);
        }
        return TButtonOutcome::Done;
    }

    switch (r.turn) {
    case tsVantorGives:
        view.send(TOutgoing::Exchange1, nullptr, 0);
        vantorStep(r, view);
        // The button stays live only when the step has moved the turn on to the Minister's gift
        // and this copy paces.
        view.enableButton(7, r.turn == tsMinisterGives && tableDuties(r).paces);
        return TButtonOutcome::Done;
    case tsVantorChoosing:
        // Until the gifts are complete a press does nothing; the chosen codes are sent before
        // vantorGivesChosen runs.
        if (!giftsComplete(r)) return TButtonOutcome::Nothing;
        view.enableButton(7, false);
        sendSelection(r, view, TOutgoing::Exchange2, vantorSeat(r), 2);
        vantorGivesChosen(r, view);
        view.enableButton(7, tableDuties(r).paces);
        return TButtonOutcome::Done;
    case tsMinisterGives:
        view.send(TOutgoing::Exchange3, nullptr, 0);
        ministerGives(r, view);
        if (remoteTable) view.pause(1000);
        view.enableButton(7, tableDuties(r).paces);
        return TButtonOutcome::Done;
    case tsViceGives:
        view.send(TOutgoing::Exchange4, nullptr, 0);
        viceStep(r, view);
        view.enableButton(7, false);
        return TButtonOutcome::Done;
    case tsViceChoosing:
        if (!giftsComplete(r)) return TButtonOutcome::Nothing;
        view.enableButton(7, false);
        sendSelection(r, view, TOutgoing::Exchange5, viceVantorSeat(r), 1);
        viceGivesChosen(r, view);
        // After the last gift the bubbles return to names and the leader's clock restarts; button
        // 7 stays off for play.
        for (int s = 1; s <= kSeats; ++s) view.say(s, TSaying::Name, TBubble::Yellow);
        restartClockForLeader(r, view);
        return TButtonOutcome::Done;
    case tsRoundOver:
        // In the tournament this copy only sends Next; elsewhere it stops the tick and deals the
        // next counted round.
        if (r.mode == TTableMode::Tournament) {
            view.send(TOutgoing::Next, nullptr, 0);
        } else {
            view.runTick(false);
            dealNextRound(r, view, source);
        }
        return TButtonOutcome::Done;
    case kLocalSeat: {
        // The button is offered only for a complete, legal group; a stray press changes nothing.
        if (seatsWithCards(r) <= 1 || !mayPlaySelection(r)) return TButtonOutcome::Nothing;
        int values[4];
        const int n = r.selection.count;
        // Selection slots 1..count; values holds up to four, as many as the selection has slots.
        for (int k = 1; k <= n; ++k) values[k - 1] = r.hand[kLocalSeat].value[r.selection.slot[k]];
        if (!isLegalPlay(std::span<const int>(values, n), r.groupSize, r.groupValue))
            return TButtonOutcome::Nothing;
        playSelection(r, view, kLocalSeat, true);
        return TButtonOutcome::Done;
    }
    // Computer seats' turns, tsGameOver and tsBrokenOff end here.
    default:
        return TButtonOutcome::Nothing;
    }
}

TButtonOutcome pressButton8(TGameRecord& r, TTableView& view) {
    if (r.turn == kLocalSeat && seatsWithCards(r) > 1 && r.gameRunning) {
        if (!isPassAllowed(r)) return TButtonOutcome::Nothing;
        // A selection emptied and played through playSelection is the pass.
        r.selection.clear();
        clearLift(r, kLocalSeat);
        playSelection(r, view, kLocalSeat, true);
        return TButtonOutcome::Done;
    }
    // Outside the local seat's turn, this button only leaves a finished game.
    if (r.gameOver) return TButtonOutcome::ExitToMenu;
    return TButtonOutcome::Nothing;
}

void tick(TGameRecord& r, TTableView& view) {
    // Joiners receive the computer seats' plays from the host.
    if (!r.gameRunning || !tableDuties(r).movesComputers || r.RoundPhase != 2) return;
    // The turn is read afresh for each seat, so one tick can move seats 1, 2 and 3 in turn when
    // each play passes it on; seat 4 is never moved here.
    for (int seat = 1; seat <= 3; ++seat) {
        if (r.turn != seat || !r.computerSeat[seat]) continue;
        decideMove(r, seat, view);
        // The last argument is true only on a LAN.
        playSelection(r, view, seat, r.mode == TTableMode::Lan);
        view.pointTurn(r.turn);
    }
}

} // namespace vantor
