/*
 * Runs one player's end of a tournament table. Socket reports feed bytes into a frame reader, and
 * process() drains it one frame at a time. handleFrame sends deals, moves, chat and endings into
 * the shared game record, the remote table and the view, while the engine's own steps go back out
 * through send() framed with this seat. A move clock restarts after every accepted step for the
 * acting seat and counts down in secondTick(); only the local seat running out ends the game from
 * here. The calls must come in order: seatTaken, then connected, then deals, and phase_ (1
 * connecting, 2 connected, 10 ended) gates every handler.
 */
#include "lan/tour_session.h"

#include "base/cp1251.h"
#include "base/fields.h"
#include "engine/deal.h"
#include "engine/exchange.h"
#include "lan/codec.h"

namespace vantor::lan {
namespace {

// "#" ends a tournament message's text, so a typed one is sent as the number sign of code
// page 1251.
constexpr char kNumeroSign = static_cast<char>(0xB9);

} // namespace

// Worked example: table 9 gives noJokers and quickGame both true, and table 3 gives neither. Any
// number outside 4..10 keeps the defaults of three rounds, jokers and normal pace.
TTourOptions tourTableOptions(int table) {
    TTourOptions o;
    o.noJokers = table == 4 || table == 5 || table == 9 || table == 10;
    o.quickGame = table >= 6 && table <= 10;
    return o;
}

// remote_ works on the same record and view, so the moves it applies for other seats land in the
// game this session shows.
TTourSession::TTourSession(TGameRecord& record, TTableView& view, TTourTransport& transport,
                           TTourEvents& events)
    : r_(record), view_(view), transport_(transport), events_(events), remote_(record, view) {}

// --- the seat and the connection ----------------------------------------------------------

void TTourSession::seatTaken(int table, int seat, const TNewGame& game) {
    // Taking a seat while a connection is still open drops that connection first. All per-game
    // state is then reset, so nothing from a previous table reaches the new deal.
    if (open_) transport_.close();
    reader_.clear();
    memo_.clear();
    newGame_ = game;
    table_ = table;
    seat_ = seat;
    phase_ = 1;
    open_ = true;
    mode_ = dealt_ = timeOutSent_ = noGame_ = lostWhileBusy_ = false;
    clockRunning_ = false;
    clockSeat_ = clockSeconds_ = 0;
}

void TTourSession::connected() {
    // A connect report after a leave, or a repeated one, is ignored, so "connect" goes out at most
    // once per seat.
    if (!open_ || phase_ != 1) return;
    phase_ = 2;
    send("connect");
}

void TTourSession::received(std::string_view bytes) {
    if (!open_) return;
    // When the reader refuses the bytes they are lost, and no frame is processed for this call.
    if (!reader_.append(bytes)) {
        events_.log("receive buffer overflow: the server's bytes were dropped");
        return;
    }
    process();
}

void TTourSession::socketError() {
    disconnected();
}

void TTourSession::disconnected() {
    if (!open_) return;
    // A loss reported while frames are being applied or a hold is active is only flagged.
    // process() handles it after the current pass, so the game is not torn down under a running
    // handler.
    if (busy_ || holds_ > 0) {
        lostWhileBusy_ = true;
        return;
    }
    open_ = false;
    transport_.close();
    if (!dealt_) {
        // Before the game: the tournament window clears the seat (its error timer).
        noGame_ = true;
        phase_ = 0;
        events_.noGame();
        return;
    }
    // A game that already ended only loses its socket here, and no second end event goes out.
    if (phase_ == 10) return;
    events_.log("the connection to the server closed in the middle of the game");
    endGameHere(TTourEnd::ConnectionLost, 0, tsBrokenOff);
}

void TTourSession::leaveSeat() {
    if (open_) {
        // "disA" goes out before the close, and the transport lets sent bytes leave before it
        // shuts.
        send("disA");
        transport_.close();
    }
    open_ = false;
    table_ = seat_ = phase_ = 0;
    reader_.clear();
}

void TTourSession::leave() {
    // Unlike leaveSeat, nothing is told to the server. Tournament mode also ends, so outgoing()
    // and secondTick() stop acting.
    if (open_) transport_.close();
    open_ = false;
    stopClock();
    mode_ = dealt_ = false;
    table_ = seat_ = phase_ = 0;
    reader_.clear();
}

void TTourSession::release() {
    // Extra releases never push the count below zero. process() is called on every release but
    // drains only once no hold remains.
    if (holds_ > 0) --holds_;
    process();
}

void TTourSession::send(std::string_view text) {
    // Every frame carries this player's seat, and nothing is sent once the connection is closed.
    if (open_) transport_.send(buildTourFrame(text, seat_));
}

// --- receiving ----------------------------------------------------------------------------

// Messages are applied one at a time and in the order they came: one that arrives while another
// is applied (a pause lets events run) waits in the reader.
void TTourSession::process() {
    // The busy flag keeps a nested call from applying frames out of order.
    if (busy_ || holds_ > 0) return;
    busy_ = true;
    // The loop stops as soon as a handler closes the connection (an ending), and any later frames
    // stay unread.
    while (open_) {
        const auto frame = reader_.next();
        if (!frame) break;
        handleFrame(*frame);
    }
    busy_ = false;
    // A loss deferred during the pass is acted on only now, after busy_ is cleared, so
    // disconnected() does not defer it again.
    if (lostWhileBusy_) {
        lostWhileBusy_ = false;
        disconnected();
    }
}

void TTourSession::handleFrame(const std::string& frame) {
    // The first byte picks the kind: b deal, h move, s chat, e end, a someone left, T someone's
    // time ran out. Anything else is logged and dropped.
    switch (frame[0]) {
    case 'b':
        applyDeal(frame);
        return;
    case 'h':
        applyStep(frame);
        return;
    case 's':
        applyChat(frame);
        return;
    case 'e':
        // An end message before the first deal or after an ending is ignored.
        if (!dealt_ || phase_ == 10) return;
        // A game the server ends early can still be left: the pass button becomes "Exit to menu".
        if (!r_.gameOver) {
            r_.gameOver = true;
            r_.turn = tsGameOver;
        }
        endGameHere(TTourEnd::Finished, 0, r_.turn);
        return;
    case 'a': {
        // The departed seat is read from the sixth byte. Any byte other than '1'..'4' becomes 0,
        // which opponentGone logs and drops.
        const char digit = frame[5];
        opponentGone(TTourEnd::OpponentLeft, digit >= '1' && digit <= '4' ? digit - '0' : 0);
        return;
    }
    case 'T':
        opponentGone(TTourEnd::OpponentTimeUp, tourFrameSeat(frame));
        return;
    default:
        events_.log("dropped a message from the server: [" + describeBytes(frame) + "]");
    }
}

bool TTourSession::applyDeal(const std::string& frame) {
    const TTake take = takeFrame(frame);
    if (take.status != TTakeStatus::Frame || take.frame.kind != TFrameKind::Deal) {
        events_.log("dropped a deal: " + take.reason);
        return false;
    }
    // A deal is taken only while connected, and either before the first deal or when a running
    // game stands at the end of a round. A deal in mid-round or after the game is over is dropped.
    if (phase_ != 2 || (dealt_ && !(r_.gameRunning && !r_.gameOver && r_.turn == tsRoundOver))) {
        events_.log("dropped a deal that does not fit the table");
        return false;
    }
    const bool first = !dealt_;
    if (first) {
        events_.firstDeal();
        r_.mode = TTableMode::Tournament;
        r_.localRole = seat_;
        // The record is set up as a full four-seat table with this seat's role and three joiners.
        r_.joiners = 3;
        configureSeats(r_);
    }
    const TDealData& d = take.frame.deal;
    // The options are recomputed from table_ on every deal, not read from the deal, apart from the
    // joker fallback below.
    const TTourOptions options = tourTableOptions(table_);
    r_.deckCode = d.code;
    r_.deckValue = d.value;
    r_.RoundsPerGame = options.roundsPerGame;
    r_.NoJokers = options.noJokers;
    r_.QuickGame = options.quickGame;
    if (options.noJokers && !d.noJokers) {
        // The table plays without jokers: they come out of the deck the same way on every copy.
        removeJokers(r_);
    } else if (!options.noJokers && d.noJokers) {
        // A deck of 52 cannot be dealt as 54: the cards are dealt as the deck holds them.
        r_.NoJokers = true;
        events_.log("a deal without jokers at a table that plays with them");
    }
    // Each copy places the same deal from its own seat.
    distribute(r_, seat_);
    remote_.newRound();
    // Each new round lets the pacer ask for the next deal again.
    nextAsked_ = false;
    if (first) {
        dealt_ = true;
        mode_ = true;
        memo_.clear();
        // Only the first deal starts the game, using the record given to seatTaken; later deals
        // continue it with the next round.
        startGame(r_, view_, noShuffle_, newGame_);
        events_.tableOpened();
        events_.chatChanged();
    } else {
        dealNextRound(r_, view_, noShuffle_, true);
    }
    // The clock starts for whoever acts first in the new deal.
    stepTaken();
    return true;
}

void TTourSession::applyStep(const std::string& frame) {
    if (!dealt_ || phase_ != 2) return;
    // Only the first kStepLength bytes are parsed as the move.
    const TTake take = takeFrame(std::string_view(frame).substr(0, kStepLength));
    if (take.status != TTakeStatus::Frame) {
        events_.log("dropped a move: " + take.reason);
        return;
    }
    const TFrame& f = take.frame;
    const int from = f.role;
    // Moves that came from the server are not relayed again, so the apply calls get a relay that
    // does nothing.
    const auto noRelay = [] {};
    // A move carrying this player's own seat counts as not fitting and is dropped.
    bool ok = from != seat_;
    if (ok) {
        switch (f.kind) {
        case TFrameKind::Pulse:
            // Pulse frames are accepted silently and leave the clock running as it was.
            return;
        case TFrameKind::Begin:
            // Begin and the pacer's exchanges count only when they come from tournament seat 1.
            ok = from == 1 && remote_.applyBegin();
            break;
        case TFrameKind::Exchange1:
        case TFrameKind::Exchange3:
        case TFrameKind::Exchange4:
            ok = from == 1 && remote_.applyExchange(f.kind);
            break;
        case TFrameKind::VantorGift:
            ok = remote_.applyVantorGift(f.slot1, f.slot2, from, noRelay);
            break;
        case TFrameKind::ViceGift:
            ok = remote_.applyViceGift(f.slot1, from, noRelay);
            break;
        case TFrameKind::Play:
            ok = remote_.applyPlay(f, from, noRelay);
            break;
        default:
            ok = false;
        }
    }
    if (!ok) {
        events_.log("dropped a move that does not fit the table: [" + describeBytes(frame) + "]");
        return;
    }
    stepTaken();
}

void TTourSession::applyChat(const std::string& frame) {
    // Chat is dropped before the first deal or from seat 0. The first byte of the text is skipped.
    const int from = tourFrameSeat(frame);
    if (!dealt_ || from == 0) return;
    const std::string_view text = tourFrameText(frame).substr(1);
    view_.playCue("WToMenK", false);
    // Lines are wrapped to the width function given through setTextWidth.
    memo_.add(from, shownText(text), width_);
    events_.chatChanged();
}

void TTourSession::opponentGone(TTourEnd why, int tourSeat) {
    if (!dealt_ || phase_ == 10) return;
    if (tourSeat < 1 || tourSeat > 4 || tourSeat == seat_) {
        events_.log("dropped a departure of no other seat");
        return;
    }
    // After a game played to its end, a departure only closes the connection quietly, with no cue
    // and no gameEnded event.
    if (r_.gameOver) {
        // The game was played to its end: whoever leaves now changes nothing.
        phase_ = 10;
        stopClock();
        open_ = false;
        transport_.close();
        return;
    }
    view_.playCue(why == TTourEnd::OpponentLeft ? "WWrongs" : "WKoGutX", false);
    r_.gameOver = true;
    // The player who left or ran out is reported by local seat.
    endGameHere(why, localSeatOf(tourSeat), tsBrokenOff);
}

void TTourSession::endGameHere(TTourEnd why, int seat, int turn) {
    // Phase 10 is set first, which turns every handler, tick and outgoing call into a no-op from
    // here on. Button 7 is disabled, button 8 becomes Exit to menu, and the socket closes before
    // gameEnded is raised.
    phase_ = 10;
    stopClock();
    events_.clockChanged(0, -1);
    r_.gameOver = true;
    r_.turn = static_cast<std::uint8_t>(turn);
    view_.enableButton(7, false);
    view_.setButton(8, TButtonCaption::ExitToMenu, true);
    if (open_) {
        open_ = false;
        transport_.close();
    }
    events_.chatChanged();
    events_.gameEnded(why, seat);
}

// --- sending ------------------------------------------------------------------------------

void TTourSession::outgoing(TOutgoing what, const TCardCode* cards, int count) {
    // Engine steps are forwarded only during a connected tournament game.
    if (!mode_ || !open_ || phase_ != 2) return;
    // Only the pacing seat sends Begin, Exchange1/3/4 and Next. The server deals, so Deal is never
    // sent.
    const bool paces = tableDuties(r_).paces;
    switch (what) {
    case TOutgoing::Deal:
        return;
    case TOutgoing::Begin:
        if (paces) send(buildStep(TFrameKind::Begin, seat_));
        return;
    case TOutgoing::Exchange1:
        if (!paces) return;
        // The flag is set before sending so that actingSeat points the clock at the giver rather
        // than the pacer.
        remote_.vantorStepRun = true;
        send(buildStep(TFrameKind::Exchange1, seat_));
        return;
    case TOutgoing::Exchange3:
        if (paces) send(buildStep(TFrameKind::Exchange3, seat_));
        return;
    case TOutgoing::Exchange4:
        if (!paces) return;
        remote_.viceStepRun = true;
        send(buildStep(TFrameKind::Exchange4, seat_));
        return;
    case TOutgoing::Exchange2:
    case TOutgoing::Exchange5:
    case TOutgoing::Play: {
        std::string_view problem;
        // The player's own card moves are built from the record. An empty frame means the move
        // cannot be sent, and the reason is logged instead.
        const std::string frame = ownCardsFrame(r_, what, cards, count, seat_, &problem);
        if (frame.empty()) return events_.log(problem);
        send(frame);
        return;
    }
    case TOutgoing::Next:
        // One request per round: the button waits for the server's deal.
        if (!paces || nextAsked_) return;
        nextAsked_ = true;
        view_.enableButton(7, false);
        send("bnext");
        return;
    }
}

bool TTourSession::chatOpen() const {
    return mode_ && open_ && phase_ == 2;
}

bool TTourSession::sendChat(std::string_view utf8) {
    if (!chatOpen()) return false;
    // The text is converted before filtering, so the checks below look at the bytes that go on the
    // wire.
    std::string wire = utf8ToCp1251(utf8);
    for (char& c : wire) {
        if (c == '#') c = kNumeroSign;
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    wire = wire.substr(0, kTourTextMax - 1);
    // A line that is blank after control bytes became spaces is refused and not sent.
    if (trim(wire).empty()) return false;
    send("s" + wire);
    // The player's own line goes into the memo at once rather than waiting for the server.
    memo_.add(seat_, shownText(wire), width_);
    events_.chatChanged();
    return true;
}

int TTourSession::localSeatOf(int seat) const {
    const int h = hostSeatOfRole(seat);
    // Returns 0 when the seat maps to no host seat, or before a seat was taken.
    return h != 0 && seat_ != 0 ? localSeatOfHostSeat(seat_, h) : 0;
}

// --- the move clock -----------------------------------------------------------------------

int TTourSession::actingSeat() const {
    if (!mode_ || !r_.gameRunning || r_.gameOver || phase_ == 10) return 0;
    const int pacer = localSeatOf(1);
    // In round phase 1 the pacer acts whatever the turn is.
    if (r_.RoundPhase == 1) return pacer;
    switch (r_.turn) {
    case 1:
    case 2:
    case 3:
    case 4:
        // Turns 1..4 are taken directly as the local seat that plays.
        return r_.turn;
    case tsVantorGives:
        // Once the exchange step went out, the giver acts; until then, the pacer does.
        return remote_.vantorStepRun ? vantorSeat(r_) : pacer;
    case tsViceGives:
        return remote_.viceStepRun ? viceVantorSeat(r_) : pacer;
    case tsVantorChoosing:
    case tsViceChoosing:
        return kLocalSeat;
    case tsMinisterGives:
    case tsRoundOver:
        return pacer;
    default:
        return 0;
    }
}

void TTourSession::stepTaken() {
    if (!mode_ || phase_ == 10) return;
    restartClock(actingSeat());
}

void TTourSession::restartClock(int seat) {
    // A seat of 0 stops the clock and clears every clock display.
    if (!isSeat(seat)) {
        stopClock();
        events_.clockChanged(0, -1);
        return;
    }
    clockRunning_ = true;
    clockSeat_ = seat;
    clockSeconds_ = kMoveSeconds;
    events_.clockChanged(seat, clockSeconds_);
}

void TTourSession::stopClock() {
    clockRunning_ = false;
}

void TTourSession::secondTick() {
    if (!mode_ || !clockRunning_ || phase_ == 10) return;
    // The check runs after the decrement. Worked example: a clock started at 26 gives the plain
    // cue on ticks showing 25..8 and the urgent cue for 7..1, and at 0 the time-out path runs.
    if (clockSeconds_ > 0) --clockSeconds_;
    events_.clockChanged(clockSeat_, clockSeconds_);
    if (clockSeat_ != kLocalSeat) {
        // Another player's time: the server tells when it has run out.
        if (clockSeconds_ == 0) stopClock();
        return;
    }
    if (clockSeconds_ > kUrgentSeconds) {
        view_.playCue("STimerA", false);
    } else if (clockSeconds_ > 0) {
        view_.playCue("STimerB", false);
    } else if (!timeOutSent_) {
        // timeOutSent_ keeps this to a single "TOut". send() checks only open_, so the message
        // still goes out after phase 10 is set.
        timeOutSent_ = true;
        phase_ = 10;
        send("TOut");
        view_.playCue("WWrongs", false);
        endGameHere(TTourEnd::TimeUp, kLocalSeat, tsBrokenOff);
    }
}

} // namespace vantor::lan
