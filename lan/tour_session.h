#pragma once
// One player's side of a tournament table: the connection to the tournament server, the deal and
// the moves it forwards, the chat, the move clock and the ways a game ends.
//
// The tournament seat (1..4) stands for the LAN role: it decides how the deal is distributed and
// which local seat each player sits at. The player of tournament seat 1 paces the rounds as a
// LAN host does; the server deals. Like the LAN session this is driven from outside on one
// thread: the socket reports connection, bytes and loss, the window's view forwards the engine's
// send hook, and a one-second timer calls secondTick().

#include "engine/flow.h"
#include "engine/record.h"
#include "engine/view.h"
#include "lan/memo.h"
#include "lan/remote_table.h"
#include "lan/tour_frame.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::lan {

constexpr int kTourTables = 10;
constexpr int kMoveSeconds = 26;
// From this many seconds left down to 1 the clock's cue is the urgent one.
constexpr int kUrgentSeconds = 7;

// The game options of a tournament table: three rounds everywhere; tables 4 and 5 without
// jokers, 6 to 8 quick games, 9 and 10 both.
struct TTourOptions {
    int roundsPerGame = 3;
    bool noJokers = false;
    bool quickGame = false;
};
TTourOptions tourTableOptions(int table);

// The one connection to the tournament server.
class TTourTransport {
public:
    virtual ~TTourTransport() = default;
    virtual void send(std::string_view bytes) = 0;
    // Closes the connection once what was sent has gone out; no loss is reported for it.
    virtual void close() = 0;
};

// How a tournament game ended on this copy.
enum class TTourEnd : std::uint8_t {
    Finished,       // "e": the server ended the game after its last round
    OpponentLeft,   // "a": another player left the table: this player wins
    OpponentTimeUp, // "T": another player's time ran out: this player wins
    TimeUp,         // this player's own time ran out: a loss
    ConnectionLost, // the connection closed in the middle of the game
};

class TTourEvents {
public:
    virtual ~TTourEvents() = default;
    // The first deal came: the names of the four seats are wanted before the table is drawn.
    virtual void firstDeal() {}
    // ... and the table has opened with it.
    virtual void tableOpened() {}
    virtual void chatChanged() {}
    // The move clock shows `seconds` at local `seat`; seat 0: every clock is cleared.
    virtual void clockChanged(int /*seat*/, int /*seconds*/) {}
    // The game ended; `seat` is the local seat of the player who left or ran out of time.
    virtual void gameEnded(TTourEnd, int /*seat*/) {}
    // The connection failed or closed before the game began (the no-game flag is set).
    virtual void noGame() {}
    virtual void log(std::string_view /*line*/) {}
};

class TTourSession {
public:
    TTourSession(TGameRecord& record, TTableView& view, TTourTransport& transport,
                 TTourEvents& events);

    // A seat was taken: phase 1 while the socket connects. `game` is the player's tournament
    // record for the first deal.
    void seatTaken(int table, int seat, const TNewGame& game);
    // Socket reports.
    void connected();
    void received(std::string_view bytes);
    void disconnected();
    void socketError();

    // The player leaves the seat before the game: "disA", the socket closes, phase 0.
    void leaveSeat();
    // Leaving the table ("Exit to menu" or the end of the game): the socket closes, the clock
    // stops and the tournament mode ends.
    void leave();

    // The engine's send hook, forwarded by the window's view.
    void outgoing(TOutgoing what, const TCardCode* cards, int count);
    // A line typed into the chat field (UTF-8); false when empty or the chat is closed.
    bool sendChat(std::string_view utf8);
    const TChatMemo& memo() const { return memo_; }
    void setTextWidth(TTextWidth width) { width_ = std::move(width); }
    bool chatOpen() const;

    // A step was taken at the table: the clock starts again at 26 seconds for whoever acts now.
    void stepTaken();
    // TimerTimer, once a second.
    void secondTick();

    // The window holds the session while it runs an engine operation of its own; bytes that
    // arrive meanwhile are applied when the last hold ends.
    void hold() { ++holds_; }
    void release();

    // The local seat of tournament seat `seat` (1..4), 0 for anything else.
    int localSeatOf(int seat) const;
    // The local seat that acts now (plays, paces or gives), 0 when nobody does.
    int actingSeat() const;

    bool tournamentMode() const { return mode_; }
    int table() const { return table_; }
    int seat() const { return seat_; }
    // 0 none, 1 connecting, 2 connected, 10 the game ended or broke off.
    int phase() const { return phase_; }
    bool noGameFlag() const { return noGame_; }
    void clearNoGameFlag() { noGame_ = false; }
    bool clockRunning() const { return clockRunning_; }
    int clockSeat() const { return clockSeat_; }
    int clockSeconds() const { return clockSeconds_; }

private:
    void send(std::string_view text);
    void process();
    void handleFrame(const std::string& frame);
    bool applyDeal(const std::string& frame);
    void applyStep(const std::string& frame);
    void applyChat(const std::string& frame);
    void opponentGone(TTourEnd why, int tourSeat);
    void endGameHere(TTourEnd why, int seat, int turn);
    void stopClock();
    void restartClock(int seat);

    TGameRecord& r_;
    TTableView& view_;
    TTourTransport& transport_;
    TTourEvents& events_;
    TRemoteTable remote_;
    TTourFrameReader reader_;
    TShuffleSource noShuffle_{0};
    TNewGame newGame_;

    bool mode_ = false;  // from the first deal until the player leaves the table
    bool dealt_ = false; // the first deal came
    bool open_ = false;  // the connection is open (or opening)
    bool timeOutSent_ = false;
    bool nextAsked_ = false; // "bnext" went out for the round that is over
    bool noGame_ = false;
    int table_ = 0;
    int seat_ = 0;
    int phase_ = 0;
    bool clockRunning_ = false;
    int clockSeat_ = 0;
    int clockSeconds_ = 0;

    bool busy_ = false;
    int holds_ = 0;
    bool lostWhileBusy_ = false;
    TChatMemo memo_;
    TTextWidth width_;
};

} // namespace vantor::lan
