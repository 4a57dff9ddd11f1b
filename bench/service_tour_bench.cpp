// The tournament server under load: all ten tables of a real vantor-service busy at once, four
// computer players each, moving as fast as the messages come over loopback. Counted: the steps
// the server relays to players per second, and the time from a player's send until another
// player of the table has the step (99th percentile, and the median).
#ifdef VANTOR_SERVICE_PROGRAM

#include "../tests/service/service_process.h"
#include "../tests/service/tour_client.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace vantor;
using namespace vantor::test;
using Clock = std::chrono::steady_clock;

// Seat s owns bots[s-1] and sockets[s-1]. Only one step per table is timed at once; a newer step
// sent before the old one arrives replaces it.
struct TBenchTable {
    int table = 0;
    std::vector<TTourBot> bots;
    std::vector<std::unique_ptr<TTourSocket>> sockets;
    Clock::time_point sentAt{};
    std::string sent; // the step on its way, timed until another player has it
};

// Forty accounts are registered once. Each iteration then seats them, connects every seat, and
// plays until every bot has ended or been closed by the server, or 120 s pass.
void BM_TourTenBusyTables(benchmark::State& state) {
    const auto data = freshFolder("vantor-tour-bench");
    TServiceProcess service(data, testDatabase(data));
    const std::string& ready = service.readyLine();
    const std::size_t at = ready.find("tournament=");
    if (service.port() <= 0 || at == std::string::npos) {
        state.SkipWithError("the service did not start");
        return;
    }
    // Table t listens on base + t; base is the number after "tournament=" (11 characters) in the
    // service's ready line.
    const int base = std::atoi(ready.c_str() + at + 11);
    THttplibTransport http;
    online::TServiceClient client(
        http, online::serviceEndpoints("http://127.0.0.1:" + std::to_string(service.port())));
    auto web = service.client();
    const auto nick = [](int t, int s) {
        return "Bn" + std::to_string(t) + "s" + std::to_string(s);
    };
    // Nicks are "Bn" + table + "s" + seat, so "Bn3s2" sits at table 3, seat 2.
    for (int t = 1; t <= 10; ++t)
        for (int s = 1; s <= 4; ++s)
            post(web, "/acc",
                 "nick=" + nick(t, s) +
                     "&pw=secret1&city=Moscow&country1=Russia&country2=1-001&sex=M&email=a@b.c"
                     "&dater=12.12.2026&R01=x&R02=x&R03=x&R04=0&R05=0&R06=0");

    std::vector<double> latencies;
    std::int64_t relayed = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Setup is left out of the timing: seats are taken through the service client and fresh
        // bots are made, so only connecting and play are measured.
        std::vector<TBenchTable> tables(10);
        for (int t = 1; t <= 10; ++t) {
            TBenchTable& bt = tables[static_cast<std::size_t>(t - 1)];
            bt.table = t;
            for (int s = 1; s <= 4; ++s) {
                online::TZovClient player;
                player.Nick = nick(t, s);
                player.IP = "127.0.0.1";
                client.writeSeat(t, s, online::TSeatAction::Take, player, "secret1");
                // Bots are added in seat order, and sockets below in the same order, so the s-1
                // indexing in the play loop lines up.
                bt.bots.emplace_back(s, t);
            }
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        for (TBenchTable& bt : tables)
            for (int s = 1; s <= 4; ++s) {
                bt.sockets.push_back(std::make_unique<TTourSocket>(base + bt.table));
                bt.sockets.back()->send(lan::buildTourFrame("connect", s));
            }
        const auto until = start + std::chrono::seconds(120);
        // A stalled table ends the iteration at the deadline instead of hanging the benchmark.
        for (bool waiting = true; waiting && Clock::now() < until;) {
            waiting = false;
            std::vector<TTourSocket*> all;
            for (TBenchTable& bt : tables) {
                for (int s = 1; s <= 4; ++s) {
                    TTourSocket& sock = *bt.sockets[static_cast<std::size_t>(s - 1)];
                    TTourBot& bot = bt.bots[static_cast<std::size_t>(s - 1)];
                    sock.pump();
                    // Drains every complete message read so far before the bot is asked to move.
                    while (auto m = sock.reader.next()) {
                        if (!bt.sent.empty() && *m == bt.sent) {
                            // The first of the three receivers times the relay.
                            latencies.push_back(
                                std::chrono::duration<double, std::milli>(Clock::now() - bt.sentAt)
                                    .count());
                            bt.sent.clear();
                        }
                        // Messages starting with 'h' are counted once per receiving socket, not
                        // once per step sent.
                        relayed += (*m)[0] == 'h' ? 1 : 0;
                        bot.receive(*m);
                    }
                    // Each bot sends at most one message per pass, after it has read everything
                    // waiting for it.
                    if (auto m = bot.move()) {
                        if ((*m)[0] == 'h') {
                            bt.sentAt = Clock::now();
                            bt.sent = *m;
                        }
                        sock.send(*m);
                    }
                    // A seat keeps the loop going until its bot has an end or the server has
                    // closed its socket.
                    waiting = waiting || (bot.end.empty() && !sock.closedByServer);
                    all.push_back(&sock);
                }
            }
            // Blocks on all forty sockets at once (limit 20) instead of spinning when nothing has
            // arrived.
            if (waiting) waitForAny(all, 20);
        }
        // Play time and latencies are pooled over all iterations, so the counters describe all
        // five runs together.
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::sort(latencies.begin(), latencies.end());
    const auto percentile = [&](double p) {
        if (latencies.empty()) return 0.0;
        // Takes the sample at index floor(p * (n - 1)): with 200 samples, p99 is index 197. No
        // samples gives 0.
        return latencies[static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1))];
    };
    state.counters["relayed_per_s"] = seconds > 0 ? static_cast<double>(relayed) / seconds : 0;
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["steps_timed"] = static_cast<double>(latencies.size());
    // The service is stopped before its data folder is removed.
    service.stop();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_TourTenBusyTables)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

#endif
