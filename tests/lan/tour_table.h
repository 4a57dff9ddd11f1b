/*
 * Each TTourCopy joins one session to a test view, a wire and an event recorder, and the
 * TTourServer owns four of them, indexed by seat 1 to 4. Frames go out through the wire into
 * `sent`. collect reads them, deals or forwards, and appends the replies to each seat's inbox.
 * deliver then feeds each inbox to session.received. A test builds the server, which takes all
 * four seats, then calls connectAll and loops over collect, deliver and tourActOnce until none of
 * them reports movement.
 */
#pragma once
// Four copies of the game at one tournament table and a stand-in for the tournament server in
// memory: it deals when the four have connected and when seat 1 asks for the next round,
// forwards moves and chat lines to the other three and reports a player's time-out. Bytes reach
// each copy in pieces of a chosen size, or are held back to arrive in one read.

#include "engine/computer.h"
#include "engine/deal.h"
#include "engine/exchange.h"
#include "engine/flow.h"
#include "engine/input.h"
#include "lan/codec.h"
#include "lan/tour_session.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vantor::lan::test {

// Keeps button states in `enabled` by button number; tourActOnce reads entry 7. Outgoing moves and
// move-clock restarts reach the session only once `session` is set; while it is null they are
// dropped.
class TTourTestView : public TSilentView {
public:
    TTourSession* session = nullptr;
    bool enabled[9] = {};
    std::vector<std::string> cueNames;

    void setButton(int which, TButtonCaption, bool on) override { enabled[which] = on; }
    void enableButton(int which, bool on) override { enabled[which] = on; }
    void send(TOutgoing what, const TCardCode* cards, int count) override {
        if (session) session->outgoing(what, cards, count);
    }
    void restartMoveClock(int) override {
        if (session) session->stepTaken();
    }
    void playCue(std::string_view name, bool) override { cueNames.emplace_back(name); }
    // Counts only the entries in cueNames that equal name exactly.
    int cues(std::string_view name) const {
        return static_cast<int>(std::count(cueNames.begin(), cueNames.end(), name));
    }
};

class TTourWire : public TTourTransport {
public:
    std::vector<std::string> sent; // whole frames, as the session sends one per call
    bool closed = false;
    void send(std::string_view bytes) override { sent.emplace_back(bytes); }
    void close() override { closed = true; }
    // Compares the text that tourFrameText takes from each recorded frame with the given text, so
    // a frame is counted once per exact match.
    int count(std::string_view text) const {
        int n = 0;
        for (const std::string& f : sent) n += tourFrameText(f) == text;
        return n;
    }
};

class TTourTestEvents : public TTourEvents {
public:
    int firstDeals = 0, opened = 0, chats = 0, noGames = 0;
    std::vector<std::pair<TTourEnd, int>> ends;
    std::vector<std::pair<int, int>> clocks;
    std::vector<std::string> logLines;
    // Runs after the counter is raised, so a test can act at the moment the first deal arrives.
    std::function<void()> onFirstDeal;
    void firstDeal() override {
        ++firstDeals;
        if (onFirstDeal) onFirstDeal();
    }
    void tableOpened() override { ++opened; }
    void chatChanged() override { ++chats; }
    void clockChanged(int seat, int seconds) override { clocks.emplace_back(seat, seconds); }
    void gameEnded(TTourEnd why, int seat) override { ends.emplace_back(why, seat); }
    void noGame() override { ++noGames; }
    void log(std::string_view line) override { logLines.emplace_back(line); }
};

// Members are built in declaration order, so record, view, wire and events exist before the
// session that takes references to them. The copy is held through unique_ptr and never moves,
// which keeps view.session valid.
struct TTourCopy {
    TGameRecord record;
    TTourTestView view;
    TTourWire wire;
    TTourTestEvents events;
    TTourSession session{record, view, wire, events};
    TShuffleSource source{1};
    // Frames at indexes below this have already been answered; collect advances it by one per
    // frame.
    std::size_t collected = 0; // frames of `wire.sent` the server has read

    TTourCopy() { view.session = &session; }
};

// All four seats get the same stored game number and carried score, so only the name tells them
// apart.
inline TNewGame tourGame(const std::string& name) {
    TNewGame g;
    g.localName = name;
    g.freshPlayer = false;
    g.storedGameNumber = 4;
    g.carriedScore = 100;
    return g;
}

class TTourServer {
public:
    // The seed drives both the deck shuffle and the piece sizes; mt19937 takes it cut to unsigned.
    // With piece 0, deliver hands each inbox over in a single call. Index 0 of every array stays
    // unused.
    TTourServer(int table, std::uint64_t seed, std::size_t piece = 0)
        : table_(table), source_(seed), piece_(piece), random_(static_cast<unsigned>(seed)) {
        for (int s = 1; s <= 4; ++s) {
            copies[s] = std::make_unique<TTourCopy>();
            copies[s]->session.seatTaken(table, s, tourGame("P" + std::to_string(s)));
        }
    }

    void connectAll() {
        for (int s = 1; s <= 4; ++s) copies[s]->session.connected();
    }

    // Reads what the copies sent and answers it; true when anything moved.
    bool collect() {
        bool moved = false;
        for (int s = 1; s <= 4; ++s) {
            TTourCopy& c = *copies[s];
            while (c.collected < c.wire.sent.size()) {
                const std::string frame = c.wire.sent[c.collected++];
                moved = true;
                EXPECT_EQ(frame.size(), kTourFrameLength);
                EXPECT_EQ(tourFrameSeat(frame), s);
                const std::string text(tourFrameText(frame));
                if (text == "connect") {
                    // Deals only when the count reaches exactly 4, so a fifth connect frame does
                    // not deal again.
                    if (++connected_ == 4) deal();
                } else if (text == "bnext") {
                    EXPECT_EQ(s, 1) << "only seat 1 asks for the next round";
                    deal();
                } else if (text == "TOut") {
                    toOthers(s, buildTourFrame("T", s));
                } else if (frame[0] == 'h' || frame[0] == 's') {
                    toOthers(s, frame);
                }
            }
        }
        return moved;
    }

    // Hands the queued bytes over; a held seat keeps them.
    bool deliver() {
        bool moved = false;
        for (int s = 1; s <= 4; ++s) {
            if (held[s] || inbox[s].empty()) continue;
            moved = true;
            // A moved-from string is left in an unspecified state, so the clear that follows makes
            // the inbox empty for new frames.
            const std::string bytes = std::move(inbox[s]);
            inbox[s].clear();
            if (piece_ == 0) {
                copies[s]->session.received(bytes);
                continue;
            }
            // Each piece has a random size from 1 to piece_. substr shortens the last piece at the
            // end of the bytes: 10 bytes with piece_ 4 might go as 3, 4 and then 3.
            std::size_t at = 0;
            while (at < bytes.size()) {
                const std::size_t n =
                    std::uniform_int_distribution<std::size_t>(1, piece_)(random_);
                copies[s]->session.received(std::string_view(bytes).substr(at, n));
                at += n;
            }
        }
        return moved;
    }

    // Takes the table's options again on every deal and reuses deck_. Every seat, seat 1 included,
    // gets the same deal frame, and lastDeal and deals let a test check it.
    void deal() {
        const TTourOptions o = tourTableOptions(table_);
        deck_.RoundsPerGame = o.roundsPerGame;
        deck_.NoJokers = o.noJokers;
        deck_.QuickGame = o.quickGame;
        shuffleDeck(deck_, source_);
        if (o.noJokers) removeJokers(deck_);
        const std::string b = buildDeal(deck_);
        lastDeal = b;
        ++deals;
        for (int s = 1; s <= 4; ++s) inbox[s] += b;
    }

    void toOthers(int from, const std::string& frame) {
        for (int s = 1; s <= 4; ++s)
            if (s != from) inbox[s] += frame;
    }
    void toAll(const std::string& frame) {
        for (int s = 1; s <= 4; ++s) inbox[s] += frame;
    }

    std::array<std::unique_ptr<TTourCopy>, 5> copies;
    std::array<std::string, 5> inbox;
    // A held seat neither receives from deliver nor acts in tourActOnce, so its bytes pile up and
    // arrive in one read once it is released.
    std::array<bool, 5> held{};
    std::string lastDeal;
    int deals = 0;

private:
    int table_;
    TGameRecord deck_;
    TShuffleSource source_;
    std::size_t piece_;
    std::mt19937 random_;
    int connected_ = 0;
};

// The local seat's move as a person enters it: the computer player's choice clicked card by
// card, then the button.
inline void tourLocalMove(TTourCopy& c) {
    TGameRecord& r = c.record;
    // decideMove works on a copy, so the computer's choice leaves the real record untouched and
    // the choice is then replayed as clicks.
    TGameRecord scratch = r;
    decideMove(scratch, kLocalSeat);
    const TSelection wanted = scratch.selection;
    for (int k = 1; k <= wanted.count; ++k)
        ASSERT_EQ(clickToPlay(r, wanted.slot[k]), TClickResult::Selected);
    c.session.hold();
    // An empty choice is entered with button 8, and any choice of cards with button 7.
    if (wanted.count == 0) {
        ASSERT_EQ(pressButton8(r, c.view), TButtonOutcome::Done);
    } else {
        ASSERT_EQ(pressButton7(r, c.view, c.source), TButtonOutcome::Done);
    }
    c.session.release();
}

// With 2 cards each card is clicked through clickVantorGift; any other count uses clickViceGift.
inline void tourLocalGifts(TTourCopy& c, int cards) {
    TGameRecord& r = c.record;
    for (const TCardCode& code : givingRuleCards(r, kLocalSeat, cards)) {
        const int slot = findCard(r, kLocalSeat, code);
        ASSERT_EQ(cards == 2 ? clickVantorGift(r, slot) : clickViceGift(r, slot),
                  TClickResult::Selected);
    }
    c.session.hold();
    ASSERT_EQ(pressButton7(r, c.view, c.source), TButtonOutcome::Done);
    c.session.release();
}

// One step of every copy's player, as far as the table lets them act. True when one acted.
inline bool tourActOnce(TTourServer& server) {
    bool acted = false;
    for (int s = 1; s <= 4; ++s) {
        TTourCopy& c = *server.copies[s];
        TGameRecord& r = c.record;
        if (!r.gameRunning || r.gameOver || server.held[s]) continue;
        const bool pressable = c.view.enabled[7];
        // In round phase 1 only seat 1 acts, and only while button 7 is enabled. The other seats
        // wait.
        if (r.RoundPhase == 1) {
            if (s == 1 && pressable) {
                c.session.hold();
                pressButton7(r, c.view, c.source);
                c.session.release();
                acted = true;
            }
            continue;
        }
        switch (r.turn) {
        case kLocalSeat:
            tourLocalMove(c);
            acted = true;
            break;
        case tsVantorChoosing:
            tourLocalGifts(c, 2);
            acted = true;
            break;
        case tsViceChoosing:
            tourLocalGifts(c, 1);
            acted = true;
            break;
        case tsVantorGives:
        case tsMinisterGives:
        case tsViceGives:
        case tsRoundOver:
            if (s == 1 && pressable) {
                // Clearing the flag before the press means a later call presses again only if the
                // game enables button 7 once more.
                c.view.enabled[7] = false;
                c.session.hold();
                pressButton7(r, c.view, c.source);
                c.session.release();
                acted = true;
            }
            break;
        default:
            break;
        }
        // A failed ASSERT leaves only the helper it ran in, so this check stops the loop.
        // Returning false ends the caller's driving loop as well.
        if (::testing::Test::HasFatalFailure()) return false;
    }
    return acted;
}

} // namespace vantor::lan::test
