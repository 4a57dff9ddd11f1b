#pragma once
// One table of the tournament server: the four connections of the players who took its seats,
// the game they play (TTourGame), what is forwarded to whom, and the clocks.
//
// Every message is 50 bytes (lan/tour_frame.h). A player's copy first says "connect" with its
// seat digit in byte 50; the table matches it to a seat taken through the web requests. Once
// all four seats are connected the table deals, and from then on it forwards every step that
// its own copy of the game accepts to the other three players, exactly once, and every chat
// line with the sender's digit; a step it refuses is logged and goes nowhere. A step that is
// not made in time, a departure or the last round end the game: "T", "a" or "e" go out, the
// connections close, the result is handed on, and the table waits for new players.
//
// Driven from one thread by the network side: connections, bytes, disconnects, and poll()
// with a monotonic clock in milliseconds. Nothing here blocks.

#include "engine/deal.h"
#include "lan/tour_frame.h"
#include "service/tour_game.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::service {

// Who took a seat through the web requests: an empty nick for a free seat.
struct TTourSeatHolder {
    std::string nick;
    std::string address; // as the service saw it at the seat write
};

enum class TTourEnd {
    Finished, // "e": the last round was scored
    Left,     // "a": a player left or lost the connection
    TimedOut, // "T": a player's time ran out
};

struct TTourOutcome {
    int table = 0;
    TTourEnd end = TTourEnd::Finished;
    int seat = 0; // the seat that left or ran out of time
    std::array<std::string, kSeats + 1> nick{};
    std::array<int, kSeats + 1> points{}; // place points by seat
};

// What the table asks of the network side and the store.
class TTourTableHost {
public:
    virtual ~TTourTableHost() = default;
    virtual void send(int connection, std::string_view bytes) = 0;
    // Closes a connection once what was sent has gone out; no disconnect report follows.
    virtual void close(int connection) = 0;
    // The seat's holder as the store has it now; nothing when the store cannot say.
    virtual std::optional<TTourSeatHolder> seatHolder(int table, int seat) = 0;
    // The game ended: record the result and free the table's seats.
    virtual void gameEnded(const TTourOutcome& outcome) = 0;
    virtual void log(std::string_view /*line*/) {}
};

struct TTourTableConfig {
    int table = 1;
    std::int64_t moveMs = 26000; // a seat's time for each step
    // The player's copy counts the same seconds and says "TOut" itself; the server's clock
    // waits this much longer, so a message on its way is not overtaken.
    std::int64_t graceMs = 2000;
    std::int64_t connectWaitMs = 10000; // a connection must say "connect" within this
    std::size_t maxWaiting = 8;         // connections not yet matched to a seat
};

class TTourTable {
public:
    TTourTable(TTourTableConfig config, TTourTableHost& host, TShuffleSource& shuffle);

    void connected(int connection, std::string address, std::int64_t nowMs);
    void received(int connection, std::string_view bytes, std::int64_t nowMs);
    void disconnected(int connection, std::int64_t nowMs);
    // Connect deadlines and the move clock.
    void poll(std::int64_t nowMs);

    bool playing() const { return game_ != nullptr; }
    // Seats whose player is connected.
    int seatsConnected() const;
    std::size_t connections() const { return peers_.size(); }
    const TTourGame* game() const { return game_.get(); }

private:
    struct TPeer {
        int id = 0;
        std::string address;
        int seat = 0; // 0 until "connect" matched it
        std::string nick;
        std::int64_t since = 0;
        lan::TTourFrameReader reader{lan::TTourFrameReader::TEnd::Server};
    };

    TPeer* findPeer(int id);
    TPeer* peerOfSeat(int seat);
    void forget(int id);
    void closePeer(int id);
    void drop(const TPeer& p, std::string_view why, std::string_view raw);
    void handleFrame(TPeer& p, const std::string& frame);
    void handleConnect(TPeer& p, const std::string& frame);
    void handleStep(TPeer& p, const std::string& frame);
    void sendToSeats(std::string_view bytes, int exceptSeat);
    void startGame();
    void dealRound();
    void restartClock();
    void endGame(TTourEnd end, int seat);
    void reset();

    TTourTableConfig config_;
    TTourTableHost& host_;
    TShuffleSource& shuffle_;
    std::deque<TPeer> peers_;
    std::unique_ptr<TTourGame> game_;
    std::array<std::string, kSeats + 1> nicks_{};
    std::int64_t now_ = 0;
    std::int64_t deadline_ = 0;
    TTourDuty clockDuty_;
};

// Whether an address is this machine's own (127.x.x.x, ::1, or IPv4-mapped 127.x.x.x).
bool isLoopbackAddress(std::string_view address);

} // namespace vantor::service
