// The account record as the service's reply to a fetch gives it.
#include "online/zov_game.h"

#include <gtest/gtest.h>

namespace vantor::online {
namespace {

// Each case gives a reply text, whether the parser reports a dollar sign in it (its return value),
// and the record fields expected afterwards. The fields read in order are Kon, Best, Rating,
// Sessions, KonL, Score, R1 and R2. For example, "x$12 300 3,5 2 19 -40 9 abc$tail" yields Kon 12,
// Best 300, Rating 3.5, Sessions 2, KonL 19, Score -40, R1 9 and R2 "abc".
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
        // Fields are preset to values no case expects, except Best and KonL, which are preset to
        // 7. So a reply with too few values, such as "$1 2", shows whether each field was reset to
        // its default or kept.
        record.Kon = 99;
        record.Rating = 5;
        record.R2 = "old";
        record.Best = 7;
        record.KonL = 7;
        // PlayNow starts as 'Y' and must read 'N' after every case, even an empty reply with no
        // dollar sign.
        record.PlayNow = 'Y';
        EXPECT_EQ(parseZovGameReply(c.reply, record), c.dollar) << c.reply;
        EXPECT_EQ(record.Kon, c.kon) << c.reply;
        EXPECT_EQ(record.Best, c.best) << c.reply;
        EXPECT_EQ(record.Sessions, c.sessions) << c.reply;
        EXPECT_EQ(record.KonL, c.konL) << c.reply;
        EXPECT_EQ(record.Score, c.score) << c.reply;
        EXPECT_EQ(record.R1, c.r1) << c.reply;
        // The double comparison allows a few units in the last place, since the rating is parsed
        // from text such as "-49.95" or "3,5".
        EXPECT_DOUBLE_EQ(record.Rating, c.rating) << c.reply;
        EXPECT_EQ(record.R2, c.r2) << c.reply;
        EXPECT_EQ(record.PlayNow, 'N');
    }
}

} // namespace
} // namespace vantor::online
