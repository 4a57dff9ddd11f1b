// The address-echo page over a real server on 127.0.0.1.
#include "online/address_echo.h"
#include "online/net/qt_http.h"
#include "tests/online/local_http_server.h"

#include <QCoreApplication>
#include <chrono>
#include <gtest/gtest.h>

namespace vantor::online {
namespace {

using test::TAnswer;
using test::TLocalHttpServer;
using test::TSeenRequest;
using namespace std::chrono_literals;

// Each case starts a fresh local server that gives the case's answer. With a 300 ms deadline
// passed to fetchEchoAddress, the silent case must return empty well inside 20 s.
TEST(AddressEchoPage, GivesATrimmedAddressOrNothing) {
    test::netApp();
    const auto http = makeQtHttpTransport();
    const struct {
        const char* name;
        TAnswer answer;
        const char* address;
    } cases[] = {
        {"address", {TAnswer::Kind::Reply, 200, " 198.51.100.23 \r\n"}, "198.51.100.23"},
        {"a page", {TAnswer::Kind::Reply, 200, "<html>not an address</html>"}, ""},
        {"a long page", {TAnswer::Kind::Reply, 200, std::string(4096, ' ') + "198.51.100.23"}, ""},
        {"not found", {TAnswer::Kind::Reply, 404, "198.51.100.23"}, ""},
        {"silent", {TAnswer::Kind::Silent, 0, ""}, ""},
    };
    for (const auto& c : cases) {
        TLocalHttpServer server([&](const TSeenRequest&) { return c.answer; });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(fetchEchoAddress(*http, server.url("/get_ip.php"), 300ms), c.address) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s)
            << c.name << ": a silent service does not hold the window";
        // Even failing cases send exactly one request to the given path.
        ASSERT_EQ(server.requests().size(), 1u) << c.name;
        EXPECT_EQ(server.requests()[0].target, "/get_ip.php");
    }
    // The probe server is destroyed at the end of its block, closing its listener, so the fetch
    // finds nothing listening on that port and returns empty.
    std::uint16_t closed = 0;
    {
        TLocalHttpServer probe([](const TSeenRequest&) { return TAnswer{}; });
        closed = probe.port();
    }
    EXPECT_EQ(fetchEchoAddress(*http, "http://127.0.0.1:" + std::to_string(closed) + "/get_ip.php"),
              "");
    // An empty URL returns empty as well.
    EXPECT_EQ(fetchEchoAddress(*http, ""), "");
}

} // namespace
} // namespace vantor::online
