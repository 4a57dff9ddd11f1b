// Two vantor-service processes on one PostgreSQL database behind HAProxy, configured by
// deploy/haproxy.cfg, under a mixed load of logins, Zovs transfers, record saves and reads; one
// service is killed in the middle. Only requests in flight at the kill may go unanswered (and
// only reads are asked again), and no Zovs appear or vanish. Run by ctest under pg_virtualenv.
#include "tests/service/service_process.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <random>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace vantor::test {
namespace {
namespace fs = std::filesystem;

// A port for the balancer to listen on, free now. It is taken below the kernel's range for the
// local ends of outgoing connections (32768 and up), so that no connection of another test can
// take it before the balancer does.
int freePort() {
    static std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = 20000 + static_cast<int>(random() % 12000);
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        const bool free = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        if (free) return port;
    }
    return 0;
}

// HAProxy in the foreground on the repository's configuration, its addresses from the
// environment as a deployment gives them.
class TBalancer {
public:
    TBalancer(const std::map<std::string, std::string>& env) {
        pid_ = ::fork();
        if (pid_ == 0) {
            for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
            ::execl(HAPROXY_PROGRAM, HAPROXY_PROGRAM, "-db", "-f", HAPROXY_CONFIG,
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~TBalancer() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }

private:
    pid_t pid_ = 0;
};

bool answers(int port, const std::string& path) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(std::chrono::seconds(1));
    const auto reply = client.Get(path.c_str());
    return reply && reply->status == 200;
}

std::string accountBody(const std::string& nick) {
    return "nick=" + nick + "&pw=load1234&city=Omsk&country1=Russia&country2=1-001&sex=W" +
           "&email=a@b.c&dater=12.12.2026&R01=xxx&R02=xxx&R03=xxx&R04=500&R05=0&R06=0";
}

TEST(ScaleOut, AKilledServiceLosesOnlyRequestsInFlightAndNoZovs) {
    const char* database = std::getenv("VANTOR_TEST_DATABASE");
    if (!database || std::string(database).rfind("postgresql:", 0) != 0)
        GTEST_SKIP() << "needs a PostgreSQL database (ctest runs this under pg_virtualenv)";
    const fs::path data1 = freshFolder("vantor-scale-1"), data2 = freshFolder("vantor-scale-2");
    auto service1 = std::make_unique<TServiceProcess>(data1, database);
    TServiceProcess service2(data2, database);
    ASSERT_GT(service1->port(), 0) << service1->readyLine();
    ASSERT_GT(service2.port(), 0) << service2.readyLine();

    const fs::path tls = freshFolder("vantor-scale-tls");
    ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost "
                           "-keyout " +
                           (tls / "key.pem").string() + " -out " + (tls / "cert.pem").string() +
                           " 2>/dev/null && cat " + (tls / "cert.pem").string() + " " +
                           (tls / "key.pem").string() + " > " + (tls / "both.pem").string())
                              .c_str()),
              0);
    const int local = freePort();
    int https = freePort();
    while (https == local) https = freePort();
    TBalancer balancer({{"VANTOR_BALANCER_LOCAL", "127.0.0.1:" + std::to_string(local)},
                        {"VANTOR_BALANCER_HTTPS", "127.0.0.1:" + std::to_string(https)},
                        {"VANTOR_BALANCER_CERT", (tls / "both.pem").string()},
                        {"VANTOR_SERVICE1", "127.0.0.1:" + std::to_string(service1->port())},
                        {"VANTOR_SERVICE2", "127.0.0.1:" + std::to_string(service2.port())}});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!answers(local, "/echo") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(answers(local, "/echo")) << "the balancer does not answer";
    // The public side speaks TLS only.
    EXPECT_EQ(std::system(("curl -sf --cacert " + (tls / "cert.pem").string() +
                           " https://localhost:" + std::to_string(https) + "/echo >/dev/null")
                              .c_str()),
              0);
    EXPECT_NE(std::system(("curl -sf --max-time 5 http://127.0.0.1:" + std::to_string(https) +
                           "/echo >/dev/null 2>&1")
                              .c_str()),
              0);

    httplib::Client setup("127.0.0.1", local);
    setup.set_read_timeout(std::chrono::seconds(30));
    const std::vector<std::string> nicks = {"Load1", "Load2", "Load3", "Load4", "Load5", "Load6"};
    static std::atomic<int> score{900000};
    for (const std::string& nick : nicks) {
        ASSERT_EQ(post(setup, "/acc", accountBody(nick)), "$ok") << nick;
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(post(setup, "/records",
                           "gid=1112&nick=" + nick + "&pw=load1234&city=Omsk&country=Russia" +
                               "&score=" + std::to_string(++score) + "&R7=M&R8=5.7f&R9=#&R10=#*"),
                      "$1");
        ASSERT_EQ(post(setup, "/acc", "nick=" + nick + "&pw=load1234&labelzovsave=0&R04=100"),
                  "$ok");
    }
    constexpr long kTotal = 600;

    // The load: each thread logs in, transfers, saves records and reads, one request at a
    // time; service 1 is killed once a third of the work is done.
    constexpr int kThreads = 6, kEach = 60;
    std::atomic<int> done{0}, unanswered{0}, wrong{0}, retriedReads{0};
    std::atomic<bool> killed{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(static_cast<unsigned>(t + 7));
            httplib::Client client("127.0.0.1", local);
            client.set_read_timeout(std::chrono::seconds(30));
            for (int i = 0; i < kEach; ++i) {
                const std::string& me = nicks[random() % nicks.size()];
                std::string other = me;
                while (other == me) other = nicks[random() % nicks.size()];
                const int kind = static_cast<int>(random() % 4);
                const bool read = kind >= 2;
                std::string body, path = "/acc";
                if (kind == 0) {
                    body = "nick=" + me + "&pw=load1234&labelzovtransfer=0&to=" + other +
                           "&R04=" + std::to_string(1 + random() % 30);
                } else if (kind == 1) {
                    path = "/records";
                    body = "gid=912&nick=" + me +
                           "&city=Omsk&country=Russia&score=" + std::to_string(random() % 5000) +
                           "&R7=M&R8=5.7f&R9=#&R10=#*";
                } else if (kind == 2) {
                    body = "nick=" + me + "&pw=load1234&labelzovread=0";
                } else {
                    path = "/records";
                    body = "gid=912";
                }
                std::string reply = post(client, path, body);
                // Reads change nothing: a lost one is asked again.
                for (int again = 0; read && reply.rfind('<', 0) == 0 && again < 5; ++again) {
                    ++retriedReads;
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    reply = post(client, path, body);
                }
                if (reply.rfind('<', 0) == 0)
                    ++unanswered;
                else if (kind == 0 && reply != "$ok" && reply != "$low")
                    ++wrong;
                if (++done == kThreads * kEach / 3 && !killed.exchange(true)) service1->kill();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    ASSERT_TRUE(killed);
    std::printf("%d requests, %d unanswered (in flight at the kill), %d reads asked again\n",
                kThreads * kEach, unanswered.load(), retriedReads.load());
    EXPECT_EQ(wrong, 0);
    // At most the requests the killed service held when it died, one per thread.
    EXPECT_LE(unanswered, kThreads);

    long sum = 0;
    for (const std::string& nick : nicks) {
        const std::string balance = post(setup, "/acc", "nick=" + nick + "&labelzovread=0");
        ASSERT_TRUE(balance.rfind('$', 0) == 0) << nick << ": " << balance;
        const long value = std::stol(balance.substr(1));
        EXPECT_GE(value, 0) << nick;
        sum += value;
    }
    EXPECT_EQ(sum, kTotal) << "Zovs appeared or vanished";
    // The survivor serves everything alone, new accounts included.
    EXPECT_EQ(post(setup, "/acc", accountBody("Late1")), "$ok");

    service1.reset();
    for (const fs::path& folder : {data1, data2, tls}) fs::remove_all(folder);
}

} // namespace
} // namespace vantor::test
