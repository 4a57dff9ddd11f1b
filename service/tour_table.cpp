/*
 * Runs one tournament table for a host. It takes connections, matches each to the seat its holder
 * took, and once all four seats are connected plays a TTourGame, relaying each accepted frame to
 * the other seats. Incoming bytes go through received, then handleFrame, then handleStep for
 * steps, where the game judges them before they are relayed. The clock is restarted after each
 * deal and step and records which seat owes the next step; poll ends the game when that seat
 * misses the deadline. endGame tells the seats how the game ended, closes every connection and
 * reports the outcome and points to the host.
 */
#include "service/tour_table.h"

#include <algorithm>
#include <vector>

namespace vantor::service {
namespace {

// These are the frame texts as lan::tourFrameText returns them.
constexpr std::string_view kConnect = "connect";
constexpr std::string_view kLeave = "disA";
constexpr std::string_view kTimeOut = "TOut";
constexpr std::string_view kNextRound = "bnext";

char seatDigit(int seat) {
    return static_cast<char>('0' + seat);
}

// A frame with the sender's seat written where the receivers look for it.
std::string stamped(std::string frame, int seat) {
    // Only a frame of full tournament length gets the seat digit in its last byte; any other frame
    // passes through unchanged.
    if (frame.size() == lan::kTourFrameLength) frame.back() = seatDigit(seat);
    return frame;
}

} // namespace

bool isLoopbackAddress(std::string_view address) {
    // Matches IPv4 127.x, IPv6 ::1, and the IPv4-mapped form of 127.x.
    return address.starts_with("127.") || address == "::1" || address.starts_with("::ffff:127.");
}

TTourTable::TTourTable(TTourTableConfig config, TTourTableHost& host, TShuffleSource& shuffle)
    : config_(config), host_(host), shuffle_(shuffle) {}

int TTourTable::seatsConnected() const {
    return static_cast<int>(
        std::count_if(peers_.begin(), peers_.end(), [](const TPeer& p) { return p.seat != 0; }));
}

TTourTable::TPeer* TTourTable::findPeer(int id) {
    for (TPeer& p : peers_)
        if (p.id == id) return &p;
    return nullptr;
}

TTourTable::TPeer* TTourTable::peerOfSeat(int seat) {
    for (TPeer& p : peers_)
        if (p.seat == seat) return &p;
    return nullptr;
}

void TTourTable::forget(int id) {
    // Removes the peer from the list only; the host is not asked to close anything.
    std::erase_if(peers_, [id](const TPeer& p) { return p.id == id; });
}

void TTourTable::closePeer(int id) {
    forget(id);
    host_.close(id);
}

// Only logs; the connection stays open unless the caller closes it.
void TTourTable::drop(const TPeer& p, std::string_view why, std::string_view raw) {
    const std::string from = p.seat ? "seat " + std::to_string(p.seat) : "an unmatched connection";
    host_.log("table " + std::to_string(config_.table) + ": dropped from " + from + ": " +
              std::string(why) + " [" + lan::describeBytes(raw) + "]");
}

// --- connections ----------------------------------------------------------------------------

void TTourTable::connected(int connection, std::string address, std::int64_t nowMs) {
    now_ = nowMs;
    const auto waiting = static_cast<std::size_t>(
        std::count_if(peers_.begin(), peers_.end(), [](const TPeer& p) { return p.seat == 0; }));
    // A connection is refused while a game is on, when unmatched connections already reach
    // maxWaiting, or when its id is already listed.
    if (playing() || waiting >= config_.maxWaiting || findPeer(connection)) {
        host_.log("table " + std::to_string(config_.table) + ": connection refused, " +
                  (playing() ? "a game is on" : "too many waiting"));
        host_.close(connection);
        return;
    }
    TPeer& p = peers_.emplace_back();
    p.id = connection;
    p.address = std::move(address);
    // The peer has seat 0 until a connect frame matches it to a seat; since starts the wait that
    // poll checks.
    p.since = nowMs;
}

void TTourTable::received(int connection, std::string_view bytes, std::int64_t nowMs) {
    now_ = nowMs;
    TPeer* p = findPeer(connection);
    if (!p) return;
    // When the reader refuses the bytes, only the first 50 go to the log and the connection is
    // kept.
    if (!p->reader.append(bytes)) {
        drop(*p, "more bytes than any message", bytes.substr(0, 50));
        return;
    }
    // A frame may end the game and close every connection; the peer is looked up again.
    while ((p = findPeer(connection)) != nullptr) {
        std::optional<std::string> frame = p->reader.next();
        if (!frame) break;
        handleFrame(*p, *frame);
    }
}

void TTourTable::disconnected(int connection, std::int64_t nowMs) {
    now_ = nowMs;
    const TPeer* p = findPeer(connection);
    if (!p) return;
    const int seat = p->seat;
    // The connection is already gone, so it is only forgotten. Losing a seated player ends a
    // running game; an unmatched or pre-game peer simply frees its place.
    forget(connection);
    if (playing() && seat != 0) endGame(TTourEnd::Left, seat);
}

void TTourTable::poll(std::int64_t nowMs) {
    now_ = nowMs;
    // Late ids are gathered first because closePeer erases from peers_, the list this loop walks.
    std::vector<int> late;
    for (const TPeer& p : peers_)
        if (p.seat == 0 && nowMs - p.since > config_.connectWaitMs) late.push_back(p.id);
    for (int id : late) {
        host_.log("table " + std::to_string(config_.table) +
                  ": closing a connection that never "
                  "said connect");
        closePeer(id);
    }
    // The seat blamed is the one captured at the last clock restart; a duty with seat 0 never
    // times out.
    if (playing() && nowMs >= deadline_ && clockDuty_.seat != 0)
        endGame(TTourEnd::TimedOut, clockDuty_.seat);
}

// --- frames ---------------------------------------------------------------------------------

void TTourTable::handleFrame(TPeer& p, const std::string& frame) {
    // An unmatched connection may only send connect.
    if (p.seat == 0) return handleConnect(p, frame);
    const std::string_view text = lan::tourFrameText(frame);
    const int seat = p.seat;
    if (text == kConnect) return drop(p, "second connect", frame);
    if (text == kLeave) {
        if (!playing()) {
            // The player left the seat before the game: its copy frees the seat itself.
            closePeer(p.id);
            return;
        }
        return endGame(TTourEnd::Left, seat);
    }
    // Frames starting with 's' go to the other seated players at any time, even before the deal,
    // stamped with the sender's seat and never judged by the game.
    if (frame[0] == 's') {
        sendToSeats(stamped(frame, seat), seat);
        return;
    }
    if (!playing()) return drop(p, "step before the deal", frame);
    if (text == kTimeOut) return endGame(TTourEnd::TimedOut, seat);
    if (text == kNextRound) {
        // Only tournament seat 1 may ask for the next deal, and only while the game waits for one;
        // any other request is only logged.
        if (game_->duty().step != TTourStep::NextRound || seat != 1)
            return drop(p, "next round asked out of turn", frame);
        return dealRound();
    }
    if (frame[0] == 'h') return handleStep(p, frame);
    drop(p, "unknown message", frame);
}

void TTourTable::handleConnect(TPeer& p, const std::string& frame) {
    if (lan::tourFrameText(frame) != kConnect) {
        drop(p, "first message is not connect", frame);
        return closePeer(p.id);
    }
    const bool local = isLoopbackAddress(p.address);
    std::vector<int> candidates;
    std::array<TTourSeatHolder, kSeats + 1> holders{};
    for (int s = 1; s <= kSeats; ++s) {
        if (peerOfSeat(s)) continue;
        const auto holder = host_.seatHolder(config_.table, s);
        if (!holder || holder->nick.empty()) continue;
        // Players on this machine share one address, so their seat digit tells them apart;
        // anyone else must come from the address that took the seat.
        if (!local && holder->address != p.address) continue;
        holders[static_cast<std::size_t>(s)] = *holder;
        candidates.push_back(s);
    }
    // A named seat among the candidates is taken as is. A remote connection with exactly one
    // candidate gets that seat whatever it names, but a local one must name its seat; for example,
    // a remote address that holds only seat 3 and names seat 0 still gets seat 3.
    const int named = lan::tourFrameSeat(frame);
    int seat = 0;
    if (std::find(candidates.begin(), candidates.end(), named) != candidates.end()) {
        seat = named;
    } else if (!local && candidates.size() == 1) {
        seat = candidates.front();
    }
    if (seat == 0) {
        drop(p, "connect for no seat taken from there", frame);
        return closePeer(p.id);
    }
    p.seat = seat;
    p.nick = holders[static_cast<std::size_t>(seat)].nick;
    host_.log("table " + std::to_string(config_.table) + ": seat " + std::to_string(seat) + " (" +
              p.nick + ") connected");
    // The fourth seat to connect starts the game.
    if (seatsConnected() == kSeats) startGame();
}

void TTourTable::handleStep(TPeer& p, const std::string& frame) {
    // The step is the first kStepLength bytes and must parse as exactly one frame of that length;
    // every byte after it, except the last, must be '#'.
    const lan::TTake take = lan::takeFrame(std::string_view(frame).substr(0, lan::kStepLength));
    const bool padded = std::all_of(frame.begin() + lan::kStepLength, frame.end() - 1,
                                    [](char c) { return c == '#'; });
    if (take.status != lan::TTakeStatus::Frame || take.length != lan::kStepLength || !padded)
        return drop(p, "malformed step", frame);
    std::string why;
    const int seat = p.seat;
    // A refused step is logged with the game's reason and is not relayed.
    if (!game_->apply(seat, take.frame, &why)) return drop(p, why, frame);
    std::string relayed = stamped(frame, seat);
    // The seat digit goes into the step's own last byte as well as into the frame's last byte.
    relayed[lan::kStepLength - 1] = seatDigit(seat);
    sendToSeats(relayed, seat);
    // A step that ends the game ends it as Finished, with no seat to blame.
    if (game_->over()) return endGame(TTourEnd::Finished, 0);
    restartClock();
}

void TTourTable::sendToSeats(std::string_view bytes, int exceptSeat) {
    for (const TPeer& p : peers_)
        if (p.seat != 0 && p.seat != exceptSeat) host_.send(p.id, bytes);
}

// --- the game -------------------------------------------------------------------------------

void TTourTable::startGame() {
    // The seats may have changed hands since their players connected.
    for (int s = 1; s <= kSeats; ++s) {
        // Each seat is checked again against its holder; if a seat changed hands, its peer is
        // closed and the game does not start, which frees that seat for a new connect.
        TPeer* p = peerOfSeat(s);
        const auto holder = host_.seatHolder(config_.table, s);
        if (!p) return;
        if (!holder || holder->nick != p->nick) {
            host_.log("table " + std::to_string(config_.table) + ": seat " + std::to_string(s) +
                      " changed hands before the deal");
            closePeer(p->id);
            return;
        }
        nicks_[static_cast<std::size_t>(s)] = p->nick;
    }
    // Connections still waiting for a seat have none left.
    std::vector<int> strangers;
    for (const TPeer& p : peers_)
        if (p.seat == 0) strangers.push_back(p.id);
    for (int id : strangers) closePeer(id);
    game_ = std::make_unique<TTourGame>(tourTableOptions(config_.table));
    host_.log("table " + std::to_string(config_.table) + ": the game begins");
    dealRound();
}

void TTourTable::dealRound() {
    const auto deal = game_->deal(shuffle_);
    // There is no deal frame when the game is not waiting for one.
    if (!deal) return;
    sendToSeats(*deal, 0);
    restartClock();
}

void TTourTable::restartClock() {
    clockDuty_ = game_->duty();
    // The deadline allows the move time plus a grace period; with now_ 1000, moveMs 30000 and
    // graceMs 5000, the seat must act before 36000.
    deadline_ = now_ + config_.moveMs + config_.graceMs;
}

void TTourTable::endGame(TTourEnd end, int seat) {
    switch (end) {
    case TTourEnd::Finished:
        sendToSeats(lan::buildTourFrame("e", 0), 0);
        break;
    case TTourEnd::Left:
        // The seat that left or timed out is left out of the end frame; for Left, its digit is
        // also in the frame text.
        sendToSeats(lan::buildTourFrame(std::string("abort") + seatDigit(seat), seat), seat);
        break;
    case TTourEnd::TimedOut:
        sendToSeats(lan::buildTourFrame("T", seat), seat);
        break;
    }
    // The outcome is filled before reset, which clears the game and the nicks it reads.
    TTourOutcome outcome;
    outcome.table = config_.table;
    outcome.end = end;
    outcome.seat = seat;
    outcome.nick = nicks_;
    // Points are all zero when no game was created.
    outcome.points = game_ ? game_->points() : std::array<int, kSeats + 1>{};
    host_.log("table " + std::to_string(config_.table) + ": the game is over");
    reset();
    // The host is told only after reset, so every connection is already closed.
    host_.gameEnded(outcome);
}

void TTourTable::reset() {
    std::vector<int> ids;
    for (const TPeer& p : peers_) ids.push_back(p.id);
    // peers_ is emptied before the closes, so a disconnect reported for one of these ids finds no
    // peer and cannot end the game a second time.
    peers_.clear();
    for (int id : ids) host_.close(id);
    game_.reset();
    nicks_ = {};
    clockDuty_ = {};
}

} // namespace vantor::service
