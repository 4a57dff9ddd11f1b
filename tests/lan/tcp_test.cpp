// Whole games between separate copies over real TCP on 127.0.0.1, on ports the system chooses.

#include "lan/net/socket_transport.h"
#include "table_harness.h"
#include "tests/qt_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace vantor::lan::test {
namespace {

// Indexed by copy number: entry 0 names the host and entries 1 to 3 the joiners, so a table holds
// at most three joiners.
const char* const kNames[4] = {"Host", "Ann", "Bo", "Cleo"};
// Wall-clock bound for one play() call, one minute; past it the stop check records a failure.
constexpr qint64 kLimitMs = 60000;

// Creates the process's single QCoreApplication on first call and returns it afterwards. argc and
// argv are static because Qt requires them to stay valid for the application's whole life. Every
// test touches it before using sockets or waiting on events.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test_lan_net";
    static char* argv[] = {name, nullptr};
    static QCoreApplication a(argc, argv);
    return a;
}

using vantor::test::pumpEvents;
using vantor::test::waitFor;

// transport is declared before copy, so it is built first and destroyed last. The copy is
// constructed with a reference to it, and attach() runs only once the copy's session exists.
struct TNetCopy {
    TLanSocketTransport transport;
    std::unique_ptr<TCopy> copy;
    TNetCopy(const std::string& name, std::uint64_t seed) {
        copy = std::make_unique<TCopy>(transport, name, seed);
        transport.attach(copy->session.get());
    }
};

struct TNetTable {
    std::vector<std::unique_ptr<TNetCopy>> copies;

    // Builds the host and `joiners` copies with seeds 100, 101 and so on. The host listens on a
    // port the system picks. Each joiner connects and is waited for before the next starts. Then
    // the host opens a table of `rounds` rounds, and the constructor waits until every joiner sees
    // a running game.
    explicit TNetTable(int joiners, int rounds) {
        app();
        for (int k = 0; k <= joiners; ++k)
            copies.push_back(
                std::make_unique<TNetCopy>(kNames[k], 100 + static_cast<std::uint64_t>(k)));
        TNetCopy& h = *copies[0];
        h.copy->session->host();
        QString error;
        EXPECT_TRUE(h.transport.listen(0, QHostAddress::LocalHost, &error)) << error.toStdString();
        const quint16 port = h.transport.serverPort();
        for (int k = 1; k <= joiners; ++k) {
            TCopy& j = *copies[static_cast<std::size_t>(k)]->copy;
            j.session->join(newGameFor(kNames[k]));
            copies[static_cast<std::size_t>(k)]->transport.connectToHost("127.0.0.1", port);
            // Joiners are seated in the order they connect.
            EXPECT_TRUE(waitFor([&] { return j.session->connectionState() == 2; }));
        }
        // Set on the host's record before openTable(), so the table opens with that number of
        // rounds.
        h.copy->record.RoundsPerGame = rounds;
        EXPECT_TRUE(h.copy->session->openTable(h.copy->source, newGameFor("Host")));
        for (int k = 1; k <= joiners; ++k)
            EXPECT_TRUE(waitFor(
                [&] { return copies[static_cast<std::size_t>(k)]->copy->record.gameRunning; }));
    }
    TCopy& copy(int k) { return *copies[static_cast<std::size_t>(k)]->copy; }
    std::vector<TCopy*> all() {
        std::vector<TCopy*> v;
        for (auto& c : copies) v.push_back(c->copy.get());
        return v;
    }
    // Runs playTable over every copy, pumping Qt events between steps. It stops when the time
    // limit passes or when `stop`, if given, returns true.
    TGameRun play(const std::function<bool()>& stop = {}) {
        QElapsedTimer clock;
        clock.start();
        return playTable(
            all(), pumpEvents,
            [&] {
                if (clock.elapsed() > kLimitMs) {
                    ADD_FAILURE() << "time limit";
                    return true;
                }
                // An empty std::function converts to false, so the default argument never stops
                // the game early.
                return stop && stop();
            },
            10000000);
    }
};

class TcpGame : public ::testing::TestWithParam<int> {};

// For each parameter, a host and that many joiners play four rounds to the end. Every copy must
// finish without losses or log lines, and the host must stop listening.
TEST_P(TcpGame, CompleteGameOverLoopback) {
    const int joiners = GetParam();
    TNetTable t(joiners, 4);
    const TGameRun run = t.play();
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.roundsCompared, 4);
    for (TCopy* c : t.all()) {
        EXPECT_TRUE(c->events.losses.empty());
        // gtest evaluates the streamed message only when the expectation fails, so front() is
        // reached only on a non-empty list.
        EXPECT_TRUE(c->events.logLines.empty()) << c->events.logLines.front();
        EXPECT_EQ(c->record.RoundNumber, 4);
        // Four full rounds were scored: 9 + 6 + 3 + 0 points each.
        int points = 0;
        for (int s = 1; s <= kSeats; ++s) points += c->record.GamePoints[s];
        // 4 * 18 = 72: the 18 points of one round, summed over four rounds and every seat of this
        // copy's record.
        EXPECT_EQ(points, 4 * 18);
    }
    // The game is over: the host takes no more connections.
    EXPECT_TRUE(waitFor([&] { return !t.copies[0]->transport.listening(); }));
}

INSTANTIATE_TEST_SUITE_P(Joiners, TcpGame, ::testing::Values(1, 2, 3));

// Plays a three-copy table into the second round, then drops joiner 2. The host must report
// JoinerLeft and the other joiner Aborted, both games must stop, and the host must end up holding
// no connections.
TEST(TcpFailure, DisconnectMidGameEndsItOnTheOthers) {
    TNetTable t(2, 4);
    // Stops as soon as the host's record is in round 2 with a seat to move, so the drop happens
    // mid-game.
    t.play([&] { return t.copy(0).record.RoundNumber == 2 && isSeat(t.copy(0).record.turn); });
    // Joiner 2 goes away as a crashed program would: its sockets simply close.
    t.copy(2).session->leave();
    t.copies[2]->transport.shutdown();
    EXPECT_TRUE(waitFor(
        [&] { return !t.copy(0).events.losses.empty() && !t.copy(1).events.losses.empty(); }));
    EXPECT_EQ(t.copy(0).events.losses, (std::vector<TLanLoss>{TLanLoss::JoinerLeft}));
    EXPECT_EQ(t.copy(1).events.losses, (std::vector<TLanLoss>{TLanLoss::Aborted}));
    EXPECT_FALSE(t.copy(0).record.gameRunning);
    EXPECT_FALSE(t.copy(1).record.gameRunning);
    EXPECT_TRUE(waitFor([&] { return t.copies[0]->transport.openConnections() == 0; }));
}

// A host session is built by hand, and a raw QTcpSocket plays the joiner. With a 100 ms pulse and
// an 800 ms silence limit, the host must report a single Silent loss once the joiner goes quiet,
// rather than waiting on it.
TEST(TcpFailure, HalfOpenJoinerDoesNotFreezeTheHost) {
    app();
    TLanSocketTransport transport;
    TGameRecord record;
    TTestView view;
    TRecordingEvents events;
    TLanConfig config;
    config.localName = "Host";
    config.pulseMs = 100;
    config.silenceMs = 800;
    TLanSession host(record, view, transport, events, config);
    view.session = &host;
    transport.attach(&host);
    host.host();
    ASSERT_TRUE(transport.listen(0, QHostAddress::LocalHost));
    // A raw connection that joins, sends one pulse as our copies do, and then never says
    // another word while its socket stays open.
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, transport.serverPort());
    ASSERT_TRUE(raw.waitForConnected(20000));
    raw.write(buildJoinRequest("Mute").c_str());
    raw.write(buildStep(TFrameKind::Pulse, 2).c_str());
    ASSERT_TRUE(waitFor([&] { return host.joiners() == 1; }, 20000));
    TShuffleSource source(5);
    ASSERT_TRUE(host.openTable(source, newGameFor("Host")));
    ASSERT_TRUE(waitFor([&] { return !events.losses.empty(); }, 20000));
    EXPECT_EQ(events.losses, (std::vector<TLanLoss>{TLanLoss::Silent}));
}

// Options of the operating system's socket.
int socketOption(qintptr fd, int level, int name) {
    // Starts at -1, and a failed getsockopt also returns -1, so an unreadable option fails the
    // positive checks that follow.
    int value = -1;
    socklen_t size = sizeof value;
    if (getsockopt(static_cast<int>(fd), level, name, &value, &size) != 0) return -1;
    return value;
}

// On a one-joiner table, reads the kernel's TCP options at both ends. Keepalive must be on, idle
// time plus all probe intervals at most 30 seconds, and TCP_USER_TIMEOUT, counted in milliseconds,
// between 1 and 30000.
TEST(TcpLiveness, BothEndsProbeAQuietConnectionWithinSeconds) {
    TNetTable t(1, 3);
    for (int side : {0, 1}) {
        SCOPED_TRACE(side == 0 ? "the host's end" : "the joiner's end");
        TLanSocketTransport& transport = t.copies[static_cast<std::size_t>(side)]->transport;
        // The host numbers its first connection 1; a joiner's connection to its host is 0.
        const qintptr fd = transport.socketDescriptor(side == 0 ? 1 : 0);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(socketOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
        const int idle = socketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE);
        const int interval = socketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL);
        const int probes = socketOption(fd, IPPROTO_TCP, TCP_KEEPCNT);
        ASSERT_GT(idle, 0);
        ASSERT_GT(interval, 0);
        ASSERT_GT(probes, 0);
        // A dead peer is found in well under a minute, not after the system's two hours.
        EXPECT_LE(idle + interval * probes, 30);
        const int unacknowledged = socketOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT);
        EXPECT_GT(unacknowledged, 0);
        EXPECT_LE(unacknowledged, 30000);
    }
}

// After the game starts, a new connection must still be accepted by the listening socket and then
// closed without a byte of reply. The seated joiner, the game and the host's connection count must
// stay untouched.
TEST(TcpSeating, AConnectionAfterTheStartIsAnsweredByAClose) {
    TNetTable t(1, 3);
    ASSERT_TRUE(t.copy(0).record.gameRunning);
    QTcpSocket late;
    bool connected = false, closed = false, refused = false;
    QByteArray answer;
    QObject::connect(&late, &QAbstractSocket::connected, [&] {
        connected = true;
        late.write(buildJoinRequest("Late").c_str());
    });
    QObject::connect(&late, &QIODevice::readyRead, [&] { answer += late.readAll(); });
    QObject::connect(&late, &QAbstractSocket::disconnected, [&] { closed = true; });
    // A refused connection means nothing listened on the port. A remote close can arrive as this
    // error as well as through disconnected(), so both count as closed.
    QObject::connect(&late, &QAbstractSocket::errorOccurred, [&](QAbstractSocket::SocketError e) {
        refused |= e == QAbstractSocket::ConnectionRefusedError;
        closed |= e == QAbstractSocket::RemoteHostClosedError;
    });
    late.connectToHost(QHostAddress::LocalHost, t.copies[0]->transport.serverPort());
    ASSERT_TRUE(waitFor([&] { return closed || refused; }, 20000));
    EXPECT_FALSE(refused) << "the server stopped listening when the game began";
    EXPECT_TRUE(connected);
    EXPECT_EQ(answer, QByteArray()) << "no seat reply";
    EXPECT_EQ(t.copy(0).session->joiners(), 1);
    EXPECT_TRUE(t.copy(0).events.losses.empty());
    EXPECT_TRUE(t.copy(0).record.gameRunning);
    EXPECT_EQ(t.copy(0).session->connectionsHeld(), 1u);
}

TEST(TcpFailure, NobodyListeningMeansNoGame) {
    app();
    // A port the system gave to a socket that is bound but does not listen: it stays ours for
    // the test, and a connection to it is refused.
    QTcpSocket holder;
    // Binding without sharing keeps the port reserved by this socket; since it never listens,
    // connections to it are refused.
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    const quint16 port = holder.localPort();
    ASSERT_NE(port, 0);
    TNetCopy j("Ann", 1);
    j.copy->session->join(newGameFor("Ann"));
    j.transport.connectToHost("127.0.0.1", port);
    EXPECT_TRUE(waitFor([&] { return j.copy->events.noGames > 0; }));
    EXPECT_TRUE(j.copy->session->noGameFlag());
}

} // namespace
} // namespace vantor::lan::test
