// The game service's wire: body styles, numbers, the reply rules, and every request's body and
// reply reading.
#include "base/cp1251.h"
#include "online/service_requests.h"
#include "online/wire.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace vantor::online {
namespace {

using TPairs = std::vector<std::pair<std::string, std::string>>;

// Maps one hexadecimal digit of either case to its value from 0 to 15, and any other character to
// -1, so parseBody can reject a "%" that is not followed by two hex digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads a body back the way the service does: pairs split at "&" and the first "=", values
// percent-decoded only for a field list, then code page 1251 to UTF-8.
TPairs parseBody(const std::string& bytes, TBodyStyle style) {
    // Each entry becomes one pair even when it has no "=" (the value is then empty), and an empty
    // body yields no pairs because of the emptiness check below.
    TPairs pairs;
    std::size_t start = 0;
    // The bound is "<=" so that a body ending in "&" still produces one final empty entry: for
    // "a=1&" the second pass starts at size, finds no "&", and reads an empty key.
    while (start <= bytes.size() && !bytes.empty()) {
        std::size_t end = bytes.find('&', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string entry = bytes.substr(start, end - start);
        const std::size_t eq = entry.find('=');
        std::string key = entry.substr(0, eq);
        // Only the first "=" splits, so "pw=p=1" reads as key "pw" with value "p=1".
        std::string value = eq == std::string::npos ? "" : entry.substr(eq + 1);
        if (style == TBodyStyle::FieldList) {
            std::string decoded;
            for (std::size_t i = 0; i < value.size(); ++i) {
                // A "%" counts as an escape only when two hex digits follow inside the value; a
                // lone or short "%" such as "5%" is copied as it stands. For example, "%A8"
                // becomes the single byte 0xA8.
                if (value[i] == '%' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 &&
                    hexDigit(value[i + 2]) >= 0) {
                    decoded +=
                        static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
                    i += 2;
                } else {
                    decoded += value[i];
                }
            }
            value = decoded;
        }
        // Decoding to UTF-8 happens after percent-decoding because the escapes carry code page
        // 1251 bytes, not UTF-8 ones.
        pairs.emplace_back(key, cp1251ToUtf8(value));
        // Steps past the "&"; after the last entry start becomes size + 1, which ends the loop.
        start = end + 1;
    }
    return pairs;
}

// ---- wire ----

TEST(ServiceWire, TextBodyIsRawCodePage1251) {
    TFormBody body;
    body.add("nick", "Анна").add("city", "a b%+c").add("about", "me & you").add("n", -5);
    const std::string bytes = encodeBody(body);
    // In a text body "%" and "+" pass through raw, the name becomes its code page 1251 bytes, and
    // the "&" inside a value becomes a blank ("me & you" turns into "me   you"), so that value
    // cannot split into an extra pair. Numbers are written in decimal with their sign.
    EXPECT_EQ(bytes, "nick=\xC0\xED\xED\xE0&city=a b%+c&about=me   you&n=-5");
}

TEST(ServiceWire, FieldListIsFormEncodedCodePage1251) {
    TFormBody body{TBodyStyle::FieldList, {}};
    body.add("nick", "Ёж & co").add("pw", "p=1~_.-").add("label0", "0");
    // A field list percent-encodes each byte outside letters, digits and "~_.-": the blank becomes
    // "%20", "&" "%26", "=" "%3D", and each Cyrillic letter its code page 1251 byte in hex.
    EXPECT_EQ(encodeBody(body), "nick=%A8%E6%20%26%20co&pw=p%3D1~_.-&label0=0");
    // Round trip: decoding the encoded list gives back exactly the original UTF-8 pairs in their
    // original order.
    EXPECT_EQ(parseBody(encodeBody(body), TBodyStyle::FieldList),
              (TPairs{{"nick", "Ёж & co"}, {"pw", "p=1~_.-"}, {"label0", "0"}}));
}

TEST(ServiceWire, RatingsAreSentWithAPointAndTinyOnesAsZero) {
    const struct {
        double rating;
        const char* text;
    } cases[] = {{0.0, "0"},           {0.000001, "0"}, {-0.000009, "0"},
                 {0.00001, "0.00001"}, {12.5, "12.5"},  {-49.95, "-49.95"},
                 {NAN, "0"},           {INFINITY, "0"}, {1234.125, "1234.125"}};
    // Ratings under 0.00001 in size, either sign, are sent as "0" (so -0.000009 is never "-0"), as
    // are NaN and infinity; the rest use a point and drop trailing zeros, e.g. 12.5 and not
    // 12.500000.
    for (const auto& c : cases) EXPECT_EQ(ratingText(c.rating), c.text) << c.rating;
}

TEST(ServiceWire, ReplyFloatTakesAnyMarkAsTheDecimalSeparator) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"12,5", 12.5},     {"12.5", 12.5},        {"-3x25", -3.25},
                 {"7", 7.0},         {" 4 ", 4.0},          {"1,2,3", std::nullopt},
                 {"", std::nullopt}, {"abc", std::nullopt}, {"1 5", std::nullopt},
                 {"1e5", 1.5}};
    // Any single non-digit mark works as the decimal separator ("-3x25" gives -3.25, "1e5" gives
    // 1.5, not 100000); outer blanks are trimmed, but a second mark ("1,2,3"), an inner blank ("1
    // 5") or no digits gives nullopt.
    for (const auto& c : cases) EXPECT_EQ(replyFloat(c.text), c.value) << c.text;
}

TEST(ServiceWire, MarkersAreAdjacentLettersAnywhere) {
    // A marker is a plain case-sensitive substring: it may follow "$" or sit inside a word.
    EXPECT_TRUE(hasMarker("$ok", "ok"));
    EXPECT_TRUE(hasMarker("Krasnoyarsk", "no"));
    // The letters must be adjacent, so a blank between them breaks the marker.
    EXPECT_FALSE(hasMarker("n o", "no"));
    // Matching is case-sensitive: "OK" does not carry "ok".
    EXPECT_FALSE(hasMarker("OK", "ok"));
    EXPECT_FALSE(hasMarker("o", "ok"));
}

TEST(ServiceWire, DollarNumbers) {
    const struct {
        const char* reply;
        std::optional<std::int32_t> first, last;
    } cases[] = {
        {"$12x", 12, 12},
        {"$3 then $45", 3, 45},
        {"place $7\r\n", 7, 7},
        {"no dollar", std::nullopt, std::nullopt},
        {"$", std::nullopt, std::nullopt},
        {"$x12", std::nullopt, std::nullopt},
        {"$-5", std::nullopt, std::nullopt},
        {"$5$", 5, std::nullopt},
        {"$99999999999", std::nullopt, std::nullopt},
        {"$2147483647", 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        // First reads the digits right after the first "$", Last those after the last "$". A minus
        // sign, no digits, or a value above 2147483647 gives nullopt, which is why "$5$" has a
        // first number but no last one.
        EXPECT_EQ(dollarNumber(c.reply, TDollar::First), c.first) << c.reply;
        EXPECT_EQ(dollarNumber(c.reply, TDollar::Last), c.last) << c.reply;
    }
}

TEST(ServiceWire, FieldGroups) {
    using TViews = std::vector<std::string_view>;
    // The group runs from the first "$" to the next "$" or line end and splits at each separator;
    // a doubled blank yields an empty field between "b" and "c", and the text after the second "$"
    // is ignored.
    EXPECT_EQ(fieldGroup("x$a b  c$d e", ' '), (TViews{"a", "b", "", "c"}));
    // The "\r\n" ends the group, and a separator just before it leaves one trailing empty field.
    EXPECT_EQ(fieldGroup("$a~b c~\r\n", '~'), (TViews{"a", "b c", ""}));
    // A lone "$" still yields one empty field, while a reply without "$" yields nullopt (see the
    // next line).
    EXPECT_EQ(fieldGroup("$", ' '), (TViews{""}));
    EXPECT_EQ(fieldGroup("nothing", ' '), std::nullopt);
}

TEST(ServiceWire, RecordListsStopAtTheirCapacity) {
    std::string reply;
    for (int n = 1; n <= 12; ++n) reply += "$" + std::to_string(n) + " x*\r\n";
    // With twelve "$...*" records and a capacity of 10, only the first ten are kept, in reply
    // order; each record is split into blank-separated fields.
    const auto records = recordList(reply, 10);
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records[0].front(), "1");
    EXPECT_EQ(records[9].front(), "10");
    // The last record may end with the reply instead of "*".
    const auto open = recordList("$1 a*$2 b", 10);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1], (std::vector<std::string_view>{"2", "b"}));
    // Text without a "$" contains no records.
    EXPECT_TRUE(recordList("no records", 10).empty());
}

TEST(ServiceWire, HashResults) {
    const struct {
        const char* reply;
        bool ok;
    } cases[] = {{"$1ok#", true},      {"$ ok#rest", true}, {"$ok#", true},  {"$xok", true},
                 {"$1no#", false},     {"$1o#", false},     {"$#ok", false}, {"ok#", false},
                 {"$1ok$2no#", false}, {"", false},         {"$", false},    {"$1Ok#", false}};
    // The cases fix the rule: "ok" must appear, case-sensitive, after the last "$" and before any
    // "#" that follows it. "$#ok" fails because its "ok" comes after the "#", and "$1ok$2no#"
    // fails because the last "$" part says "no". A reply without "$" always fails.
    for (const auto& c : cases) EXPECT_EQ(hashResult(c.reply), c.ok) << c.reply;
}

// ---- every request's body ----

TEST(ServiceRequests, BodiesCarryTheirFieldsInOrder) {
    TZovUser user;
    user.Nick = "Ann";
    user.Pw = "secret";
    user.City = "Москва";
    user.Country1 = "Russia";
    user.Country2 = "1-001";
    user.Sex = "W";
    user.EMail = "a@b.c";
    user.DateR = "01.02.2024";
    user.R01 = user.R02 = user.R03 = "xxx";
    user.R04 = 5;
    TZovGame game;
    game.Kon = 12;
    game.Best = 300;
    // This tiny rating goes through ratingText, so the body must carry "0" for it.
    game.Rating = 0.000001;
    game.Sessions = 2;
    game.KonL = 7;
    game.Score = -40;
    game.R1 = 9;
    // The "$" and "~" in this text are expected to reach the body as blanks; see the profile save
    // case below.
    TInfo14 info{"Ann", "Lee", "cats $ and ~ dogs",
                 "123", "e@o", "skype",
                 "web", "ok",  "vk",
                 "tg",  "fb",  "tw",
                 "ig",  "yt"};
    TZovRecord result;
    // The account table's record save body also carries "pw"; the Windows table's below does not.
    result.GID = kAccountRecordTable;
    result.Nick = "Ann";
    result.City = "Тверь";
    result.Country = "Russia";
    result.Score = 140;
    result.R07 = "W";
    TZovRecord windows = result;
    windows.GID = kWindowsRecordTable;
    windows.Country = "1-001";
    TZovClient client;
    client.Nick = "Ann";
    client.Score = 10;
    client.Kon = 3;
    client.Rating = -2;
    client.Country = "1-001";
    client.City = "Tver";
    client.Sex = "W";
    client.IP = "10.0.0.2";
    // Index 0 is not sent; indices 1 to 12 become R1 to R12, with unset entries sent as "0".
    std::array<std::int32_t, 13> results{};
    results[1] = 1;
    results[4] = 12;

    const struct {
        const char* name;
        TFormBody body;
        TBodyStyle style;
        TPairs fields;
    } cases[] = {
        {"user save",
         userSaveBody(user),
         TBodyStyle::Text,
         {{"nick", "Ann"},
          {"pw", "secret"},
          {"city", "Москва"},
          {"country1", "Russia"},
          {"country2", "1-001"},
          {"sex", "W"},
          {"email", "a@b.c"},
          {"dater", "01.02.2024"},
          {"R01", "xxx"},
          {"R02", "xxx"},
          {"R03", "xxx"},
          {"R04", "5"},
          {"R05", "0"},
          {"R06", "0"}}},
        {"user read",
         userReadBody(user),
         TBodyStyle::FieldList,
         {{"nick", "Ann"}, {"pw", "secret"}, {"label0", "0"}}},
        {"zovs read",
         zovsReadBody("Ann"),
         TBodyStyle::FieldList,
         {{"nick", "Ann"}, {"labelzovread", "0"}}},
        {"zovs save",
         zovsSaveBody("Ann", "secret", -3),
         TBodyStyle::Text,
         {{"nick", "Ann"}, {"pw", "secret"}, {"labelzovsave", "0"}, {"R04", "-3"}}},
        {"zovs transfer",
         zovsTransferBody("Ann", "secret", "Bob", 4),
         TBodyStyle::Text,
         {{"nick", "Ann"},
          {"pw", "secret"},
          {"labelzovtransfer", "0"},
          {"to", "Bob"},
          {"R04", "4"}}},
        {"profile read",
         profileReadBody("Ann"),
         TBodyStyle::FieldList,
         {{"nick", "Ann"}, {"labelinforead", "0"}}},
        {"profile save",
         profileSaveBody("Ann", "secret", info),
         TBodyStyle::Text,
         {{"nick", "Ann"},
          {"pw", "secret"},
          {"labelinfosave", "0"},
          {"namei", "Ann"},
          {"name2", "Lee"},
          {"about", "cats   and   dogs"},
          {"telephone", "123"},
          {"emailo", "e@o"},
          {"website", "web"},
          {"skype", "skype"},
          {"ok", "ok"},
          {"vk", "vk"},
          {"telegram", "tg"},
          {"facebook", "fb"},
          {"twitter", "tw"},
          {"instagramm", "ig"},
          {"youtube", "yt"}}},
        {"game statistics read",
         gameStatsReadBody("Ann", "secret"),
         TBodyStyle::FieldList,
         {{"nick", "Ann"}, {"pw", "secret"}, {"qvtlx9best", "0"}}},
        {"game statistics save",
         gameStatsSaveBody("Ann", "secret", game),
         TBodyStyle::Text,
         {{"nick", "Ann"},
          {"pw", "secret"},
          {"qvtlx9kon", "12"},
          {"qvtlx9best", "300"},
          {"qvtlx9rating", "0"},
          {"qvtlx9ses", "2"},
          {"qvtlx9konl", "7"},
          {"qvtlx9score", "-40"},
          {"qvtlx9R1", "9"},
          {"qvtlx9R2", "#"}}},
        {"rating place", ratingPlaceBody(12.5), TBodyStyle::Text, {{"qvtlx9rating", "12.5"}}},
        {"account count", accountCountBody(), TBodyStyle::Text, {{"label1", "0"}}},
        {"rating top ten", ratingTopTenBody(), TBodyStyle::FieldList, {{"qvtlx9kon", "0"}}},
        {"record count", recordCountBody(912), TBodyStyle::FieldList, {{"rgid", "912"}}},
        {"record list", recordListBody(100), TBodyStyle::FieldList, {{"gid", "100"}}},
        {"record search",
         recordSearchBody(812, "Ann", "Тверь"),
         TBodyStyle::Text,
         {{"gid", "812"}, {"nick", "Ann"}, {"city", "Тверь"}}},
        {"account record save",
         recordSaveBody(result, "secret"),
         TBodyStyle::Text,
         {{"gid", "1112"},
          {"nick", "Ann"},
          {"pw", "secret"},
          {"city", "Тверь"},
          {"country", "Russia"},
          {"score", "140"},
          {"R7", "W"},
          {"R8", "5.7f"},
          {"R9", "#"},
          {"R10", "#**"}}},
        {"windows record save",
         recordSaveBody(windows, "secret"),
         TBodyStyle::Text,
         {{"gid", "812"},
          {"nick", "Ann"},
          {"city", "Тверь"},
          {"country", "1-001"},
          {"score", "140"},
          {"R7", "W"},
          {"R8", "5.7f"},
          {"R9", "#"},
          {"R10", "#**"}}},
        {"statistics read", statisticsReadBody(), TBodyStyle::FieldList, {{"gid", "812"}}},
        {"statistics start",
         statisticsStartBody(true),
         TBodyStyle::Text,
         {{"gid", "812"}, {"stat1", "1"}, {"stat2", "1"}}},
        {"statistics start again",
         statisticsStartBody(false),
         TBodyStyle::Text,
         {{"gid", "812"}, {"stat1", "1"}, {"stat2", "0"}}},
        {"statistics counter",
         statisticsCounterBody(1, "Ann"),
         TBodyStyle::Text,
         {{"gid", "812"}, {"stat3", "1"}, {"stat4", "Ann"}}},
        {"statistics results",
         statisticsResultsBody(results),
         TBodyStyle::Text,
         {{"gid", "812"},
          {"R1", "1"},
          {"R2", "0"},
          {"R3", "0"},
          {"R4", "12"},
          {"R5", "0"},
          {"R6", "0"},
          {"R7", "0"},
          {"R8", "0"},
          {"R9", "0"},
          {"R10", "0"},
          {"R11", "0"},
          {"R12", "0"}}},
        {"table list",
         tableListBody(),
         TBodyStyle::FieldList,
         {{"readtable410", "92"}, {"gid", "92"}}},
        {"server information",
         serverInfoBody(),
         TBodyStyle::FieldList,
         {{"serverinforead", "0"}, {"gid", "92"}}},
        {"seat write",
         seatWriteBody(7, 2, TSeatAction::Take, client, "secret"),
         TBodyStyle::Text,
         {{"client4on2", "0"},
          {"gid", "92"},
          {"num", "7"},
          {"can", "1"},
          {"nick2", "Ann"},
          {"pw", "secret"},
          {"score2", "10"},
          {"kon2", "3"},
          {"rating2", "-2"},
          {"country2", "1-001"},
          {"city2", "Tver"},
          {"sex2", "W"},
          {"ip2", "10.0.0.2"}}},
        {"seat read",
         seatReadBody(7, 3),
         TBodyStyle::Text,
         {{"readclient92", "0"}, {"gid", "92"}, {"num", "7"}, {"seat", "3"}}},
        {"tournament rating",
         tourRatingBody("Ann"),
         TBodyStyle::Text,
         {{"readrating92", "0"}, {"nick", "Ann"}}},
        {"tournament top ten",
         tourTopTenBody(TTourOrder::Rating),
         TBodyStyle::FieldList,
         {{"top10r92", "0"}, {"nick", "z"}}},
        {"tournament place by games",
         tourPlaceBody(TTourOrder::Games, 40),
         TBodyStyle::Text,
         {{"placek92", "0"}, {"kon1", "40"}}},
        {"tournament place by score",
         tourPlaceBody(TTourOrder::Score, -3),
         TBodyStyle::Text,
         {{"places92", "0"}, {"score1", "-3"}}},
    };
    // Each case checks both the body style and the full list of fields with their order, so a
    // reordered, missing or added field fails.
    for (const auto& c : cases) {
        EXPECT_EQ(c.body.style, c.style) << c.name;
        // Encoding and then parsing by the same style proves that values survive the wire,
        // including Cyrillic text and the defaults the request adds on its own, such as R05, R06,
        // "#" and "5.7f".
        EXPECT_EQ(parseBody(encodeBody(c.body), c.style), c.fields) << c.name;
    }
}

// ---- every reply ----

TEST(ServiceRequests, LoginReplies) {
    const struct {
        const char* name;
        const char* reply;
        bool ok;
        const char* city;
        const char* sex;
        const char* date;
        const char* r03;
        std::int32_t r04, r06;
    } cases[] = {
        {"twelve fields", "$Tver Russia 1-001 Woman a@b 01.02.2024 x y z 17 0 3", true, "Tver", "W",
         "01.02.2024", "z", 17, 3},
        {"eleven fields", "$Tver Russia 1-001 W a@b 01.02.2024 x y z 17 5", true, "Tver", "W",
         "01.02.2024", "z", 17, 0},
        // Every field after the empty one moves up: the sex is "1", the date "a@b", and "z"
        // where the Zovs stand is no number.
        {"doubled blank", "$Tver  Russia 1-001 W a@b 01.02.2024 x y z 17 0 3", true, "Tver", "1",
         "a@b", "y", 0, 0},
        // A city holding the two letters is the player's city, not a refusal.
        {"no inside a city", "$Krasnoyarsk Russia 1-001 M a@b 01.02.2024 x y z 1 0 0", true,
         "Krasnoyarsk", "M", "01.02.2024", "z", 1, 0},
        {"refused", "$no", false, "#", "#", "00.00.0000", "#", 0, 0},
        {"refused with a line end", "$no\r\n", false, "#", "#", "00.00.0000", "#", 0, 0},
        {"refused before the values", "no account$Tver", false, "#", "#", "00.00.0000", "#", 0, 0},
        {"no values", "welcome", false, "#", "#", "00.00.0000", "#", 0, 0},
        {"code page 1251 city", "$\xD2\xE2\xE5\xF0\xFC", true, "Тверь", "#", "00.00.0000", "#", 0,
         0},
    };
    // Each case starts from a user with a known nick, password, R04 and date, so the test can see
    // which fields the reader overwrites and which it keeps.
    for (const auto& c : cases) {
        TZovUser user;
        user.Nick = "Ann";
        user.Pw = "secret";
        // R04 and the date are preset so the refusal cases can show that the reader resets them to
        // 0 and "00.00.0000" rather than leaving the old values.
        user.R04 = 99;
        user.DateR = "05.05.2020";
        // Fields are read by position after "$": 1 city, 4 sex (first letter only, so "Woman"
        // gives "W"), 6 date, 9 R03, 10 R04, 12 R06 (0 when the reply has only eleven fields).
        // When there is no "$", or a "no" comes before the "$", the result is a refusal: text
        // fields become "#".
        EXPECT_EQ(readUserReply(c.reply, user), c.ok) << c.name;
        EXPECT_EQ(user.Nick, "Ann") << c.name;
        EXPECT_EQ(user.Pw, "secret") << c.name;
        EXPECT_EQ(user.City, c.city) << c.name;
        EXPECT_EQ(user.Sex, c.sex) << c.name;
        EXPECT_EQ(user.DateR, c.date) << c.name;
        EXPECT_EQ(user.R03, c.r03) << c.name;
        EXPECT_EQ(user.R04, c.r04) << c.name;
        EXPECT_EQ(user.R06, c.r06) << c.name;
    }
}

TEST(ServiceRequests, MarkerReplies) {
    // Both markers may appear anywhere in the reply, and "is" is checked first.
    EXPECT_EQ(userSaveResult("$is"), TUserSave::NickTaken);
    EXPECT_EQ(userSaveResult("this ok"), TUserSave::NickTaken); // "is" wins over "ok"
    EXPECT_EQ(userSaveResult("$ok"), TUserSave::Saved);
    EXPECT_EQ(userSaveResult("error"), TUserSave::Failed);
    EXPECT_EQ(readSeatWrite("$ok"), TSeatWrite::Done);
    EXPECT_EQ(readSeatWrite("$is"), TSeatWrite::Taken);
    EXPECT_EQ(readSeatWrite("$fail"), TSeatWrite::Failed);
    EXPECT_TRUE(okReply("$ok"));
    EXPECT_FALSE(okReply("$no"));
}

TEST(ServiceRequests, ZovsReplies) {
    // Only the number after the first "$" counts, so "$5 and $7" gives 5; a "$" with no digits
    // gives nullopt.
    EXPECT_EQ(readZovsReply("$120$"), 120);
    EXPECT_EQ(readZovsReply("$5 and $7"), 5);
    EXPECT_EQ(readZovsReply("$no"), std::nullopt);
    EXPECT_EQ(readZovsReply("$"), std::nullopt);
    const struct {
        const char* reply;
        TZovsTransfer result;
    } transfers[] = {{"$ok", TZovsTransfer::Done},        {"$no\r\n", TZovsTransfer::NoRecipient},
                     {"$low", TZovsTransfer::LowBalance}, {"$bad", TZovsTransfer::Refused},
                     {"ok", TZovsTransfer::Failed},       {"$okay", TZovsTransfer::Failed},
                     {"", TZovsTransfer::Failed}};
    // After "$" the word must match in full, apart from a trailing line end: "$okay" fails. Any
    // other word after "$" counts as a refusal, and a reply without "$" is a failure.
    for (const auto& t : transfers) EXPECT_EQ(readZovsTransferReply(t.reply), t.result) << t.reply;
}

TEST(ServiceRequests, ProfileReplies) {
    TInfo14 info;
    ASSERT_TRUE(
        readProfileReply("$Ann~Lee~I like cards~123~e@o~site~sk~odk~vk~tg~fb~tw~ig~yt", info));
    EXPECT_EQ(info.Name1, "Ann");
    EXPECT_EQ(info.About, "I like cards");
    // The profile fields are split at "~" in this reply order: names, about, telephone, e-mail,
    // website, skype, then the social fields.
    EXPECT_EQ(info.WebSite, "site"); // sixth in the reply, seventh in the record
    EXPECT_EQ(info.Skype, "sk");
    EXPECT_EQ(info.OK, "odk");
    EXPECT_EQ(info.YouTube, "yt");

    // A refusal leaves the profile as it was.
    const TInfo14 before = info;
    // Both a "no" marker and a reply without "$" return false and leave every field untouched.
    EXPECT_FALSE(readProfileReply("$no", info));
    EXPECT_FALSE(readProfileReply("nothing", info));
    EXPECT_EQ(info, before);

    // Fields the reply lacks are empty; a doubled "~" shifts the rest.
    ASSERT_TRUE(readProfileReply("$A~~C", info));
    EXPECT_EQ(info.Name1, "A");
    EXPECT_EQ(info.Name2, "");
    EXPECT_EQ(info.About, "C");
    EXPECT_EQ(info.YouTube, "");

    // A profile that says "I know" is read, not refused.
    TInfo14 known;
    EXPECT_TRUE(readProfileReply("$Ann~~I know cards", known));
    EXPECT_EQ(known.About, "I know cards");
}

TEST(ServiceRequests, PlaceReplies) {
    const struct {
        const char* reply;
        std::int32_t place;
    } cases[] = {{"$12x", 12}, {"$3 $45", 45}, {"$", -1}, {"", -1}, {"$abc", -1}, {"$0", 0}};
    for (const auto& c : cases) EXPECT_EQ(placeReply(c.reply), c.place) << c.reply;
    EXPECT_EQ(readRecordSave("$4"), 4);
    EXPECT_EQ(readRecordSave("$"), std::nullopt);
    EXPECT_EQ(readRecordCount("count $57"), 57);
}

TEST(ServiceRequests, RatingTopTen) {
    TTopTenList list;
    list[4].Nick = "old";
    // The entries are "$place nick city ? country sex rating*", and the rating is read with
    // replyFloat, so "12,5" gives 12.5. Entries are filled from index 1, and every slot is cleared
    // first, so the stale nick in entry 4 is gone after the read.
    readRatingTopTen("$1 Ann Tver old 1-001 W 12,5*$2 Bob Omsk 1-002*$3 Cy", list);
    EXPECT_EQ(list[1].Nick, "Ann");
    EXPECT_EQ(list[1].City, "Tver");
    EXPECT_EQ(list[1].Country, "1-001");
    EXPECT_EQ(list[1].Sex, "W");
    // The comma is read as the decimal point here.
    EXPECT_DOUBLE_EQ(list[1].Rating, 12.5);
    // Without field 5 the country is field 4.
    EXPECT_EQ(list[2].Country, "1-002");
    EXPECT_EQ(list[2].Sex, "M");
    EXPECT_EQ(list[3].Nick, "Cy");
    EXPECT_EQ(list[3].City, "");
    // Slots after the last record stay at their default value, including the last index, 10.
    EXPECT_EQ(list[4], TZovTop10{});
    EXPECT_EQ(list[10], TZovTop10{});
}

TEST(ServiceRequests, RecordListsFillFromTheTop) {
    TRecordList list;
    // Reset gives each of the ten slots the table's GID and an R10 of "#*", which is what empty
    // rows keep after a short reply.
    resetRecordList(list, 812);
    readRecordList("$1 x 140 Ann 1-001 Tver W 5.7f # #*\r\n$2 x 120 Bob 1-002 Omsk M*"
                   "$3 x 90 \xC8\xE2\xE0\xED 1-001 \xCC\xEE\xF1\xEA\xE2\xE0 M 5.7f #*",
                   list);
    EXPECT_EQ(list[1].Place, 1);
    EXPECT_EQ(list[1].Score, 140);
    EXPECT_EQ(list[1].Nick, "Ann");
    EXPECT_EQ(list[1].Country, "1-001");
    EXPECT_EQ(list[1].City, "Tver");
    EXPECT_EQ(list[1].R07, "W");
    EXPECT_EQ(list[1].R08, "5.7f");
    EXPECT_EQ(list[1].R10, "#");
    // A record cut short after the sex field gets "#" for R08 and "#*" for R10, the same values as
    // a reset row.
    EXPECT_EQ(list[2].R08, "#");
    EXPECT_EQ(list[2].R10, "#*");
    EXPECT_EQ(list[3].Nick, "Иван");
    EXPECT_EQ(list[3].City, "Москва");
    for (std::size_t n = 4; n <= 10; ++n) {
        EXPECT_TRUE(list[n].empty()) << n;
        EXPECT_EQ(list[n].GID, 812) << n;
        // Rows the reply does not reach keep the values from the reset, not default ones.
        EXPECT_EQ(list[n].R10, "#*") << n;
    }

    TRecordList tour;
    // Tournament records read place, nick, city, country, sex and score; a record that stops after
    // the nick leaves a score of 0.
    readTourTopTen("$1 Ann Tver 1-001 W 77*$2 Bob", tour);
    EXPECT_EQ(tour[1].Place, 1);
    EXPECT_EQ(tour[1].Nick, "Ann");
    EXPECT_EQ(tour[1].City, "Tver");
    EXPECT_EQ(tour[1].Country, "1-001");
    EXPECT_EQ(tour[1].R07, "W");
    EXPECT_EQ(tour[1].Score, 77);
    EXPECT_EQ(tour[2].Nick, "Bob");
    EXPECT_EQ(tour[2].Score, 0);
    EXPECT_TRUE(tour[3].empty());
}

TEST(ServiceRequests, Statistics) {
    TZovStat stat;
    stat.Stat4 = "old";
    // Only the first record is read, so the "$99" after the "*" is ignored. Its words, in order:
    // Stat1 to Stat3, Stat4, StatX[1..12], StatY, StatZ.
    readStatistics("$10 4 2 Ann 1 2 3 4 5 6 7 8 9 10 11 12 13 zz*$99", 812, stat);
    EXPECT_EQ(stat.GID, 812);
    EXPECT_EQ(stat.Stat1, 10);
    EXPECT_EQ(stat.Stat2, 4);
    EXPECT_EQ(stat.Stat3, 2);
    EXPECT_EQ(stat.Stat4, "Ann");
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(stat.StatX[k], k);
    EXPECT_EQ(stat.StatY, 13);
    EXPECT_EQ(stat.StatZ, "zz");

    // A short reply still resets every field it does not reach, which clears the earlier Stat4 and
    // StatX values.
    readStatistics("$5 6", 812, stat);
    EXPECT_EQ(stat.Stat1, 5);
    EXPECT_EQ(stat.Stat2, 6);
    EXPECT_EQ(stat.Stat4, "");
    EXPECT_EQ(stat.StatX[1], 0);
    // A reply with no "$" resets the whole record but keeps the GID passed in.
    readStatistics("no record", 812, stat);
    TZovStat reset;
    reset.GID = 812;
    EXPECT_EQ(stat, reset);
}

TEST(ServiceRequests, TournamentReplies) {
    std::string first = "$1 127.0.0.1 25700 Y 0 x";
    // Each seat adds eight words: nick, score, games, rating, country, city, sex and IP, after the
    // table's six words.
    for (const char* nick : {"Ann", "X", "Bob", "X"})
        first += std::string(" ") + nick + " 10 3 -2 1-001 Tver W 10.0.0.2";
    TTableList tables;
    // Records are separated by "*" and line ends; the second table stops after its free flag, so
    // all of its seats stay empty.
    readTableList(first + "*\r\n$2 127.0.0.1 25701 N*", tables);
    EXPECT_EQ(tables[1].IP, "127.0.0.1");
    EXPECT_EQ(tables[1].Port, 25700);
    EXPECT_EQ(tables[1].Free, "Y");
    // The sixth word of the table record goes to R2.
    EXPECT_EQ(tables[1].R2, "x");
    EXPECT_EQ(tables[1].Seat[1].Nick, "Ann");
    EXPECT_EQ(tables[1].Seat[1].Rating, -2);
    EXPECT_EQ(tables[1].Seat[2].Nick, "X");
    EXPECT_EQ(tables[1].Seat[4].IP, "10.0.0.2");
    EXPECT_EQ(tables[2].Port, 25701);
    EXPECT_TRUE(tables[2].Seat[1].empty());
    EXPECT_EQ(tables[3], TZovTable_4{});

    // The first word "Y" means running; underscores in the message become blanks.
    const auto info = readServerInfo("$Y Back_at_nine");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->running);
    EXPECT_EQ(info->message, "Back at nine");
    EXPECT_FALSE(readServerInfo("$N")->running);
    // A lone "$" still gives a result that is not running, while a reply with no "$" gives
    // nullopt.
    EXPECT_FALSE(readServerInfo("$")->running);
    EXPECT_EQ(readServerInfo("down"), std::nullopt);

    // The seat's eight words come in the same order as in the table list, and the sex keeps only
    // its first letter.
    const auto seat = readSeat("$Ann 10 3 -2 1-001 Tver Woman 10.0.0.2");
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->Nick, "Ann");
    EXPECT_EQ(seat->Kon, 3);
    EXPECT_EQ(seat->Sex, "W");
    EXPECT_EQ(seat->IP, "10.0.0.2");
    // A seat reply cut short leaves the IP at "X".
    EXPECT_EQ(readSeat("$Bob")->IP, "X");
    EXPECT_EQ(readSeat(""), std::nullopt);

    const auto rating = readTourRating("$15 4 -3");
    ASSERT_TRUE(rating);
    EXPECT_EQ(rating->score, 15);
    EXPECT_EQ(rating->games, 4);
    EXPECT_EQ(rating->rating, -3);
    EXPECT_EQ(readTourRating("none"), std::nullopt);
}

TEST(ServiceRequests, AvatarUploadIsMultipart) {
    // The picture bytes contain a boundary-like line, so the request must pick a boundary that
    // does not appear in them.
    const std::string jpeg = "\xFF\xD8\xFF\xE0 picture --ZovAvatarBoundary inside";
    const THttpRequest request =
        avatarUploadRequest("http://127.0.0.1:1/avatars", "Ann\"x", "secret", jpeg);
    EXPECT_EQ(request.method, "POST");
    const std::string prefix = "multipart/form-data; boundary=";
    // The content type must begin with the multipart prefix, and the boundary is whatever follows
    // it.
    ASSERT_EQ(request.contentType.rfind(prefix, 0), 0u);
    const std::string boundary = request.contentType.substr(prefix.size());
    // If the boundary appeared inside the file, the receiver would split the file part there.
    EXPECT_EQ(jpeg.find(boundary), std::string::npos);
    const std::string expected =
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"nick\"\r\n\r\nAnn\"x\r\n" +
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"pw\"\r\n\r\nsecret\r\n" +
        "--" + boundary +
        "\r\nContent-Disposition: form-data; name=\"avatar\"; filename=\"Ann_x.jpg\"\r\n"
        "Content-Type: image/jpeg\r\n\r\n" +
        jpeg + "\r\n--" + boundary + "--\r\n";
    // The nick goes into its own part as it stands, but in the file name the double quote becomes
    // "_" so the quoted filename stays well formed. The parts end with the closing "--boundary--"
    // line.
    EXPECT_EQ(request.body, expected);
    EXPECT_EQ(readAvatarUploadReply("$ok"), TAvatarUpload::Done);
    EXPECT_EQ(readAvatarUploadReply("$bad"), TAvatarUpload::Refused);
    EXPECT_EQ(readAvatarUploadReply("<html>"), TAvatarUpload::Failed);
    // The nick is percent-encoded into the path, so a blank becomes "%20", and a trailing "/" on
    // the base is not doubled.
    EXPECT_EQ(avatarUrl("http://h/avatars/", "Ann Lee"), "http://h/avatars/Ann%20Lee.jpg");
}

} // namespace
} // namespace vantor::online
