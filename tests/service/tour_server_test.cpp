// The tournament server of the real vantor-service: seats taken through the web requests,
// four players per table over TCP on 127.0.0.1, whole games played by computer players, and
// the results read back through the same requests.
#include "service_process.h"
#include "tour_client.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace vantor::test {
namespace {

using namespace std::chrono_literals;

int tournamentBase(const std::string& readyLine) {
    const std::size_t at = readyLine.find("tournament=");
    return at == std::string::npos ? 0 : std::atoi(readyLine.c_str() + at + 11);
}

// One service with its accounts and its program's client.
class TTournamentService {
public:
    explicit TTournamentService(std::vector<std::string> extra = {})
        : data_(freshFolder("vantor-tour-test")),
          process_(data_, testDatabase(data_), std::move(extra)),
          client_(http_,
                  online::serviceEndpoints("http://127.0.0.1:" + std::to_string(process_.port()))) {
    }
    ~TTournamentService() {
        process_.stop();
        std::filesystem::remove_all(data_);
    }

    bool ready() const { return process_.port() > 0 && base() > 0; }
    int base() const { return tournamentBase(process_.readyLine()); }
    online::TServiceClient& client() { return client_; }

    // An account (made on first use) takes the seat.
    bool takeSeat(int table, int seat, const std::string& nick) {
        auto http = process_.client();
        const std::string made =
            post(http, "/acc",
                 "nick=" + nick +
                     "&pw=secret1&city=Moscow&country1=Russia&country2=1-001&sex=M"
                     "&email=a@b.c&dater=12.12.2026&R01=x&R02=x&R03=x&R04=0&R05=0&R06=0");
        if (made != "$ok" && made != "$is") return false;
        online::TZovClient player;
        player.Nick = nick;
        player.Country = "1-001";
        player.City = "Moscow";
        player.Sex = "M";
        player.IP = "127.0.0.1";
        return client_.writeSeat(table, seat, online::TSeatAction::Take, player, "secret1") ==
               online::TSeatWrite::Done;
    }

private:
    std::filesystem::path data_;
    TServiceProcess process_;
    THttplibTransport http_;
    online::TServiceClient client_;
};

std::string nickOf(int table, int seat) {
    return "Tp" + std::to_string(table) + "s" + std::to_string(seat);
}

// Four computer players at one table.
struct TTablePlayers {
    TTablePlayers(TTournamentService& service, int table) : table(table) {
        for (int s = 1; s <= 4; ++s) {
            EXPECT_TRUE(service.takeSeat(table, s, nickOf(table, s))) << table << "/" << s;
            bots.emplace_back(s, table);
        }
        for (int s = 1; s <= 4; ++s) {
            sockets.push_back(std::make_unique<TTourSocket>(service.base() + table));
            EXPECT_TRUE(sockets.back()->open());
            sockets.back()->send(lan::buildTourFrame("connect", s));
        }
    }

    TTourSocket& socket(int seat) { return *sockets[static_cast<std::size_t>(seat - 1)]; }
    TTourBot& bot(int seat) { return bots[static_cast<std::size_t>(seat - 1)]; }

    // Reads what came and lets the bots answer; `silent` seats do not move. True while some
    // player still waits for the end.
    bool step(const std::set<int>& silent = {}) {
        bool waiting = false;
        for (int s = 1; s <= 4; ++s) {
            TTourSocket& sock = socket(s);
            sock.pump();
            while (auto m = sock.reader.next()) EXPECT_TRUE(bot(s).receive(*m)) << "seat " << s;
            if (!silent.contains(s))
                if (auto m = bot(s).move()) sock.send(*m);
            waiting = waiting || (bot(s).end.empty() && !sock.closedByServer);
        }
        return waiting;
    }

    int table;
    std::vector<TTourBot> bots;
    std::vector<std::unique_ptr<TTourSocket>> sockets;
};

// Plays the tables until every player has seen the end, or the generous bound passes.
void playTables(std::vector<TTablePlayers*> tables, std::chrono::seconds bound,
                const std::set<int>& silent = {}) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until) {
        bool waiting = false;
        std::vector<TTourSocket*> all;
        for (TTablePlayers* t : tables) {
            waiting = t->step(silent) || waiting;
            for (auto& s : t->sockets) all.push_back(s.get());
        }
        if (!waiting) return;
        waitForAny(all, 50);
    }
}

class TourServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { service_ = new TTournamentService(); }
    static void TearDownTestSuite() {
        delete service_;
        service_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(service_->ready()); }
    static TTournamentService* service_;
};
TTournamentService* TourServer::service_ = nullptr;

TEST_F(TourServer, TheTableListAndServerInformationNameTheRunningServer) {
    const auto info = service_->client().serverInfo();
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->running);
    online::TTableList list;
    ASSERT_TRUE(service_->client().tableList(list));
    for (int t = 1; t <= 10; ++t) {
        EXPECT_EQ(list[static_cast<std::size_t>(t)].IP, "127.0.0.1");
        EXPECT_EQ(list[static_cast<std::size_t>(t)].Port, service_->base() + t);
    }
}

TEST_F(TourServer, WholeGamesAtTablesOfEveryOptionSetAreScoredAndTheSeatsFreed) {
    // One table of each option set, played at the same time.
    std::vector<std::unique_ptr<TTablePlayers>> tables;
    std::vector<TTablePlayers*> raw;
    for (int t : {2, 4, 6, 9}) {
        tables.push_back(std::make_unique<TTablePlayers>(*service_, t));
        raw.push_back(tables.back().get());
    }
    playTables(raw, 60s);
    for (TTablePlayers* t : raw) {
        SCOPED_TRACE("table " + std::to_string(t->table));
        const service::TTourOptions o = service::tourTableOptions(t->table);
        int total = 0;
        for (int s = 1; s <= 4; ++s) {
            TTourBot& bot = t->bot(s);
            EXPECT_EQ(bot.end, lan::buildTourFrame("e", 0));
            ASSERT_EQ(bot.deals.size(), 3u);
            EXPECT_EQ(bot.deals[0][218], o.noJokers ? '1' : '0');
            EXPECT_EQ(bot.deals[0][219], o.quickGame ? '1' : '0');
            EXPECT_EQ(bot.game().points(), t->bot(1).game().points());
            // The server closes the table's connections after the end.
            t->socket(s).pump();
            const auto until = std::chrono::steady_clock::now() + 10s;
            while (!t->socket(s).closedByServer && std::chrono::steady_clock::now() < until) {
                waitForAny({&t->socket(s)}, 100);
                t->socket(s).pump();
            }
            EXPECT_TRUE(t->socket(s).closedByServer);

            const auto rating = service_->client().tourRating(nickOf(t->table, s));
            ASSERT_TRUE(rating.has_value());
            EXPECT_EQ(rating->score, bot.game().points()[static_cast<std::size_t>(s)]);
            EXPECT_EQ(rating->games, 1);
            total += rating->score;
            const auto seat = service_->client().readSeat(t->table, s);
            ASSERT_TRUE(seat.has_value());
            EXPECT_TRUE(seat->empty()) << "the seat is free for the next game";
        }
        EXPECT_EQ(total, 3 * (9 + 6 + 3));
        // Every chosen gift travelled in rounds two and three.
        int gifts = 0;
        for (const TTourBot& bot : t->bots)
            for (const std::string& m : bot.received)
                gifts += m.starts_with("hobm02") || m.starts_with("hobm05") ? 1 : 0;
        EXPECT_EQ(gifts, 2 * 2 * 3);
    }
    online::TRecordList top;
    ASSERT_TRUE(service_->client().tourTopTen(online::TTourOrder::Games, top));
    EXPECT_FALSE(top[1].Nick.empty());
    EXPECT_EQ(top[1].Score, 1) << "the games column of the leader";
}

TEST_F(TourServer, ChatIsForwardedOnceAndAnIllegalPlayNotAtAll) {
    TTablePlayers t(*service_, 1);
    // Wait for the deal.
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (t.bot(1).deals.empty() && std::chrono::steady_clock::now() < until) {
        t.step({1, 2, 3, 4});
        waitForAny({&t.socket(1)}, 50);
    }
    ASSERT_EQ(t.bot(1).deals.size(), 1u);
    t.socket(3).send(lan::buildTourFrame("sHello", 1)); // a wrong digit: the server knows better
    // Seat 2 plays out of turn: the round has not even begun.
    const TCardCode card = t.bot(2).game().record().hand[2].code[1];
    t.socket(2).send(lan::buildTourFrame(lan::buildPlay(&card, 1, 2), 2));
    // Then the game goes on to its end.
    playTables({&t}, 60s);
    for (int s = 1; s <= 4; ++s) {
        TTourBot& bot = t.bot(s);
        if (s == 3) {
            EXPECT_TRUE(bot.chats.empty());
        } else {
            EXPECT_EQ(bot.chats, std::vector<std::string>{lan::buildTourFrame("sHello", 3)});
        }
        EXPECT_EQ(bot.end, lan::buildTourFrame("e", 0)) << "the copies stayed alike";
    }
}

TEST_F(TourServer, ADroppedConnectionEndsTheGameWithADeparture) {
    TTablePlayers t(*service_, 3);
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (t.bot(4).deals.empty() && std::chrono::steady_clock::now() < until) {
        t.step({1, 2, 3, 4});
        waitForAny({&t.socket(4)}, 50);
    }
    ASSERT_EQ(t.bot(4).deals.size(), 1u);
    t.socket(2).shut();
    const auto end = std::chrono::steady_clock::now() + 20s;
    for (int s : {1, 3, 4}) {
        while (t.bot(s).end.empty() && std::chrono::steady_clock::now() < end) {
            waitForAny({&t.socket(s)}, 50);
            t.socket(s).pump();
            while (auto m = t.socket(s).reader.next()) t.bot(s).receive(*m);
        }
        EXPECT_EQ(t.bot(s).end, lan::buildTourFrame("abort2", 2));
    }
    // The player who left has a game without points; the seats are free again.
    const auto rating = service_->client().tourRating(nickOf(3, 2));
    ASSERT_TRUE(rating.has_value());
    EXPECT_EQ(rating->games, 1);
    EXPECT_EQ(rating->score, 0);
    const auto other = service_->client().tourRating(nickOf(3, 1));
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->games, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(service_->client().readSeat(3, s)->empty());
}

TEST_F(TourServer, StrangersAndGarbageNeitherCrashNorHoldATable) {
    // A connection for a seat nobody took, garbage, and a silent connection at table 8.
    TTourSocket stranger(service_->base() + 8);
    stranger.send(lan::buildTourFrame("connect", 2));
    TTourSocket garbage(service_->base() + 8);
    garbage.send(std::string(300, '\xff'));
    const auto until = std::chrono::steady_clock::now() + 20s;
    while ((!stranger.closedByServer || !garbage.closedByServer) &&
           std::chrono::steady_clock::now() < until) {
        waitForAny({&stranger, &garbage}, 100);
        stranger.pump();
        garbage.pump();
    }
    EXPECT_TRUE(stranger.closedByServer);
    EXPECT_TRUE(garbage.closedByServer);
    // The table still serves a game.
    TTablePlayers t(*service_, 8);
    playTables({&t}, 60s);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(t.bot(s).end, lan::buildTourFrame("e", 0));
}

TEST(TourServerClock, ASilentSeatIsTimedOut) {
    TTournamentService service({"--move-seconds", "1"});
    ASSERT_TRUE(service.ready());
    TTablePlayers t(service, 5);
    // Seat 1 begins each round; it says nothing.
    playTables({&t}, 30s, {1});
    for (int s : {2, 3, 4}) EXPECT_EQ(t.bot(s).end, lan::buildTourFrame("T", 1)) << s;
    EXPECT_TRUE(t.bot(1).end.empty()) << "the silent seat is not told it won";
    const auto rating = service.client().tourRating(nickOf(5, 1));
    ASSERT_TRUE(rating.has_value());
    EXPECT_EQ(rating->games, 1);
}

} // namespace
} // namespace vantor::test
