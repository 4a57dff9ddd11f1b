// The program's HTTP transport against a real server on 127.0.0.1.
#include "online/net/qt_http.h"
#include "tests/online/local_http_server.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>

namespace vantor::online {
namespace {

using test::TAnswer;
using test::TLocalHttpServer;
using test::TSeenRequest;
using namespace std::chrono_literals;

// No request may take longer than this, whatever goes wrong.
constexpr auto kDoesNotHang = 20s;

class QtHttpTest : public ::testing::Test {
protected:
    void SetUp() override { test::netApp(); }

    // Sends and checks the exchange ended within the "does not hang" bound.
    THttpReply send(const THttpRequest& request) {
        const auto start = std::chrono::steady_clock::now();
        THttpReply reply = http->send(request);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kDoesNotHang) << request.url;
        return reply;
    }

    std::unique_ptr<THttpTransport> http = makeQtHttpTransport();
};

TEST_F(QtHttpTest, GetBringsTheWholeBodyAndNamesTheProgram) {
    TLocalHttpServer server([](const TSeenRequest& r) {
        return TAnswer{TAnswer::Kind::Reply, 200, "page " + r.target};
    });
    THttpRequest request;
    request.url = server.url("/get_ip.php?x=1");
    const THttpReply reply = send(request);
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "page /get_ip.php?x=1");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].header("User-Agent"), "ZovSpecAccess");
}

TEST_F(QtHttpTest, PostCarriesBodyContentTypeAndHeaders) {
    TLocalHttpServer server([](const TSeenRequest& r) {
        return TAnswer{TAnswer::Kind::Reply, 200, "$ok " + r.body};
    });
    THttpRequest request;
    request.method = "POST";
    request.url = server.url("/acc.php");
    request.body = "nick=Ann&pw=p%3D1&qvtlx9best=0";
    request.contentType = "application/x-www-form-urlencoded";
    request.headers = {{"Accept", "text/html, */*"}};
    const THttpReply reply = send(request);
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body, "$ok nick=Ann&pw=p%3D1&qvtlx9best=0");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/acc.php");
    EXPECT_EQ(seen[0].body, request.body);
    EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].header("Accept"), "text/html, */*");
    EXPECT_EQ(seen[0].header("User-Agent"), "ZovSpecAccess");
}

TEST_F(QtHttpTest, PostWithoutContentTypeIsSentAsAForm) {
    TLocalHttpServer server([](const TSeenRequest&) { return TAnswer{}; });
    THttpRequest request;
    request.method = "POST";
    request.url = server.url("/");
    request.body = "label1=0";
    EXPECT_TRUE(send(request).ok());
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(QtHttpTest, BodyUpToTheCapIsKept) {
    const std::string body(4096, 'p');
    TLocalHttpServer server([&](const TSeenRequest&) { return TAnswer{{}, 200, body}; });
    THttpRequest request;
    request.url = server.url("/pack");
    request.maxBytes = body.size();
    const THttpReply reply = send(request);
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body, body);
}

TEST_F(QtHttpTest, EveryFailureHasItsKindAndKeepsNoBody) {
    const std::string huge(3 << 20, 'x');
    const struct {
        const char* name;
        TAnswer answer;
        std::size_t maxBytes;
        THttpFailure failure;
        int status;
    } cases[] = {
        {"not found",
         {TAnswer::Kind::Reply, 404, "no such page"},
         1 << 20,
         THttpFailure::Status,
         404},
        {"server error", {TAnswer::Kind::Reply, 500, "oops"}, 1 << 20, THttpFailure::Status, 500},
        {"over the cap", {TAnswer::Kind::Reply, 200, huge}, 1 << 20, THttpFailure::TooLarge, 200},
        {"slow drip",
         {TAnswer::Kind::Drip, 200, std::string(100, 'd'), 100ms},
         1 << 20,
         THttpFailure::Timeout,
         200},
        {"never answers", {TAnswer::Kind::Silent, 0, ""}, 1 << 20, THttpFailure::Timeout, 0},
        {"closes at once", {TAnswer::Kind::Close, 0, ""}, 1 << 20, THttpFailure::Network, 0},
        {"closes halfway",
         {TAnswer::Kind::Truncated, 200, std::string(1000, 't')},
         1 << 20,
         THttpFailure::Network,
         200},
    };
    for (const auto& c : cases) {
        TLocalHttpServer server([&](const TSeenRequest&) { return c.answer; });
        THttpRequest request;
        request.url = server.url("/x");
        request.deadline = 300ms;
        request.maxBytes = c.maxBytes;
        const THttpReply reply = send(request);
        EXPECT_FALSE(reply.ok()) << c.name;
        EXPECT_EQ(reply.failure, c.failure) << c.name;
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_TRUE(reply.body.empty()) << c.name;
    }
}

TEST_F(QtHttpTest, AServiceThatRanOutOfTimeIsNotAskedAgainForAWhile) {
    TLocalHttpServer silent([](const TSeenRequest&) {
        return TAnswer{TAnswer::Kind::Silent, 0, ""};
    });
    TLocalHttpServer other([](const TSeenRequest&) {
        return TAnswer{TAnswer::Kind::Reply, 200, "ok"};
    });
    THttpRequest request;
    request.url = silent.url("/config");
    request.deadline = 300ms;
    EXPECT_EQ(send(request).failure, THttpFailure::Timeout);
    ASSERT_EQ(silent.requests().size(), 1u);
    // The next request to the same service fails at once without reaching it ...
    request.url = silent.url("/stat");
    request.deadline = 5000ms;
    EXPECT_EQ(send(request).failure, THttpFailure::Timeout);
    EXPECT_EQ(silent.requests().size(), 1u);
    // ... while another service is asked as usual.
    request.url = other.url("/config");
    const THttpReply reply = send(request);
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.body, "ok");
}

TEST_F(QtHttpTest, RefusedConnectionIsANetworkFailure) {
    std::uint16_t port = 0;
    {
        // A port that was just free and has nobody listening on it now.
        TLocalHttpServer closed([](const TSeenRequest&) { return TAnswer{}; });
        port = closed.port();
    }
    THttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/";
    const THttpReply reply = send(request);
    EXPECT_EQ(reply.failure, THttpFailure::Network);
    EXPECT_EQ(reply.status, 0);
}

TEST_F(QtHttpTest, BadUrlsAreRefusedBeforeAnyConnection) {
    for (const char* url : {"", "not a url", "ftp://127.0.0.1/pack.dll", "http:///path",
                            "127.0.0.1/get_ip.php", "http://exa mple.com/", "file:///etc/passwd"}) {
        THttpRequest request;
        request.url = url;
        EXPECT_EQ(send(request).failure, THttpFailure::BadUrl) << url;
    }
}

TEST_F(QtHttpTest, OneTransportServesRequestAfterRequest) {
    int count = 0;
    TLocalHttpServer server([&](const TSeenRequest&) {
        ++count;
        return TAnswer{{}, 200, std::to_string(count)};
    });
    for (int i = 1; i <= 3; ++i) {
        THttpRequest request;
        request.url = server.url("/n");
        const THttpReply reply = send(request);
        ASSERT_TRUE(reply.ok()) << i;
        EXPECT_EQ(reply.body, std::to_string(i));
    }
}

TEST_F(QtHttpTest, ARequestAskedForWhileOneWaitsIsRefusedAndTheFirstCompletes) {
    TLocalHttpServer server([](const TSeenRequest&) {
        return TAnswer{TAnswer::Kind::Drip, 200, std::string(20, 'd'), 50ms};
    });
    THttpRequest request;
    request.url = server.url("/slow");
    // A timer that fires while the first request waits, as a window's timer would.
    std::optional<THttpReply> nested;
    QTimer::singleShot(100ms, [&] { nested = http->send(request); });
    const THttpReply reply = send(request);
    ASSERT_TRUE(reply.ok());
    EXPECT_EQ(reply.body, std::string(20, 'd'));
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(nested->failure, THttpFailure::Busy);
    EXPECT_EQ(server.requests().size(), 1u);
    // And the transport is free again afterwards.
    EXPECT_TRUE(send(request).ok());
}

} // namespace
} // namespace vantor::online
