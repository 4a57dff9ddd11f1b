/*
 * Drives one copy's side of a LAN table, as host (role 1) or as joiner (role 2 until the seat
 * reply gives its real role of 2 to 4). Transport reports are queued in pending_, and process()
 * drains them one at a time, and only when no hold is active and no drain is already running.
 * Received bytes go into each peer's frame reader, and whole frames go to hostFrame or
 * joinerFrame. Those seat joiners, apply deals and chat, and pass moves to remote_; the host also
 * relays moves to the other joiners. poll() sets the clock every later report uses, sends pulses,
 * closes silent peers and queues Quiet events that end open chat lines.
 */
#include "lan/session.h"

#include "base/cp1251.h"
#include "base/fields.h"
#include "engine/exchange.h"
#include "engine/legality.h"
#include "engine/round.h"

#include <algorithm>

namespace vantor::lan {
namespace {

// The name of every computer seat on the host before any joiner is seated; seatJoiner overwrites
// one per joiner.
constexpr std::string_view kComputerName = "PC  ";
// Marks a stamp that the next poll() replaces with its own clock, because connected() can run
// before any poll has set now_ (which is 0 until then).
constexpr std::int64_t kClockUnset = -1;

// Converts to code page 1251, cuts to kNameLength bytes and pads to that length, so every name has
// the same length on the wire.
std::string wireName(std::string_view utf8) {
    return padRight(utf8ToCp1251(utf8).substr(0, kNameLength), kNameLength);
}

} // namespace

TLanSession::TLanSession(TGameRecord& record, TTableView& view, TLanTransport& transport,
                         TLanEvents& events, TLanConfig config)
    : r_(record), view_(view), transport_(transport), events_(events), config_(std::move(config)),
      remote_(record, view) {}

// --- set-up -------------------------------------------------------------------------------

void TLanSession::host() {
    // closeAll runs before peers_.clear() so that each connection from an earlier table is also
    // closed on the transport.
    closeAll();
    peers_.clear();
    pending_.clear();
    role_ = 1;
    state_ = 1;
    joiners_ = 0;
    noGame_ = false;
    waitingFirstDeal_ = false;
    lost_ = false;
    finishedReported_ = false;
    names_ = {};
    // names_ is indexed by host seat 1..4, and index 0 is unused; the host's own player is seat 4.
    for (int h = 1; h <= 3; ++h) names_[h] = std::string(kComputerName);
    names_[4] = wireName(config_.localName);
}

void TLanSession::join(const TNewGame& game) {
    closeAll();
    peers_.clear();
    pending_.clear();
    newGame_ = game;
    // An empty name keeps the configured one.
    if (!game.localName.empty()) config_.localName = game.localName;
    role_ = 2;
    state_ = 1;
    joiners_ = 0;
    // Stays true until a seat reply clears it, so a refusal before the reply reads as "no game".
    noGame_ = true;
    waitingFirstDeal_ = true;
    lost_ = false;
    finishedReported_ = false;
    names_ = {};
    // The one connection, to the host, exists from the start so that a refusal is reported.
    TPeer& h = peers_.emplace_back();
    // Both stamps stay unset until connected() or poll() fills them with a real clock value.
    h.id = 0;
    h.lastHeard = h.lastSent = kClockUnset;
}

void TLanSession::leave() {
    closeAll();
    transport_.stopListening();
    pending_.clear();
    state_ = 0;
    // With lost_ set, every later report and poll() returns at once, so nothing more is reported.
    lost_ = true;
}

bool TLanSession::openTable(TShuffleSource& source, const TNewGame& game) {
    // Only a waiting host with at least one seated joiner and no lost table may open.
    if (role_ != 1 || state_ != 1 || joiners_ < 1 || lost_) return false;
    // The server keeps listening until the game ends: a late comer is answered by a close
    // (connected()), not refused. Connections that never asked for a seat have no place.
    for (TPeer& p : peers_)
        if (!p.closed && p.role == 0) closePeer(p);
    // The record gets the LAN mode, roles and seat names before startGame, whose deal comes back
    // through outgoing() and moves state_ to 3.
    configureRecord();
    memo_.clear();
    startGame(r_, view_, source, game);
    return true;
}

bool TLanSession::chatOpen() const {
    if (lost_ || role_ == 0) return false;
    // The host's chat opens once it has dealt (state 3); a joiner's opens once it is seated and
    // has applied the first deal.
    return role_ == 1 ? state_ == 3 : state_ >= 2 && !waitingFirstDeal_;
}

// --- transport reports --------------------------------------------------------------------

void TLanSession::connected(int peer) {
    if (role_ == 0 || lost_) return;
    if (role_ == 1) {
        // A second report for a known connection is ignored.
        if (findPeer(peer)) return;
        // Id 0 is reserved for a joiner's host connection, so the host never seats it.
        if (state_ != 1 || peer == 0) {
            // The game has begun: the connection gets no seat and is closed unanswered.
            transport_.close(peer);
            return;
        }
        TPeer& p = peers_.emplace_back();
        p.id = peer;
        // Before the first poll now_ is 0, so the stamp is left unset for poll() to fill.
        p.lastHeard = p.lastSent = now_ > 0 ? now_ : kClockUnset;
        return;
    }
    TPeer* h = findPeer(0);
    // The join request goes out once, and only while waiting, only on the host connection.
    if (state_ != 1 || peer != 0 || !h || h->closed || h->joinSent) return;
    h->joinSent = true;
    h->lastHeard = h->lastSent = now_ > 0 ? now_ : kClockUnset;
    sendTo(*h, buildJoinRequest(wireName(config_.localName)));
}

void TLanSession::received(int peer, std::string_view bytes) {
    // lastBytesAt feeds the chat-quiet timeout in poll().
    if (TPeer* p = findPeer(peer)) p->lastBytesAt = now_;
    // Queued instead of handled at once, so a report that arrives during a drain or a hold waits
    // its turn.
    pending_.push_back({TPending::Bytes, peer, std::string(bytes)});
    process();
}

void TLanSession::disconnected(int peer) {
    pending_.push_back({TPending::Disconnect, peer, {}});
    process();
}

void TLanSession::socketError(int peer) {
    pending_.push_back({TPending::Error, peer, {}});
    process();
}

// Reports are handled one at a time and never inside one another: a report that arrives while
// a frame is being applied (a view that runs events during a pause) waits its turn.
void TLanSession::release() {
    // The guard keeps an unmatched release from driving holds_ below zero; the drain then applies
    // what queued up during the hold.
    if (holds_ > 0) --holds_;
    process();
}

void TLanSession::process() {
    // A report made during a drain only queues, and the running loop picks it up before it ends.
    if (busy_ || holds_ > 0) return;
    busy_ = true;
    while (!pending_.empty()) {
        TPending e = std::move(pending_.front());
        pending_.pop_front();
        switch (e.kind) {
        case TPending::Bytes:
            handleBytes(e.peer, e.bytes);
            break;
        case TPending::Quiet:
            handleQuiet(e.peer);
            break;
        case TPending::Disconnect:
        case TPending::Error:
            handleDisconnect(e.peer, e.kind == TPending::Error);
            break;
        }
    }
    checkGameFinished();
    pruneStrangers();
    busy_ = false;
}

void TLanSession::poll(std::int64_t nowMs) {
    now_ = nowMs;
    // The clock advances even when the rest is skipped, so reports applied after a hold see the
    // current time.
    if (busy_ || holds_ > 0 || lost_ || role_ == 0) return;
    busy_ = true;
    for (TPeer& p : peers_) {
        if (p.closed) continue;
        // A peer heard since the last poll counts as heard at this poll's time, because
        // handleBytes sets only the flag.
        if (p.lastHeard == kClockUnset || p.heard) p.lastHeard = now_;
        if (p.lastSent == kClockUnset) p.lastSent = now_;
        p.heard = false;
        // On the host a connection is seated once it has a role; a joiner's one peer counts as
        // seated after the seat reply.
        const bool seated = role_ == 1 ? p.role != 0 : state_ >= 2;
        if (!seated) {
            // Only the host times out connections that never asked for a seat.
            if (role_ == 1 && now_ - p.lastHeard > config_.joinWaitMs) {
                events_.log("closing a connection that asked for no seat");
                closePeer(p);
            }
            continue;
        }
        // Only peers that have pulsed are timed out; for example, with silenceMs 15000 and
        // lastHeard 1000, the peer is lost at any poll after 16000.
        if (p.pulses && now_ - p.lastHeard > config_.silenceMs) {
            events_.log("peer of role " + std::to_string(role_ == 1 ? p.role : 1) + " fell silent");
            closePeer(p);
            // Silence after the game is over closes the connection without losing the table.
            if (!r_.gameOver) lose(TLanLoss::Silent);
            // lose() has closed every connection, so the remaining peers are skipped.
            if (lost_) break;
            continue;
        }
        // A pulse goes out when nothing was sent for pulseMs; sendTo restamps lastSent, so the
        // next pulse is due pulseMs later.
        if (now_ - p.lastSent >= config_.pulseMs) sendTo(p, buildStep(TFrameKind::Pulse, role_));
    }
    if (!lost_) {
        // A peer with a partial frame buffered and no bytes for chatQuietMs gets a Quiet event,
        // which ends its open chat line.
        for (const TPeer& p : peers_)
            if (!p.closed && p.reader.buffered() > 0 && now_ - p.lastBytesAt >= config_.chatQuietMs)
                pending_.push_back({TPending::Quiet, p.id, {}});
    }
    busy_ = false;
    // busy_ is cleared first so that process() can run the Quiet events just queued.
    process();
}

void TLanSession::handleBytes(int peer, std::string_view bytes) {
    TPeer* p = findPeer(peer);
    if (!p || p->closed || lost_) return;
    p->heard = true;
    // On overflow the drop is only logged and these bytes are ignored; the connection stays open.
    if (!p->reader.append(bytes)) {
        drop(*p, "receive buffer overflow", bytes.substr(0, 40));
        return;
    }
    readFrames(*p, false);
}

// The connection said nothing more for a while: a chat line without an end is complete.
void TLanSession::handleQuiet(int peer) {
    TPeer* p = findPeer(peer);
    if (!p || p->closed || lost_) return;
    readFrames(*p, true);
}

void TLanSession::readFrames(TPeer& p, bool quiet) {
    // Frames are read until the reader needs more bytes, or until a frame closes the peer or loses
    // the table; a dropped frame is logged and reading goes on past it.
    while (!p.closed && !lost_) {
        const TTake take = p.reader.next(quiet);
        if (take.status == TTakeStatus::Incomplete) break;
        if (take.status == TTakeStatus::Dropped) {
            drop(p, take.reason, take.raw);
            continue;
        }
        handleFrame(p, take);
    }
}

// The host forgets connections that closed without ever being seated: strangers, refused joins
// and late comers would otherwise pile up for as long as the program runs.
void TLanSession::pruneStrangers() {
    if (role_ != 1) return;
    // Runs only from process() after the queue is empty, so no TPeer reference is held when the
    // deque shrinks.
    std::erase_if(peers_, [](const TPeer& p) { return p.closed && p.role == 0; });
}

void TLanSession::handleDisconnect(int peer, bool /*error*/) {
    TPeer* p = findPeer(peer);
    // A disconnect for a connection the session already closed itself is ignored here.
    if (role_ == 0 || lost_ || !p || p->closed) return;
    p->closed = true;
    transport_.close(peer);
    if (role_ == 1) {
        if (p->role == 0) return; // never seated: nobody notices
        if (!r_.gameOver) lose(TLanLoss::JoinerLeft);
        return;
    }
    if (state_ == 1) {
        // Refused, unreachable, or closed before a seat was given.
        noGame_ = true;
        events_.noGame();
        return;
    }
    // Once the game is over, the host leaving costs nothing.
    if (!r_.gameOver) lose(TLanLoss::HostLeft);
}

void TLanSession::lose(TLanLoss why) {
    // The loss is reported once; a second call returns at once.
    if (lost_) return;
    lost_ = true;
    r_.gameRunning = false;
    view_.playCue("WWrongs", false);
    // The joiners still connected learn that the table is gone.
    if (role_ == 1) sendToJoiners(buildAbort(), 0);
    events_.tableLost(why);
    closeAll();
    transport_.stopListening();
    state_ = 0;
}

void TLanSession::checkGameFinished() {
    // Reported once per table; state 2 or more means a seated joiner or a host that has dealt.
    if (role_ != 0 && !lost_ && r_.gameOver && !finishedReported_ && (state_ >= 2)) {
        finishedReported_ = true;
        // The game is over: nobody may join it any more.
        if (role_ == 1) transport_.stopListening();
        events_.gameFinished();
    }
}

// --- frames -------------------------------------------------------------------------------

void TLanSession::handleFrame(TPeer& p, const TTake& take) {
    if (role_ == 1) {
        hostFrame(p, take);
    } else {
        joinerFrame(p, take);
    }
}

void TLanSession::hostFrame(TPeer& p, const TTake& take) {
    const TFrame& f = take.frame;
    if (f.kind == TFrameKind::JoinRequest) {
        // A seated joiner that repeats its join request is only logged.
        if (p.role != 0) return drop(p, "join request from a seated joiner", take.raw);
        if (state_ != 1) {
            drop(p, "join request after the game began", take.raw);
            return closePeer(p);
        }
        // Three joiners fill the three seats beside the host.
        if (joiners_ >= 3) {
            drop(p, "join request with three joiners seated", take.raw);
            return closePeer(p);
        }
        return seatJoiner(p, f);
    }
    if (p.role == 0) return drop(p, "frame from a connection without a seat", take.raw);

    // A joiner's frame goes on to the other joiners once, with the origin the host knows, and
    // only when it fits the table; then the host applies it.
    std::string relayed = take.raw;
    // The last byte of a step frame names its sender, and the host writes the role it assigned
    // there, whatever the joiner sent.
    if (relayed.size() == kStepLength) relayed.back() = static_cast<char>('0' + p.role);
    // remote_ receives the relay and decides whether to call it.
    auto relay = [&] { sendToJoiners(relayed, p.role); };

    bool ok = true;
    switch (f.kind) {
    case TFrameKind::Pulse:
        // From now on this peer's silence loses the table.
        p.pulses = true;
        return;
    case TFrameKind::Chat:
        if (!chatOpen()) return drop(p, "chat line before the table opened", take.raw);
        // The chat line is rebuilt with the sender's known role for the other joiners; the sender
        // already shows its own line.
        sendToJoiners(buildChat(p.role, f.text), p.role);
        applyChat(p.role, f.text);
        return;
    case TFrameKind::VantorGift:
        ok = remote_.applyVantorGift(f.slot1, f.slot2, p.role, relay);
        break;
    case TFrameKind::ViceGift:
        ok = remote_.applyViceGift(f.slot1, p.role, relay);
        break;
    case TFrameKind::Play:
        ok = remote_.applyPlay(f, p.role, relay);
        break;
    default:
        return drop(p, "frame that only a host sends", take.raw);
    }
    if (!ok) drop(p, "frame that does not fit the table", take.raw);
}

void TLanSession::joinerFrame(TPeer& p, const TTake& take) {
    const TFrame& f = take.frame;
    auto noRelay = [] {};
    bool ok = true;
    switch (f.kind) {
    case TFrameKind::Pulse:
        p.pulses = true;
        return;
    case TFrameKind::SeatReply:
        if (state_ != 1) return drop(p, "second seat reply", take.raw);
        // Roles are given in seating order, so role_ - 1 joiners are seated, this one included;
        // for example, role 3 means two joiners.
        role_ = f.role;
        joiners_ = role_ - 1;
        state_ = 2;
        noGame_ = false;
        storeWireNames(f.names);
        configureRecord();
        events_.seated(role_);
        return;
    case TFrameKind::SecondSeated:
    case TFrameKind::ThirdSeated: {
        const int j = f.kind == TFrameKind::SecondSeated ? 2 : 3;
        // Only a later joiner's update is accepted, and only before the first deal. For example,
        // role 2 (joiners_ 1) accepts SecondSeated and then ThirdSeated, while a repeated
        // SecondSeated fails j <= joiners_.
        if (state_ < 2 || !waitingFirstDeal_ || role_ > j || j <= joiners_)
            return drop(p, "seat message that does not fit this copy", take.raw);
        joiners_ = j;
        storeWireNames(f.names);
        configureRecord();
        events_.namesChanged();
        return;
    }
    case TFrameKind::Deal:
        if (state_ < 2) return drop(p, "deal before a seat was given", take.raw);
        ok = applyDeal(f.deal);
        break;
    case TFrameKind::Chat:
        if (state_ < 2) return drop(p, "chat line before a seat was given", take.raw);
        applyChat(f.role, f.text);
        return;
    case TFrameKind::Abort:
        // An abort after the game is over only closes the connection.
        if (r_.gameOver) {
            closePeer(p);
            return;
        }
        lose(TLanLoss::Aborted);
        return;
    case TFrameKind::Begin:
        // Steps that arrive before the first deal do not fit the table.
        ok = !waitingFirstDeal_ && remote_.applyBegin();
        break;
    case TFrameKind::Exchange1:
    case TFrameKind::Exchange3:
    case TFrameKind::Exchange4:
        ok = !waitingFirstDeal_ && remote_.applyExchange(f.kind);
        break;
    case TFrameKind::VantorGift:
        ok = !waitingFirstDeal_ && remote_.applyVantorGift(f.slot1, f.slot2, f.role, noRelay);
        break;
    case TFrameKind::ViceGift:
        ok = !waitingFirstDeal_ && remote_.applyViceGift(f.slot1, f.role, noRelay);
        break;
    case TFrameKind::Play:
        ok = !waitingFirstDeal_ && remote_.applyPlay(f, f.role, noRelay);
        break;
    case TFrameKind::JoinRequest:
        return drop(p, "join request sent to a joiner", take.raw);
    }
    if (!ok) drop(p, "frame that does not fit the table", take.raw);
}

void TLanSession::seatJoiner(TPeer& p, const TFrame& f) {
    // Roles 2..4 follow seating order.
    ++joiners_;
    p.role = joiners_ + 1;
    // The joiner's name replaces a computer seat's name at the host seat of its role.
    names_[static_cast<std::size_t>(hostSeatOfRole(p.role))] = f.name;
    std::array<std::string, 4> wire;
    for (std::size_t k = 0; k < 4; ++k)
        wire[k] = names_[static_cast<std::size_t>(kWireSeatOrder[k])];
    sendTo(p, buildSeatReply(p.role, wire));
    // Earlier joiners learn the new count; the new joiner already has it from its seat reply.
    for (TPeer& other : peers_)
        if (!other.closed && other.role >= 2 && other.role < p.role)
            sendTo(other, buildSeatUpdate(joiners_, wire));
    for (int h = 1; h <= kSeats; ++h)
        r_.seatName[static_cast<std::size_t>(h)] =
            std::string(trimRight(shownText(names_[static_cast<std::size_t>(h)])));
    events_.joinerSeated(joiners_);
}

void TLanSession::storeWireNames(const std::array<std::string, 4>& wire) {
    for (std::size_t k = 0; k < 4; ++k)
        names_[static_cast<std::size_t>(kWireSeatOrder[k])] = wire[k];
}

void TLanSession::configureRecord() {
    r_.mode = TTableMode::Lan;
    r_.localRole = role_;
    r_.joiners = joiners_;
    configureSeats(r_);
    // Each name, kept by host seat, is shown at the local seat that the host seat maps to for this
    // copy's role.
    for (int h = 1; h <= kSeats; ++h)
        r_.seatName[static_cast<std::size_t>(localSeatOfHostSeat(role_, h))] =
            std::string(trimRight(shownText(names_[static_cast<std::size_t>(h)])));
}

// --- applying -----------------------------------------------------------------------------

bool TLanSession::applyDeal(const TDealData& d) {
    const bool first = waitingFirstDeal_;
    // A deal after the first one fits only while the game is running and not over, and the round
    // is over.
    if (!first && !(r_.gameRunning && !r_.gameOver && r_.turn == tsRoundOver)) return false;
    r_.deckCode = d.code;
    r_.deckValue = d.value;
    r_.RoundsPerGame = d.roundsPerGame;
    r_.NoJokers = d.noJokers;
    r_.QuickGame = d.quickGame;
    remote_.newRound();
    if (first) {
        // The first deal opens this copy's table: it is the game's first round.
        waitingFirstDeal_ = false;
        configureRecord();
        memo_.clear();
        // The record already holds the host's deck code, value and options, which startGame uses
        // together with noShuffle_.
        startGame(r_, view_, noShuffle_, newGame_);
        events_.tableOpened();
        events_.chatChanged();
    } else {
        // Later rounds are dealt from the same received deck data.
        dealNextRound(r_, view_, noShuffle_, true);
    }
    return true;
}

void TLanSession::applyChat(int role, std::string_view text) {
    view_.playCue("WToMenK", false);
    memo_.add(role, shownText(text), width_);
    events_.chatChanged();
}

// --- sending ------------------------------------------------------------------------------

void TLanSession::outgoing(TOutgoing what, const TCardCode* cards, int count) {
    if (role_ == 0 || lost_) return;
    const bool isHost = role_ == 1;
    // Only the copy that paces the table sends its steps, and only the one that shuffles deals.
    const TTableDuties duties = tableDuties(r_);
    auto toTable = [&](const std::string& frame) {
        if (isHost) {
            // No joiner has role 1, so excepting role 1 sends to every seated joiner.
            sendToJoiners(frame, 1);
        } else if (TPeer* h = findPeer(0); h && !h->closed) {
            sendTo(*h, frame);
        }
    };
    switch (what) {
    case TOutgoing::Deal:
        if (!duties.shuffles) return;
        // Dealing moves the host to state 3, which opens its chat.
        state_ = 3;
        remote_.newRound();
        sendToJoiners(buildDeal(r_), 0);
        return;
    case TOutgoing::Begin:
        if (duties.paces) sendToJoiners(buildStep(TFrameKind::Begin, 1), 1);
        return;
    case TOutgoing::Exchange1:
        if (!duties.paces) return;
        remote_.vantorStepRun = true;
        sendToJoiners(buildStep(TFrameKind::Exchange1, 1), 1);
        return;
    case TOutgoing::Exchange3:
        if (duties.paces) sendToJoiners(buildStep(TFrameKind::Exchange3, 1), 1);
        return;
    case TOutgoing::Exchange4:
        if (!duties.paces) return;
        remote_.viceStepRun = true;
        sendToJoiners(buildStep(TFrameKind::Exchange4, 1), 1);
        return;
    case TOutgoing::Exchange2:
    case TOutgoing::Exchange5:
    case TOutgoing::Play: {
        std::string_view problem;
        // An empty frame means ownCardsFrame refused the cards; its reason is logged and nothing
        // is sent.
        const std::string frame = ownCardsFrame(r_, what, cards, count, role_, &problem);
        if (frame.empty()) return events_.log(problem);
        toTable(frame);
        return;
    }
    // Next produces no frame.
    case TOutgoing::Next:
        return;
    }
}

bool TLanSession::sendChat(std::string_view utf8) {
    if (!chatOpen()) return false;
    const std::string wire = chatWireText(utf8ToCp1251(utf8));
    // A line that is blank after trimming is not sent.
    if (trim(wire).empty()) return false;
    if (role_ == 1) {
        sendToJoiners(buildChat(1, wire), 1);
    } else if (TPeer* h = findPeer(0); h && !h->closed) {
        sendTo(*h, buildChat(role_, wire));
    }
    // The sender adds its own line, because hostFrame relays a chat line to everyone but its
    // sender.
    memo_.add(role_, shownText(wire), width_);
    events_.chatChanged();
    return true;
}

bool TLanSession::secretTyped(std::string_view character) {
    if (!secret_.type(character)) return false;
    // Seats 1..3 are redrawn so the change shows at once.
    for (int s = 1; s <= 3; ++s) view_.drawHand(s);
    return true;
}

// --- connections --------------------------------------------------------------------------

TLanSession::TPeer* TLanSession::findPeer(int id) {
    // Closed peers are returned too, so every caller checks closed itself.
    for (TPeer& p : peers_)
        if (p.id == id) return &p;
    return nullptr;
}

void TLanSession::sendTo(TPeer& p, std::string_view bytes) {
    if (p.closed) return;
    // Stamping lastSent here delays the next pulse on this connection.
    p.lastSent = now_;
    transport_.send(p.id, bytes);
}

void TLanSession::sendToJoiners(std::string_view bytes, int exceptRole) {
    for (TPeer& p : peers_)
        if (!p.closed && p.role >= 2 && p.role != exceptRole) sendTo(p, bytes);
}

void TLanSession::closePeer(TPeer& p) {
    // Closing twice does nothing, so closeAll can follow closePeer safely.
    if (p.closed) return;
    p.closed = true;
    transport_.close(p.id);
}

void TLanSession::closeAll() {
    for (TPeer& p : peers_) closePeer(p);
}

void TLanSession::drop(const TPeer& p, std::string_view why, std::string_view raw) {
    // drop only logs the frame; it never closes the connection.
    const std::string from =
        role_ == 1 ? (p.role ? "role " + std::to_string(p.role) : "an unseated connection")
                   : std::string("the host");
    events_.log("dropped from " + from + ": " + std::string(why) + " [" + describeBytes(raw) + "]");
}

} // namespace vantor::lan
