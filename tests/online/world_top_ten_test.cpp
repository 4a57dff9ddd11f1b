// The world top ten's rules without a window: what the window remembers, what each category
// shows, when a cycle result may be sent, and the statistics reply and rows.
#include "online/world_top_ten.h"

#include <gtest/gtest.h>

namespace vantor::online {
namespace {

TEST(WorldTopTen, TheMenuIconKeepsOnlyTheTablesOfCycleResults) {
    const struct {
        int before, opened;
    } cases[] = {{0, 3}, {1, 3}, {2, 2}, {3, 3}, {4, 4}, {5, 3}, {6, 3}, {7, 3}, {-4, 3}, {99, 3}};
    // Opening keeps categories 2, 3 and 4; anything else, including out-of-range values such as -4
    // and 99, opens category 3.
    for (const auto& c : cases) EXPECT_EQ(categoryOnOpen(c.before), c.opened) << c.before;
    // The local top ten opens category 6 or, when the flag is true, 7.
    EXPECT_EQ(localTopTenCategory(false), 6);
    EXPECT_EQ(localTopTenCategory(true), 7);
}

TEST(WorldTopTen, EachCategoryHasItsSourceAndColumns) {
    using S = TCategorySource;
    const struct {
        int category;
        S source;
        std::int32_t table;
        bool flag, sex, place, withCountry, result, account;
        TPlatform icon;
    } cases[] = {
        {1, S::RatingTopTen, 0, true, true, false, false, false, false, TPlatform::Account},
        {2, S::RecordTable, 1112, false, true, true, true, true, true, TPlatform::Account},
        {3, S::RecordTable, 812, true, true, true, false, true, false, TPlatform::Windows},
        {4, S::RecordTable, 912, false, true, true, true, true, false, TPlatform::Android},
        {5, S::TourTopTen, 0, true, true, true, false, false, false, TPlatform::Windows},
        {6, S::LocalClub, 0, false, false, false, false, false, false, TPlatform::Windows},
        {7, S::LocalClub, 0, false, false, false, false, false, false, TPlatform::Windows},
    };
    // Categories 2 to 4 read record tables 1112, 812 and 912; categories 1, 5, 6 and 7 read other
    // sources and use table 0.
    for (const auto& c : cases) {
        const TCategoryRule r = categoryRule(c.category);
        EXPECT_EQ(r.source, c.source) << c.category;
        EXPECT_EQ(r.table, c.table) << c.category;
        EXPECT_EQ(r.flag, c.flag) << c.category;
        EXPECT_EQ(r.sex, c.sex) << c.category;
        EXPECT_EQ(r.numberIsPlace, c.place) << c.category;
        EXPECT_EQ(r.cityWithCountry, c.withCountry) << c.category;
        EXPECT_EQ(r.resultArea, c.result) << c.category;
        EXPECT_EQ(r.accountSearch, c.account) << c.category;
        EXPECT_EQ(r.icon, c.icon) << c.category;
    }
    // Each platform's table number matches the one its record category reads.
    EXPECT_EQ(platformTable(TPlatform::Windows), 812);
    EXPECT_EQ(platformTable(TPlatform::Android), 912);
    EXPECT_EQ(platformTable(TPlatform::Account), 1112);
    // The order index runs 0 score, 1 rating, 2 games.
    EXPECT_EQ(tourOrderOf(0), TTourOrder::Score);
    EXPECT_EQ(tourOrderOf(1), TTourOrder::Rating);
    EXPECT_EQ(tourOrderOf(2), TTourOrder::Games);
}

TEST(WorldTopTen, SendIsAllowedByTheJudgementsOfNickAndCity) {
    using J = TJudgement;
    const struct {
        J nick, city;
        bool passportOpened, sent, allowed;
    } cases[] = {
        {J::Good, J::Good, false, false, true},
        {J::Acceptable, J::Acceptable, false, false, true}, // Russian letters, first show
        {J::Acceptable, J::Good, true, false, false},       // ... after the passport window
        {J::Good, J::Acceptable, true, false, true},
        {J::Bad, J::Good, false, false, false},
        {J::Good, J::Bad, false, false, false},
        {J::Good, J::Bad, true, false, false},
        {J::Good, J::Good, false, true, false}, // sent once
        {J::Good, J::Good, true, true, false},
    };
    // Either judgement being Bad blocks the send, and so does a result already sent. An Acceptable
    // nick is blocked only after the passport window was opened, while an Acceptable city is not.
    for (const auto& c : cases)
        EXPECT_EQ(sendAllowed(c.nick, c.city, c.passportOpened, c.sent), c.allowed)
            << int(c.nick) << int(c.city) << c.passportOpened << c.sent;
}

TEST(WorldTopTen, ThePassportsCycleResultGoesToTheWindowsTable) {
    // The passport's nick, country, city and sex fill the record in that order, and the cycle
    // score becomes its score.
    const TZovRecord r = windowsCycleRecord({"Olga", "1-012", "Tver", "W"}, 173);
    EXPECT_EQ(r.GID, 812);
    EXPECT_EQ(r.Nick, "Olga");
    EXPECT_EQ(r.Country, "1-012");
    EXPECT_EQ(r.City, "Tver");
    EXPECT_EQ(r.R07, "W");
    // R09 and R10 are each "#" here, unlike the "#*" that reset rows keep.
    EXPECT_EQ(r.R09, "#");
    EXPECT_EQ(r.R10, "#");
    EXPECT_EQ(r.Score, 173);
    TZovRecord android;
    android.City = "Lyon";
    android.Country = "France";
    // The country is appended after a comma only when asked for.
    EXPECT_EQ(placeColumn(android, true), "Lyon, France");
    EXPECT_EQ(placeColumn(android, false), "Lyon");
}

TEST(WorldTopTen, ACutNeverSplitsACharacter) {
    const struct {
        const char* text;
        std::size_t count;
        const char* cut;
    } cases[] = {{"Incognito", 12, "Incognito"},
                 {"abcdefghijklmnop", 12, "abcdefghijkl"},
                 {"\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0", 3, "\xD0\x9E\xD0\xBB\xD1\x8C"},
                 {"", 12, ""},
                 {"ab", 0, ""}};
    // The count is in UTF-8 characters, not bytes: three two-byte letters keep six bytes. A count
    // of 0 or an empty text gives "".
    for (const auto& c : cases) EXPECT_EQ(firstCharacters(c.text, c.count), c.cut) << c.text;
}

TEST(WorldTopTen, TheStatisticsReplyFillsItsEighteenWords) {
    // Words 1..3 Stat1..Stat3, 4 the last like, 5..16 StatX 1..12, 17 StatY, 18 StatZ.
    const struct {
        const char* reply;
        std::int32_t stat1, stat3;
        const char* stat4;
        std::int32_t x1, x6, x12, y;
        const char* z;
    } cases[] = {
        {"$7 3 2 Ann 11 12 13 14 15 16 17 18 19 20 21 22 23 zz*", 7, 2, "Ann", 11, 16, 22, 23,
         "zz"},
        {"junk$7 3 2 Ann 11*$1 1 1 Bob 5", 7, 2, "Ann", 11, 0, 0, 0, ""}, // the first record only
        {"$7 3", 7, 0, "", 0, 0, 0, 0, ""},                               // a short record
        {"$7  2 Ann 11", 7, 2, "Ann", 11, 0, 0, 0, ""}, // a doubled blank is an empty word
        {"no dollar at all", 0, 0, "", 0, 0, 0, 0, ""},
        {"$x y z", 0, 0, "", 0, 0, 0, 0, ""}, // not numbers
        {"", 0, 0, "", 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        TZovStat stat;
        stat.Stat4 = "stale";
        // The game number used here must map to record table 812, as the check below shows.
        readStatistics(c.reply, kServiceGameNumber, stat);
        // Every case, even an empty or unreadable reply, leaves the GID set, and the "stale" Stat4
        // is always replaced.
        EXPECT_EQ(stat.GID, 812) << c.reply;
        EXPECT_EQ(stat.Stat1, c.stat1) << c.reply;
        EXPECT_EQ(stat.Stat3, c.stat3) << c.reply;
        EXPECT_EQ(stat.Stat4, c.stat4) << c.reply;
        EXPECT_EQ(stat.StatX[1], c.x1) << c.reply;
        EXPECT_EQ(stat.StatX[6], c.x6) << c.reply;
        EXPECT_EQ(stat.StatX[12], c.x12) << c.reply;
        EXPECT_EQ(stat.StatY, c.y) << c.reply;
        EXPECT_EQ(stat.StatZ, c.z) << c.reply;
    }
}

TEST(WorldTopTen, TheStatisticsWindowShowsTheFirstTenValues) {
    TZovStat stat;
    stat.Stat1 = 40;
    stat.Stat2 = 9;
    stat.Stat3 = 5;
    stat.Stat4 = "Olga";
    for (int k = 1; k <= 12; ++k) stat.StatX[k] = 100 + k;
    // Slot 0 is empty; slots 1 to 3 hold Stat1 to Stat3, slot 4 holds Stat4, and slots 5 to 10
    // hold StatX[1] to StatX[6] as text.
    const auto v = statisticsValues(stat);
    const std::array<std::string, 11> expected{"",    "40",  "9",   "5",   "Olga", "101",
                                               "102", "103", "104", "105", "106"};
    // StatX[7] to StatX[12] are left out, so the last slot is "106".
    EXPECT_EQ(v, expected);
}

} // namespace
} // namespace vantor::online
