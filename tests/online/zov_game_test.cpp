// The account record's exchange with the service: the request bodies and the reading of replies.
#include "online/zov_game.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vantor::online {
namespace {

TEST(AccountExchange, FetchReplyParser) {
    const struct {
        const char* reply;
        bool dollar;
        std::int32_t kon, best, sessions, konL, score, r1;
        double rating;
        const char* r2;
    } cases[] = {
        {"", false, 0, 7, 0, 7, 0, 0, 0.0, "#"},
        {"no values", false, 0, 7, 0, 7, 0, 0, 0.0, "#"},
        {"x$12 300 3,5 2 19 -40 9 abc$tail", true, 12, 300, 2, 19, -40, 9, 3.5, "abc"},
        {"$12 300 -49.95 2 7 -40 9 abc\r\n", true, 12, 300, 2, 7, -40, 9, -49.95, "abc"},
        {"$1 2", true, 1, 2, 0, 7, 0, 0, 0.0, "#"},
        {"$a b c d e f g h", true, 0, 7, 0, 7, 0, 0, 0.0, "h"},
        // The first character after the digits is the decimal mark, whatever it is.
        {"$99999999999 1 1e400 2", true, 0, 1, 2, 7, 0, 0, 1.4, "#"},
        {"$1 2 nan 3", true, 1, 2, 3, 7, 0, 0, 0.0, "#"},
        {"$  4   5  6  ", true, 4, 5, 0, 7, 0, 0, 6.0, "#"},
        {"$", true, 0, 7, 0, 7, 0, 0, 0.0, "#"},
    };
    for (const auto& c : cases) {
        TZovGame record;
        record.Kon = 99;
        record.Rating = 5;
        record.R2 = "old";
        record.Best = 7;
        record.KonL = 7;
        record.PlayNow = 'Y';
        EXPECT_EQ(parseZovGameReply(c.reply, record), c.dollar) << c.reply;
        EXPECT_EQ(record.Kon, c.kon) << c.reply;
        EXPECT_EQ(record.Best, c.best) << c.reply;
        EXPECT_EQ(record.Sessions, c.sessions) << c.reply;
        EXPECT_EQ(record.KonL, c.konL) << c.reply;
        EXPECT_EQ(record.Score, c.score) << c.reply;
        EXPECT_EQ(record.R1, c.r1) << c.reply;
        EXPECT_DOUBLE_EQ(record.Rating, c.rating) << c.reply;
        EXPECT_EQ(record.R2, c.r2) << c.reply;
        EXPECT_EQ(record.PlayNow, 'N');
    }
}

TEST(AccountExchange, Bodies) {
    EXPECT_EQ(zovGameFetchBody("Ann", "pw"), "nick=Ann&pw=pw&qvtlx9best=0");
    TZovGame record;
    record.Kon = 12;
    record.Best = 300;
    record.Rating = -49.95;
    record.Sessions = 2;
    record.KonL = 7;
    record.Score = -40;
    record.R1 = 9;
    record.R2 = "#";
    EXPECT_EQ(zovGameStoreBody("A n&b", "p=1", record),
              "nick=A%20n%26b&pw=p%3D1&qvtlx9kon=12&qvtlx9best=300&qvtlx9rating=-49.95"
              "&qvtlx9ses=2&qvtlx9konl=7&qvtlx9score=-40&qvtlx9R1=9&qvtlx9R2=%23");
    const struct {
        double rating;
        const char* text;
    } ratings[] = {{0.0, "0"},   {0.000009, "0"},    {-0.000009, "0"}, {0.00001, "0.00001"},
                   {2.5, "2.5"}, {-49.95, "-49.95"}, {NAN, "0"},       {1234.125, "1234.125"}};
    for (const auto& r : ratings) EXPECT_EQ(accountRatingText(r.rating), r.text) << r.rating;
    EXPECT_TRUE(zovGameStoreReplyOk("result: ok"));
    EXPECT_FALSE(zovGameStoreReplyOk("error"));
}

// Answers every request with the same reply and keeps what it was asked.
class TScriptedHttp final : public THttpTransport {
public:
    explicit TScriptedHttp(THttpReply answer) : answer(std::move(answer)) {}
    THttpReply send(const THttpRequest& request) override {
        asked.push_back(request);
        return answer;
    }
    THttpReply answer;
    std::vector<THttpRequest> asked;
};

TEST(AccountExchange, FetchAndStoreAreFormPosts) {
    TScriptedHttp fetch({THttpFailure::None, 200, "$12 300 3.5 2 7 -40 9 abc"});
    TZovGame record;
    ASSERT_TRUE(fetchZovGame(fetch, "http://zov.example/acc.php", "Ann", "pw", record));
    ASSERT_EQ(fetch.asked.size(), 1u);
    EXPECT_EQ(fetch.asked[0].method, "POST");
    EXPECT_EQ(fetch.asked[0].url, "http://zov.example/acc.php");
    EXPECT_EQ(fetch.asked[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(fetch.asked[0].body, zovGameFetchBody("Ann", "pw"));
    EXPECT_EQ(record.Kon, 12);
    EXPECT_EQ(record.KonL, 7);
    EXPECT_EQ(record.R2, "abc");

    // A failed fetch reports failure and leaves the reset record, not the old values.
    TScriptedHttp down({THttpFailure::Timeout, 0, {}});
    EXPECT_FALSE(fetchZovGame(down, "http://zov.example/acc.php", "Ann", "pw", record));
    EXPECT_EQ(record.Kon, 0);
    EXPECT_EQ(record.R2, "#");

    for (const auto& [reply, ok] : std::vector<std::pair<THttpReply, bool>>{
             {{THttpFailure::None, 200, "result: ok"}, true},
             {{THttpFailure::None, 200, "refused"}, false},
             {{THttpFailure::Status, 500, {}}, false},
         }) {
        TScriptedHttp store(reply);
        record.Kon = 13;
        EXPECT_EQ(storeZovGame(store, "http://zov.example/acc.php", "Ann", "pw", record), ok);
        ASSERT_EQ(store.asked.size(), 1u);
        EXPECT_EQ(store.asked[0].method, "POST");
        EXPECT_EQ(store.asked[0].body, zovGameStoreBody("Ann", "pw", record));
    }
}

} // namespace
} // namespace vantor::online
