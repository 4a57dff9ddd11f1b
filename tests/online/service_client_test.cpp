// The service client over a scripted transport: where each request goes, with which headers and
// time bound, and what each returns when the service cannot be reached.
#include "online/service_client.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::online {
namespace {

using namespace std::chrono_literals;

// Answers every request with the same reply and keeps what it was asked.
class TScriptedHttp final : public THttpTransport {
public:
    explicit TScriptedHttp(THttpReply answer = {THttpFailure::None, 200, ""})
        : answer(std::move(answer)) {}
    THttpReply send(const THttpRequest& request) override {
        asked.push_back(request);
        return answer;
    }
    THttpReply answer;
    std::vector<THttpRequest> asked;
};

std::optional<std::string> header(const THttpRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers)
        if (key == name) return value;
    return std::nullopt;
}

const TServiceEndpoints kEndpoints = serviceEndpoints("http://127.0.0.1:25680/ignored");

struct TCall {
    const char* name;
    std::function<void(TServiceClient&)> call;
    std::string url;
    std::chrono::milliseconds deadline;
    bool fieldList;
};

std::vector<TCall> everyRequest() {
    TZovUser user;
    user.Nick = "Ann";
    user.Pw = "secret";
    TRecordList records;
    TTopTenList top;
    TTableList tables;
    TZovStat stat;
    TZovGame game;
    TInfo14 info;
    const auto& e = kEndpoints;
    const auto list = kListReadTimeout;
    const auto other = kRequestTimeout;
    return {
        {"user save", [=](TServiceClient& c) { c.saveUser(user); }, e.account, other, false},
        {"user read", [=](TServiceClient& c) mutable { c.readUser(user); }, e.account, other, true},
        {"zovs read", [](TServiceClient& c) { c.readZovs("Ann"); }, e.account, other, true},
        {"zovs save", [](TServiceClient& c) { c.saveZovs("Ann", "pw", 3); }, e.account, other,
         false},
        {"zovs transfer", [](TServiceClient& c) { c.transferZovs("Ann", "pw", "Bob", 3); },
         e.account, other, false},
        {"profile read", [=](TServiceClient& c) mutable { c.readProfile("Ann", info); }, e.account,
         other, true},
        {"profile save", [=](TServiceClient& c) { c.saveProfile("Ann", "pw", info); }, e.account,
         other, false},
        {"game statistics read",
         [=](TServiceClient& c) mutable { c.readGameStats("Ann", "pw", game); }, e.account, other,
         true},
        {"game statistics save", [=](TServiceClient& c) { c.saveGameStats("Ann", "pw", game); },
         e.account, other, false},
        {"rating place", [](TServiceClient& c) { c.ratingPlace(1.5); }, e.account, other, false},
        {"account count", [](TServiceClient& c) { c.accountCount(); }, e.account, other, false},
        {"rating top ten", [=](TServiceClient& c) mutable { c.ratingTopTen(top); }, e.account,
         other, true},
        {"record count", [](TServiceClient& c) { c.recordCount(812); }, e.records, other, true},
        {"record list", [=](TServiceClient& c) mutable { c.recordList(812, records); }, e.records,
         list, true},
        {"record search",
         [=](TServiceClient& c) mutable { c.recordSearch(812, "Ann", "Tver", records); }, e.records,
         list, false},
        {"record save", [](TServiceClient& c) { c.saveRecord(TZovRecord{}); }, e.records, other,
         false},
        {"statistics read", [=](TServiceClient& c) mutable { c.readStatistics(stat); },
         e.statistics, list, true},
        {"statistics start", [](TServiceClient& c) { c.statisticsStart(true); }, e.statistics,
         other, false},
        {"statistics counter", [](TServiceClient& c) { c.statisticsCounter(1, "Ann"); },
         e.statistics, other, false},
        {"statistics results", [](TServiceClient& c) { c.statisticsResults({}); }, e.statistics,
         other, false},
        {"table list", [=](TServiceClient& c) mutable { c.tableList(tables); }, e.tournament, list,
         true},
        {"server information", [](TServiceClient& c) { c.serverInfo(); }, e.tournament, other,
         true},
        {"seat write",
         [](TServiceClient& c) { c.writeSeat(1, 1, TSeatAction::Take, TZovClient{}, "pw"); },
         e.tournament, other, false},
        {"seat read", [](TServiceClient& c) { c.readSeat(1, 2); }, e.tournament, other, false},
        {"tournament rating", [](TServiceClient& c) { c.tourRating("Ann"); }, e.tournament, other,
         false},
        {"tournament top ten",
         [=](TServiceClient& c) mutable { c.tourTopTen(TTourOrder::Score, records); }, e.tournament,
         other, true},
        {"tournament place", [](TServiceClient& c) { c.tourPlace(TTourOrder::Rating, 4); },
         e.tournament, other, false},
    };
}

TEST(ServiceClient, EveryRequestIsABoundedFormPostToItsEndpoint) {
    EXPECT_EQ(kEndpoints.account, "http://127.0.0.1:25680/acc");
    EXPECT_EQ(kEndpoints.avatarFolder, "http://127.0.0.1:25680/avatars/");
    for (const TCall& c : everyRequest()) {
        TScriptedHttp http;
        TServiceClient client(http, kEndpoints);
        c.call(client);
        ASSERT_EQ(http.asked.size(), 1u) << c.name;
        const THttpRequest& r = http.asked[0];
        EXPECT_EQ(r.method, "POST") << c.name;
        EXPECT_EQ(r.url, c.url) << c.name;
        EXPECT_EQ(r.deadline, c.deadline) << c.name;
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded") << c.name;
        EXPECT_EQ(header(r, "User-Agent"), "ZovSpecAccess") << c.name;
        EXPECT_EQ(header(r, "Accept"), "text/html, */*") << c.name;
        EXPECT_EQ(header(r, "X-Zov-Body"),
                  c.fieldList ? std::optional<std::string>("list") : std::nullopt)
            << c.name;
        EXPECT_FALSE(r.body.empty()) << c.name;
    }
}

TEST(ServiceClient, UnreachableServiceGivesEachRequestsFailureValue) {
    for (const THttpFailure failure :
         {THttpFailure::Network, THttpFailure::Timeout, THttpFailure::Status, THttpFailure::Busy}) {
        TScriptedHttp http({failure, 0, "$ok 12"});
        TServiceClient c(http, kEndpoints);
        TZovUser user;
        user.Nick = "Ann";
        user.Pw = "pw";
        user.City = "Tver";
        EXPECT_EQ(c.saveUser(user), TUserSave::Failed);
        EXPECT_FALSE(c.readUser(user));
        EXPECT_EQ(user.City, "#"); // reset, not the old value
        EXPECT_EQ(c.readZovs("Ann"), std::nullopt);
        EXPECT_FALSE(c.saveZovs("Ann", "pw", 1));
        EXPECT_EQ(c.transferZovs("Ann", "pw", "Bob", 1), TZovsTransfer::Failed);
        TInfo14 info;
        info.Name1 = "kept";
        EXPECT_FALSE(c.readProfile("Ann", info));
        EXPECT_EQ(info.Name1, "kept");
        EXPECT_FALSE(c.saveProfile("Ann", "pw", info));
        TZovGame game;
        game.Kon = 5;
        EXPECT_FALSE(c.readGameStats("Ann", "pw", game));
        EXPECT_EQ(game.Kon, 0);
        EXPECT_FALSE(c.saveGameStats("Ann", "pw", game));
        EXPECT_EQ(c.ratingPlace(1), -1);
        EXPECT_EQ(c.accountCount(), -1);
        TTopTenList top;
        top[1].Nick = "old";
        EXPECT_FALSE(c.ratingTopTen(top));
        EXPECT_EQ(top[1].Nick, "");
        EXPECT_EQ(c.avatar("Ann"), std::nullopt);
        EXPECT_EQ(c.uploadAvatar("Ann", "pw", "\xFF\xD8\xFF jpeg"), TAvatarUpload::Failed);
        EXPECT_EQ(c.recordCount(812), std::nullopt);
        TRecordList records;
        records[1].Nick = "old";
        EXPECT_FALSE(c.recordList(812, records));
        EXPECT_TRUE(records[1].empty());
        EXPECT_EQ(records[1].GID, 812);
        EXPECT_FALSE(c.recordSearch(912, "Ann", "Tver", records));
        EXPECT_EQ(records[1].GID, 912);
        EXPECT_EQ(c.saveRecord(TZovRecord{}), std::nullopt);
        TZovStat stat;
        stat.Stat1 = 9;
        EXPECT_FALSE(c.readStatistics(stat));
        EXPECT_EQ(stat.Stat1, 0);
        EXPECT_FALSE(c.statisticsStart(false));
        EXPECT_FALSE(c.statisticsCounter(1, "Ann"));
        EXPECT_FALSE(c.statisticsResults({}));
        TTableList tables;
        tables[1].IP = "old";
        EXPECT_FALSE(c.tableList(tables));
        EXPECT_EQ(tables[1].IP, "");
        EXPECT_EQ(c.serverInfo(), std::nullopt);
        EXPECT_EQ(c.writeSeat(1, 1, TSeatAction::Take, TZovClient{}, "pw"), TSeatWrite::Failed);
        EXPECT_EQ(c.readSeat(1, 1), std::nullopt);
        EXPECT_EQ(c.tourRating("Ann"), std::nullopt);
        EXPECT_FALSE(c.tourTopTen(TTourOrder::Games, records));
        EXPECT_EQ(c.tourPlace(TTourOrder::Games, 1), -1);
        EXPECT_EQ(c.page("http://127.0.0.1:25680/config"), std::nullopt);
    }
}

TEST(ServiceClient, AnsweredRequestsReadTheirReplies) {
    TScriptedHttp http({THttpFailure::None, 200, "$Tver Russia 1-001 W a@b 01.02.2024 x x x 7"});
    TServiceClient c(http, kEndpoints);
    TZovUser user;
    user.Nick = "Ann";
    user.Pw = "pw";
    ASSERT_TRUE(c.readUser(user));
    EXPECT_EQ(user.City, "Tver");
    EXPECT_EQ(user.R04, 7);

    http.answer.body = "$1 x 140 Ann 1-001 Tver W 5.7f # #*";
    TRecordList records;
    ASSERT_TRUE(c.recordList(100, records));
    EXPECT_EQ(records[1].Score, 140);
    EXPECT_TRUE(records[2].empty());

    // A game statistics read is ok whenever the service answered, values or not.
    http.answer.body = "nothing";
    TZovGame game;
    EXPECT_TRUE(c.readGameStats("Ann", "pw", game));
    http.answer.body = "$1ok#";
    EXPECT_TRUE(c.statisticsStart(true));
    http.answer.body = "$low";
    EXPECT_EQ(c.transferZovs("Ann", "pw", "Bob", 9), TZovsTransfer::LowBalance);
    http.answer.body = "<html>not found</html>";
    EXPECT_EQ(c.avatar("Ann"), std::nullopt);
    http.answer.body = "\xFF\xD8\xFF\xE0rest";
    EXPECT_EQ(c.avatar("Ann"), http.answer.body);
    EXPECT_EQ(http.asked.back().method, "GET");
    EXPECT_EQ(http.asked.back().url, "http://127.0.0.1:25680/avatars/Ann.jpg");
}

TEST(ServiceClient, AvatarsThatCannotBeRightAreNotSent) {
    TScriptedHttp http({THttpFailure::None, 200, "$ok"});
    TServiceClient c(http, kEndpoints);
    EXPECT_EQ(c.uploadAvatar("Ann", "pw", "GIF89a"), TAvatarUpload::Refused);
    EXPECT_EQ(c.uploadAvatar("Ann", "pw", "\xFF\xD8\xFF" + std::string(kMaxAvatarBytes, 'x')),
              TAvatarUpload::Refused);
    EXPECT_TRUE(http.asked.empty());
    EXPECT_EQ(c.uploadAvatar("Ann", "pw", "\xFF\xD8\xFF small"), TAvatarUpload::Done);
    ASSERT_EQ(http.asked.size(), 1u);
    EXPECT_EQ(http.asked[0].url, "http://127.0.0.1:25680/avatars");
    EXPECT_EQ(http.asked[0].deadline, kRequestTimeout);
}

} // namespace
} // namespace vantor::online
