// A tournament table without sockets: four computer players connect, get the deal, play whole
// games through the table, and whatever one of them sends wrongly goes nowhere.
#include "engine/cards.h"
#include "service/tour_table.h"
#include "tour_bot.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vantor::test {
namespace {

using service::TTourEnd;
using service::TTourOutcome;
using service::TTourSeatHolder;
using service::TTourTable;
using service::TTourTableConfig;

// The network side and the store of one table: messages kept per connection.
class THost : public service::TTourTableHost {
public:
    // Appends every outgoing message to its connection's list in the order sent. Tests can then
    // check exactly what went where, and deliver() can later hand the messages to the bots.
    void send(int connection, std::string_view bytes) override {
        inbox[connection].emplace_back(bytes);
    }
    // Kept as a set, so a connection closed twice shows up once and tests can compare whole sets
    // of closed connections.
    void close(int connection) override { closed.insert(connection); }
    // A seat missing from holders yields an engaged, default-constructed holder, not nullopt.
    // ConnectionsWithoutASeatAreClosed erases seat 4 to reach this path.
    std::optional<TTourSeatHolder> seatHolder(int, int seat) override {
        const auto found = holders.find(seat);
        if (found == holders.end()) return TTourSeatHolder{};
        return found->second;
    }
    // One entry per ended game; the tests require exactly one outcome after a game ends.
    void gameEnded(const TTourOutcome& o) override { outcomes.push_back(o); }
    // Every log line is kept; StepsThatDoNotFitGoNowhere needs at least one line per rejected
    // message.
    void log(std::string_view line) override { lines.emplace_back(line); }

    // Keyed by seat 1..4; filled by open() with nick "P<seat>" and the address given.
    std::map<int, TTourSeatHolder> holders;
    std::map<int, std::vector<std::string>> inbox;
    std::set<int> closed;
    std::vector<TTourOutcome> outcomes;
    std::vector<std::string> lines;
};

// open() must come before connectAll(), deliver() or playOut(), because those dereference
// tableLogic and index bots by seat.
class TourTable : public ::testing::Test {
protected:
    // Sets config.table before the table is built, so the table sees the number. Each seat s gets
    // the nick "P<s>" and the given address, and its bot is appended in seat order, so bots[s-1]
    // plays seat s. Bots are only ever appended, so calling open() a second time needs
    // bots.clear() first, or bots[0..3] stay the old ones.
    void open(int table, const std::string& address = "127.0.0.1") {
        config.table = table;
        tableLogic = std::make_unique<TTourTable>(config, host, shuffle);
        for (int s = 1; s <= 4; ++s) {
            host.holders[s] = {"P" + std::to_string(s), address};
            bots.emplace_back(s, table);
        }
    }
    // Seat s connects on connection s.
    void connectAll(const std::string& address = "127.0.0.1") {
        // Connection number equals seat number. Each seat connects and at once sends a connect
        // frame naming its own digit, all at the same `now`, so no wait can run out.
        for (int s = 1; s <= 4; ++s) {
            tableLogic->connected(s, address, now);
            tableLogic->received(s, lan::buildTourFrame("connect", s), now);
        }
    }
    // Hands what the table sent to the bots; false when a bot's copy refused something.
    bool deliver() {
        // Only connections 1..4 map to bots (connection c to bots[c-1]). Messages for other
        // connections, such as 10..14, are still cleared. Every list is emptied, so no message is
        // handed over twice. A refusal makes the result false, but the remaining messages are
        // still delivered.
        bool fits = true;
        for (auto& [connection, messages] : host.inbox) {
            for (const std::string& m : messages)
                if (connection >= 1 && connection <= 4 &&
                    !bots[static_cast<std::size_t>(connection - 1)].receive(m))
                    fits = false;
            messages.clear();
        }
        return fits;
    }
    // Lets the bots play until nobody moves; the number of messages they sent.
    int playOut(int limit = 100000) {
        // The loop stops when a full pass over the four bots produces no move, or when `sent`
        // reaches `limit`. The limit bounds a game that never ends at 100000 messages.
        int sent = 0;
        for (bool moved = true; moved && sent < limit;) {
            EXPECT_TRUE(deliver());
            moved = false;
            for (TTourBot& bot : bots) {
                if (auto m = bot.move()) {
                    tableLogic->received(bot.seat(), *m, now);
                    moved = true;
                    ++sent;
                    // Delivers after each single move so that the next bot in the same pass
                    // decides on the table's reply to the previous move, not on a stale copy.
                    EXPECT_TRUE(deliver());
                }
            }
        }
        return sent;
    }

    TTourTableConfig config;
    THost host;
    // Fixed seed 7, so every run deals the same cards.
    TShuffleSource shuffle{7};
    std::unique_ptr<TTourTable> tableLogic;
    std::vector<TTourBot> bots;
    // The helpers never advance `now`, so a wait runs out only when a test calls poll() with a
    // later time.
    std::int64_t now = 1000;
};

// The table number, plus the characters the deal must carry at indexes 218 and 219.
struct TTableCase {
    int table;
    char noJokers, quick;
};

class TourTableGames : public TourTable, public ::testing::WithParamInterface<TTableCase> {};

// Runs once per TTableCase. It expects one Finished outcome, three deals per bot carrying the
// case's option characters, identical scores in every bot's copy and at the table, and all
// connections closed at the end.
TEST_P(TourTableGames, FourComputerPlayersPlayAWholeGameToItsEnd) {
    const TTableCase c = GetParam();
    open(c.table);
    connectAll();
    ASSERT_TRUE(tableLogic->playing());
    playOut();

    ASSERT_EQ(host.outcomes.size(), 1u);
    const TTourOutcome& o = host.outcomes.front();
    EXPECT_EQ(o.end, TTourEnd::Finished);
    int total = 0;
    for (int s = 1; s <= 4; ++s) {
        const TTourBot& bot = bots[static_cast<std::size_t>(s - 1)];
        EXPECT_EQ(bot.end, lan::buildTourFrame("e", 0)) << "seat " << s;
        ASSERT_EQ(bot.deals.size(), 3u) << "three rounds a game";
        for (const std::string& deal : bot.deals) {
            ASSERT_EQ(deal.size(), lan::kDealLength);
            // Index 217 must be '3' in every case, while indexes 218 and 219 follow the case.
            EXPECT_EQ(deal[217], '3');
            EXPECT_EQ(deal[218], c.noJokers);
            EXPECT_EQ(deal[219], c.quick);
        }
        // o.nick and o.points are indexed directly by seat 1..4, so index 0 is not read as a seat
        // here.
        EXPECT_EQ(o.nick[static_cast<std::size_t>(s)], "P" + std::to_string(s));
        EXPECT_EQ(bot.game().points(), bots[0].game().points()) << "every copy scores alike";
        total += o.points[static_cast<std::size_t>(s)];
    }
    EXPECT_EQ(o.points, bots[0].game().points());
    // 9+6+3+0 = 18 points are handed out per round, and three rounds give 54 across the four
    // seats.
    EXPECT_EQ(total, 3 * (9 + 6 + 3 + 0));
    // Each step reached every other seat once: what one seat sent, three received.
    int stepsSent = 0, stepsReceived = 0;
    for (const TTourBot& bot : bots) {
        stepsSent += bot.stepsSent;
        // Received messages starting with 'h' count as relayed steps. The table passes each step
        // to the three other seats, so received must be exactly three times sent.
        for (const std::string& m : bot.received) stepsReceived += m[0] == 'h' ? 1 : 0;
    }
    EXPECT_GT(stepsSent, 0);
    EXPECT_EQ(stepsReceived, 3 * stepsSent);
    // Once the game finishes, the table closes every seat's connection and keeps none.
    EXPECT_EQ(host.closed, (std::set<int>{1, 2, 3, 4}));
    EXPECT_FALSE(tableLogic->playing());
    EXPECT_EQ(tableLogic->connections(), 0u);
}

// The four tables cover every pairing of '0' and '1' for the two option characters.
INSTANTIATE_TEST_SUITE_P(Options, TourTableGames,
                         ::testing::Values(TTableCase{1, '0', '0'}, TTableCase{5, '1', '0'},
                                           TTableCase{7, '0', '1'}, TTableCase{10, '1', '1'}));

// Counts messages starting with either prefix across all bots. 2 gifts × rounds 2 and 3 × 3
// receivers = 12.
TEST_F(TourTable, ExchangeFromTheSecondRoundKeepsEveryCopyAlike) {
    open(2);
    connectAll();
    playOut();
    ASSERT_EQ(host.outcomes.size(), 1u);
    int gifts = 0;
    for (const TTourBot& bot : bots)
        for (const std::string& m : bot.received)
            gifts += m.starts_with("hobm02") || m.starts_with("hobm05") ? 1 : 0;
    EXPECT_EQ(gifts, 2 * 2 * 3) << "two chosen gifts in rounds 2 and 3, each seen by three";
}

TEST_F(TourTable, ChatGoesToTheOtherThreeOnceWithTheSendersDigit) {
    open(1);
    connectAll();
    deliver();
    // The frame names digit 4, yet the relayed copies carry 2, so the table stamps the sender's
    // seat, not the digit it was sent.
    tableLogic->received(2, lan::buildTourFrame("sHello", 4), now);
    deliver();
    for (const TTourBot& bot : bots) {
        if (bot.seat() == 2) {
            EXPECT_TRUE(bot.chats.empty());
            continue;
        }
        ASSERT_EQ(bot.chats.size(), 1u);
        // The sender gets no echo; each of the three others gets the message exactly once.
        EXPECT_EQ(bot.chats[0], lan::buildTourFrame("sHello", 2));
    }
}

TEST_F(TourTable, StepsThatDoNotFitGoNowhere) {
    open(1);
    connectAll();
    deliver();
    // Only seat 1 begins the round.
    for (int seat = 2; seat <= 4; ++seat)
        tableLogic->received(
            seat, lan::buildTourFrame(lan::buildStep(lan::TFrameKind::Begin, seat), seat), now);
    // Begin from seats 2..4 is dropped, with nothing relayed to any connection.
    for (const auto& [connection, messages] : host.inbox)
        EXPECT_TRUE(messages.empty()) << "connection " << connection;
    // Seat 1 begins the round; then only the leader may play.
    ASSERT_TRUE(bots[0].move().has_value());
    // Seat 1's Begin is built by hand and sent. The deliver() after it moves every bot copy to the
    // Play duty read next.
    tableLogic->received(1, lan::buildTourFrame(lan::buildStep(lan::TFrameKind::Begin, 1), 1), now);
    deliver();
    const service::TTourDuty duty = bots[0].game().duty();
    ASSERT_EQ(duty.step, service::TTourStep::Play);
    // The next seat after the mover, wrapping 4 to 1: 4 % 4 + 1 = 1, and 2 % 4 + 1 = 3.
    const int other = duty.seat % 4 + 1;
    const TGameRecord& r = bots[0].game().record();
    // The record numbers seats differently from the table, so tour seats go through
    // recordSeatOfTourSeat before indexing hands.
    const int moverSeat = service::recordSeatOfTourSeat(duty.seat);
    const TCardCode held = r.hand[static_cast<std::size_t>(moverSeat)].code[1];
    const TCardCode notHeld =
        r.hand[static_cast<std::size_t>(service::recordSeatOfTourSeat(other))].code[1];
    // Every entry must be rejected with nothing relayed; each pairs the sending seat with the text
    // it sends.
    const std::vector<std::pair<int, std::string>> bad = {
        {other, lan::buildPlay(&held, 1, other)},                   // not its turn
        {duty.seat, lan::buildPlay(&notHeld, 1, 0)},                // a card it does not hold
        {duty.seat, lan::buildPlay(nullptr, 0, 0)},                 // a pass on an empty table
        {duty.seat, lan::buildStep(lan::TFrameKind::Exchange1, 1)}, // no exchange now
        {2, "bnext"},                                               // not the end of a round
        {duty.seat, "hputsstol01" + std::string(30, 'x')},          // garbage
        {duty.seat, std::string("\0\xff", 2)},
    };
    // Each text is framed with the sender's own digit, so a rejection comes from the content, not
    // from the digit.
    for (const auto& [seat, text] : bad)
        tableLogic->received(seat, lan::buildTourFrame(text, seat), now);
    for (const auto& [connection, messages] : host.inbox)
        EXPECT_TRUE(messages.empty()) << "connection " << connection << " got " << messages.size();
    // At least one log line per rejected message; earlier lines may be present, hence >=.
    EXPECT_GE(host.lines.size(), bad.size());
    EXPECT_TRUE(tableLogic->playing());
    // The game goes on from where it was.
    playOut();
    // After the rejections the bots resume from the unchanged state and finish the game normally.
    ASSERT_EQ(host.outcomes.size(), 1u);
    EXPECT_EQ(host.outcomes[0].end, TTourEnd::Finished);
}

TEST_F(TourTable, HalfAMessageIsNeverAppliedAndPiecesMakeAWhole) {
    open(1);
    connectAll();
    deliver();
    const std::string begin = lan::buildTourFrame(lan::buildStep(lan::TFrameKind::Begin, 1), 1);
    // Only the first 20 bytes arrive; the table must hold them and neither apply nor relay
    // anything.
    tableLogic->received(1, begin.substr(0, 20), now);
    EXPECT_EQ(bots[0].game().duty().step, service::TTourStep::Begin);
    EXPECT_TRUE(host.inbox[2].empty());
    // The rest of the frame completes it, and seat 2 receives the whole Begin once, byte for byte.
    tableLogic->received(1, begin.substr(20), now);
    ASSERT_EQ(host.inbox[2].size(), 1u);
    EXPECT_EQ(host.inbox[2][0], begin);
}

TEST_F(TourTable, ASeatWhoseTimeRunsOutEndsTheGameWithT) {
    open(3);
    connectAll();
    deliver();
    // With every seat connected at `now`, one millisecond short of moveMs + graceMs keeps the game
    // running.
    tableLogic->poll(now + config.moveMs + config.graceMs - 1);
    EXPECT_TRUE(tableLogic->playing()) << "still within the time";
    // One millisecond past the limit ends the game, charged to seat 1, whose turn it was to begin.
    tableLogic->poll(now + config.moveMs + config.graceMs + 1);
    ASSERT_EQ(host.outcomes.size(), 1u);
    EXPECT_EQ(host.outcomes[0].end, TTourEnd::TimedOut);
    EXPECT_EQ(host.outcomes[0].seat, 1) << "seat 1 begins the round";
    // The seat that ran out gets nothing; each other seat gets one "T" frame carrying digit 1.
    EXPECT_TRUE(host.inbox[1].empty());
    for (int s = 2; s <= 4; ++s)
        EXPECT_EQ(host.inbox[s], std::vector<std::string>{lan::buildTourFrame("T", 1)});
}

// Seat 3 leaves in three ways: dropping the connection, sending "disA", or sending "TOut". Each
// way must end the game for the rest with the listed end and message.
TEST_F(TourTable, ADepartureEndsTheGameForTheOthers) {
    struct TCase {
        const char* name;
        std::function<void(TTourTable&, std::int64_t)> leave;
        TTourEnd end;
        const char* message;
    };
    const std::vector<TCase> cases = {
        {"lost connection", [](TTourTable& t, std::int64_t at) { t.disconnected(3, at); },
         TTourEnd::Left, "abort3"},
        {"disA",
         [](TTourTable& t, std::int64_t at) { t.received(3, lan::buildTourFrame("disA", 3), at); },
         TTourEnd::Left, "abort3"},
        {"TOut",
         [](TTourTable& t, std::int64_t at) { t.received(3, lan::buildTourFrame("TOut", 3), at); },
         TTourEnd::TimedOut, "T"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the host and empties bots, so outcomes and inboxes from the previous case don't
        // count and open() rebuilds four fresh bots.
        host = THost();
        bots.clear();
        open(1);
        connectAll();
        deliver();
        c.leave(*tableLogic, now);
        ASSERT_EQ(host.outcomes.size(), 1u);
        EXPECT_EQ(host.outcomes[0].end, c.end);
        EXPECT_EQ(host.outcomes[0].seat, 3);
        // The leaver is sent nothing; seats 1, 2 and 4 each get one frame carrying digit 3.
        EXPECT_TRUE(host.inbox[3].empty());
        for (int s : {1, 2, 4})
            EXPECT_EQ(host.inbox[s], std::vector<std::string>{lan::buildTourFrame(c.message, 3)});
        EXPECT_FALSE(tableLogic->playing());
    }
}

TEST_F(TourTable, ConnectionsWithoutASeatAreClosed) {
    open(1);
    // With seat 4's holder erased, seatHolder returns a default holder for it.
    host.holders.erase(4); // nobody took seat 4
    for (int s = 1; s <= 3; ++s) {
        tableLogic->connected(s, "127.0.0.1", now);
        tableLogic->received(s, lan::buildTourFrame("connect", s), now);
    }
    // Seat 4 was not taken; seat 2 is connected already; the first message must be connect.
    tableLogic->connected(10, "127.0.0.1", now);
    // Names seat 4, which has no holder, so the table closes connection 10.
    tableLogic->received(10, lan::buildTourFrame("connect", 4), now);
    tableLogic->connected(11, "127.0.0.1", now);
    // Seat 2 is already held by connection 2, so connection 11 is closed.
    tableLogic->received(11, lan::buildTourFrame("connect", 2), now);
    tableLogic->connected(12, "127.0.0.1", now);
    // A first message other than connect closes connection 12.
    tableLogic->received(12, lan::buildTourFrame("hbegin", 1), now);
    // A connection that never speaks is closed after its time.
    tableLogic->connected(13, "127.0.0.1", now);
    // Connection 13 never spoke; polling past connectWaitMs closes it, while connections 1..3 have
    // already connected and stay open.
    tableLogic->poll(now + config.connectWaitMs + 1);
    EXPECT_EQ(host.closed, (std::set<int>{10, 11, 12, 13}));
    // Three seated connections are not enough to start a game.
    EXPECT_EQ(tableLogic->seatsConnected(), 3);
    EXPECT_FALSE(tableLogic->playing());

    // Seat 4 is taken now; its player connects and the game begins. A fifth is turned away.
    host.holders[4] = {"P4", "127.0.0.1"};
    // With seat 4 now held, its connect completes the four and the game starts.
    tableLogic->connected(4, "127.0.0.1", now);
    tableLogic->received(4, lan::buildTourFrame("connect", 4), now);
    EXPECT_TRUE(tableLogic->playing());
    // A connection arriving while all seats are taken and the game is running is closed at connect
    // time.
    tableLogic->connected(14, "127.0.0.1", now);
    EXPECT_TRUE(host.closed.contains(14));
}

TEST_F(TourTable, AwayFromThisMachineTheSeatIsKnownByItsAddress) {
    open(1);
    host.holders[1].address = "10.0.0.1";
    host.holders[2].address = "10.0.0.2";
    host.holders[3].address = "10.0.0.3";
    host.holders[4].address = "10.0.0.3";
    // The wrong digit from the one address that took a seat still finds that seat.
    tableLogic->connected(1, "10.0.0.1", now);
    tableLogic->received(1, lan::buildTourFrame("connect", 2), now);
    // An address that took no seat gets none, whatever digit it names.
    tableLogic->connected(9, "10.0.0.9", now);
    tableLogic->received(9, lan::buildTourFrame("connect", 2), now);
    // Two seats taken from one address: the digit tells them apart.
    tableLogic->connected(3, "10.0.0.3", now);
    // From the shared address, connection 3 names digit 4 and gets seat 4, and connection 4 names
    // 3 and gets seat 3.
    tableLogic->received(3, lan::buildTourFrame("connect", 4), now);
    tableLogic->connected(4, "10.0.0.3", now);
    tableLogic->received(4, lan::buildTourFrame("connect", 3), now);
    tableLogic->connected(2, "10.0.0.2", now);
    tableLogic->received(2, lan::buildTourFrame("connect", 2), now);
    EXPECT_TRUE(host.closed.contains(9));
    EXPECT_TRUE(tableLogic->playing());
    deliver();
    // deliver() feeds connection 1 to bots[0]; one deal there shows connection 1 was seated at
    // seat 1 despite naming digit 2.
    EXPECT_EQ(bots[0].deals.size(), 1u) << "connection 1 holds seat 1";
}

} // namespace
} // namespace vantor::test
