// The service client through the program's transport against a real server on 127.0.0.1.
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "tests/online/local_http_server.h"

#include <chrono>
#include <gtest/gtest.h>

namespace vantor::online {
namespace {

using test::TAnswer;
using test::TLocalHttpServer;
using test::TSeenRequest;
using namespace std::chrono_literals;

TEST(ServiceClientNet, LoginAndRecordSaveReachTheServiceAsItReadsThem) {
    test::netApp();
    TLocalHttpServer server([](const TSeenRequest& r) {
        if (r.target == "/acc") return TAnswer{TAnswer::Kind::Reply, 200, "$Tver Russia 1-001 W"};
        return TAnswer{TAnswer::Kind::Reply, 200, "$3"};
    });
    const auto http = makeQtHttpTransport();
    TServiceClient client(*http, serviceEndpoints(server.url("")));

    TZovUser user;
    user.Nick = "Ann";
    user.Pw = "p&=1";
    ASSERT_TRUE(client.readUser(user));
    EXPECT_EQ(user.Country2, "1-001");

    TZovRecord record;
    record.GID = kAccountRecordTable;
    record.Nick = "Ann";
    record.City = "Тверь";
    record.Score = 140;
    EXPECT_EQ(client.saveRecord(record, "pw"), 3);

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].target, "/acc");
    EXPECT_EQ(seen[0].body, "nick=Ann&pw=p%26%3D1&label0=0");
    EXPECT_EQ(seen[0].header("X-Zov-Body"), "list");
    EXPECT_EQ(seen[0].header("User-Agent"), "ZovSpecAccess");
    EXPECT_EQ(seen[0].header("Accept"), "text/html, */*");
    EXPECT_EQ(seen[1].target, "/records");
    EXPECT_EQ(seen[1].body, "gid=1112&nick=Ann&pw=pw&city=\xD2\xE2\xE5\xF0\xFC&country=#&score=140"
                            "&R7=#&R8=5.7f&R9=#&R10=#**");
    EXPECT_EQ(seen[1].header("X-Zov-Body"), std::nullopt);
    EXPECT_EQ(seen[1].header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST(ServiceClientNet, AListThatDoesNotAnswerEndsAfterItsReadTimeOut) {
    test::netApp();
    TLocalHttpServer server([](const TSeenRequest&) {
        return TAnswer{TAnswer::Kind::Silent, 0, ""};
    });
    const auto http = makeQtHttpTransport();
    TServiceClient client(*http, serviceEndpoints(server.url("")));
    TRecordList records;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.recordList(kChatRecordTable, records));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_TRUE(records[1].empty());
}

} // namespace
} // namespace vantor::online
