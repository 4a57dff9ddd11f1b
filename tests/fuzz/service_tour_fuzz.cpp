// A tournament table under any sequence of connections, bytes, departures, clock ticks and
// sound moves: nothing is read out of bounds, nothing is sent to a connection the table closed
// or never had, and every message it sends is whole.

#include "lan/codec.h"
#include "lan/tour_frame.h"
#include "service/tour_table.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

namespace {

using namespace vantor;
using namespace vantor::service;

class THost : public TTourTableHost {
public:
    void send(int connection, std::string_view bytes) override {
        if (!open.contains(connection)) __builtin_trap();
        const bool deal = bytes.size() == lan::kDealLength && bytes[0] == 'b';
        if (!deal && bytes.size() != lan::kTourFrameLength) __builtin_trap();
        if (deal && lan::takeFrame(bytes).status != lan::TTakeStatus::Frame) __builtin_trap();
        if (bytes[0] == 'h' &&
            lan::takeFrame(bytes.substr(0, lan::kStepLength)).status != lan::TTakeStatus::Frame)
            __builtin_trap();
    }
    void close(int connection) override { open.erase(connection); }
    std::optional<TTourSeatHolder> seatHolder(int, int seat) override {
        if (seat == 4 && (salt & 1)) return TTourSeatHolder{};
        return TTourSeatHolder{"P" + std::to_string(seat), "127.0.0.1"};
    }
    void gameEnded(const TTourOutcome& o) override {
        if (o.seat < 0 || o.seat > 4) __builtin_trap();
    }

    std::set<int> open;
    unsigned salt = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    THost host;
    TShuffleSource shuffle(size);
    TTourTableConfig config;
    config.table = size % 10 + 1;
    TTourTable table(config, host, shuffle);
    host.salt = size > 0 ? static_cast<unsigned char>(in[0]) >> 7 : 0;
    std::int64_t now = 0;
    int lastId = 0;
    std::size_t at = 0;
    const auto byte = [&]() -> unsigned {
        return at < in.size() ? static_cast<unsigned char>(in[at++]) : 0;
    };
    const auto connectSeat = [&](int seat) {
        const int id = ++lastId;
        host.open.insert(id);
        table.connected(id, "127.0.0.1", now);
        table.received(id, lan::buildTourFrame("connect", seat), now);
    };
    for (int s = 1; s <= 4; ++s) connectSeat(s);
    while (at < in.size()) {
        const unsigned op = byte() % 5;
        const int id =
            lastId > 0 ? static_cast<int>(byte() % static_cast<unsigned>(lastId)) + 1 : 0;
        switch (op) {
        case 0: {
            const std::size_t length = byte() % 120;
            const std::string_view bytes = in.substr(at, length);
            at += bytes.size();
            if (host.open.contains(id)) table.received(id, bytes, now);
            break;
        }
        case 1:
            if (host.open.contains(id)) {
                host.open.erase(id);
                table.disconnected(id, now);
            }
            break;
        case 2:
            now += static_cast<std::int64_t>(byte()) * 200;
            table.poll(now);
            break;
        case 3: {
            // A sound move of the seat on duty, so that deep states are reached.
            const TTourGame* game = table.game();
            if (!game) break;
            const TTourDuty d = game->duty();
            const auto step = d.step == TTourStep::NextRound ? std::optional<std::string>("bnext")
                                                             : game->computerStep(d.seat);
            if (!step) break;
            // The connection of that seat is the latest that connected for it; any open one
            // of the four first ids is tried, the table judges which seat it holds.
            for (int c = 1; c <= lastId; ++c)
                if (host.open.contains(c))
                    table.received(c, lan::buildTourFrame(*step, d.seat), now);
            break;
        }
        case 4:
            connectSeat(static_cast<int>(byte() % 6));
            break;
        }
    }
    return 0;
}
