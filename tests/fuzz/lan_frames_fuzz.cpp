// The LAN frame reader and the session on both sides of the table: whatever a peer sends, in
// whatever pieces, nothing is read out of bounds and nothing that does not fit is applied.

#include "engine/computer.h"
#include "engine/exchange.h"
#include "engine/flow.h"
#include "engine/input.h"
#include "engine/round.h"
#include "lan/codec.h"
#include "lan/session.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace vantor;
using namespace vantor::lan;

class TNullTransport : public TLanTransport {
public:
    void send(int, std::string_view) override {}
    void close(int) override {}
};

// Feeds `bytes` to a session in pieces of `piece` bytes, running `between` after each.
template <class F>
void feed(TLanSession& s, int peer, std::string_view bytes, std::size_t piece, F between) {
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        s.received(peer, bytes.substr(at, piece));
        between();
    }
}

// The window's part of the view: the engine's send hook reaches the session, and the action
// button is pressed only while it is offered.
class TForwardingView : public TSilentView {
public:
    TLanSession* session = nullptr;
    bool button7 = false;
    void setButton(int which, TButtonCaption, bool on) override {
        if (which == 7) button7 = on;
    }
    void enableButton(int which, bool on) override {
        if (which == 7) button7 = on;
    }
    void send(TOutgoing what, const TCardCode* cards, int count) override {
        if (session) session->outgoing(what, cards, count);
    }
};

// The reader alone: every byte of the input ends up in exactly one frame taken or dropped, in
// a buffer thrown away whole when it overflows, or still in the buffer at the end; and every
// frame's bytes are the input's bytes at that place.
void checkReader(std::string_view bytes, std::size_t piece) {
    TFrameReader reader;
    std::size_t accounted = 0;
    auto drain = [&](bool quiet) {
        for (TTake t = reader.next(quiet); t.status != TTakeStatus::Incomplete;
             t = reader.next(quiet)) {
            if (t.length == 0 || t.raw.size() != t.length) __builtin_trap();
            if (t.raw != bytes.substr(accounted, t.length)) __builtin_trap();
            accounted += t.length;
        }
    };
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::string_view part = bytes.substr(at, piece);
        const std::size_t held = reader.buffered();
        if (!reader.append(part)) {
            if (reader.buffered() != 0) __builtin_trap();
            accounted += held + part.size();
            continue;
        }
        drain(false);
    }
    drain(true); // the connection falls quiet: an open chat line ends
    if (accounted + reader.buffered() != bytes.size()) __builtin_trap();
}

// The host's own side of the table, as its window and ticks would play it, up to the point
// where the joiner (host seat 2) must act: its move, or its gift in the exchange.
void hostPlaysUntilTheJoinerActs(TGameRecord& r, TForwardingView& view, TLanSession& host,
                                 TShuffleSource& source) {
    for (int step = 0; step < 400 && r.gameRunning && !r.gameOver; ++step) {
        TLanSession::THold hold(host);
        if (r.RoundPhase == 1) {
            if (!view.button7) return;
            pressButton7(r, view, source);
            continue;
        }
        switch (r.turn) {
        case 1:
        case 3:
            tick(r, view);
            break;
        case kLocalSeat: {
            decideMove(r, kLocalSeat, view);
            if (r.selection.count == 0) {
                if (pressButton8(r, view) != TButtonOutcome::Done) return;
            } else if (pressButton7(r, view, source) != TButtonOutcome::Done) {
                return;
            }
            break;
        }
        case tsVantorChoosing:
        case tsViceChoosing: {
            const int cards = r.turn == tsVantorChoosing ? 2 : 1;
            for (const TCardCode& code : givingRuleCards(r, kLocalSeat, cards)) {
                const int slot = findCard(r, kLocalSeat, code);
                if (cards == 2) {
                    clickVantorGift(r, slot);
                } else {
                    clickViceGift(r, slot);
                }
            }
            if (pressButton7(r, view, source) != TButtonOutcome::Done) return;
            break;
        }
        case tsVantorGives:
        case tsMinisterGives:
        case tsViceGives:
        case tsRoundOver:
            if (!view.button7) return; // the joiner's gift is awaited
            pressButton7(r, view, source);
            break;
        default:
            return; // the joiner's seat, or the game is over
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    checkReader(bytes, piece);

    TNullTransport transport;
    TLanEvents events;

    // A seated joiner, hearing the input as from its host.
    {
        TGameRecord r;
        TSilentView view;
        TLanSession joiner(r, view, transport, events, {});
        TNewGame game;
        game.localName = "Fuzz";
        joiner.join(game);
        joiner.connected(0);
        joiner.received(0, "connect2+2HostFuzzPC  PC  ");
        feed(joiner, 0, bytes, piece, [] {});
        joiner.poll(kChatQuietMs);
        joiner.poll(1000000);
    }
    // A host with one seated joiner (role 2, host seat 2) at an open table, hearing the input
    // from that joiner whenever it is the joiner's turn to act; the host moves its own seat and
    // the computer seats in between, so the input's plays and gifts reach the table.
    {
        TGameRecord r;
        TForwardingView view;
        TLanSession host(r, view, transport, events, {});
        view.session = &host;
        host.host();
        host.connected(1);
        host.received(1, buildJoinRequest("Fuzz"));
        TShuffleSource source(1);
        host.openTable(source, TNewGame{});
        hostPlaysUntilTheJoinerActs(r, view, host, source);
        feed(host, 1, bytes, piece, [&] { hostPlaysUntilTheJoinerActs(r, view, host, source); });
        host.poll(kChatQuietMs);
        hostPlaysUntilTheJoinerActs(r, view, host, source);
        host.disconnected(1);
    }
    return 0;
}
