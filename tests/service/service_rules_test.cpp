// The service's pure pieces: reading bodies, telling requests apart, judging account fields
// and the size of an uploaded picture.
#include "service/account_rules.h"
#include "service/chat_limit.h"
#include "service/jpeg_size.h"
#include "service/request_body.h"
#include "service/request_routes.h"

#include <gtest/gtest.h>
#include <string>

namespace vantor::service {
namespace {

// Text style keeps each value byte for byte, with escapes and '+' left alone. List style turns %41
// into 'A' and '+' into a space, and decodes %C0%E1 into two raw bytes. Broken escapes such as %4
// (one digit) and %zz (not hex) stay as sent, and the trailing CRLF is dropped from the last
// value.
TEST(RequestBody, TextBodyKeepsValuesAsSentAndListBodyDecodes) {
    const auto text = parseRequestBody("nick=A%41+b&pw=x&R10=a*", TBodyStyle::Text);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->value("nick"), "A%41+b");
    EXPECT_EQ(text->value("R10"), "a*");
    const auto list =
        parseRequestBody("nick=A%41+b&city=%C0%E1&bad=%4&end=%zz\r\n", TBodyStyle::List);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->value("nick"), "AA b");
    EXPECT_EQ(list->value("city"), "\xC0\xE1");
    EXPECT_EQ(list->value("bad"), "%4");
    EXPECT_EQ(list->value("end"), "%zz");
    EXPECT_FALSE(list->has("missing"));
    EXPECT_EQ(list->value("missing"), "");
}

// Empty fields from leading, doubled or trailing '&' are skipped, so "" and 200 ampersands both
// parse to an empty body. A bare key counts as a field with an empty value.
TEST(RequestBody, RefusesWhatCannotBeReadOneWay) {
    struct TCase {
        std::string body;
        bool readable;
    };
    const TCase cases[] = {
        {"", true},
        {"&&a=1&&", true},
        {"a", true},        // a key without a value
        {"=1", false},      // a value without a key
        {"a=1&a=2", false}, // one key twice
        {std::string(200, '&'), true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(parseRequestBody(c.body, TBodyStyle::Text).has_value(), c.readable) << c.body;
    std::string many;
    // i runs from 0 to kMaxBodyFields inclusive, so this builds kMaxBodyFields + 1 distinct keys,
    // one more than allowed. That must be refused even though every field is well formed.
    for (std::size_t i = 0; i <= kMaxBodyFields; ++i) many += "k" + std::to_string(i) + "=1&";
    EXPECT_FALSE(parseRequestBody(many, TBodyStyle::Text));
}

// Each body is parsed as Text and routed on its endpoint. The kind column is only checked on Found
// rows; Ambiguous and NoMatch rows ignore it.
TEST(RequestRoutes, EveryRequestOfTheProgramFindsItsOwnHandler) {
    struct TCase {
        TEndpoint endpoint;
        std::string body;
        TRouteOutcome outcome;
        TRequestKind kind;
    };
    using K = TRequestKind;
    using E = TEndpoint;
    using O = TRouteOutcome;
    // When one route's keys contain another's, the larger set wins. So gid+nick+city is expected
    // as RecordSearch, not RecordList, and qvtlx9rating alone is RatingPlace. Ambiguous is
    // expected only when the matched key sets do not contain each other, as with client4on1 beside
    // client4on2.
    const TCase cases[] = {
        {E::Acc,
         "nick=a&pw=b&city=c&country1=d&country2=e&sex=M&email=f&dater=g&R01=x&R02=x&R03=x&R04=0&"
         "R05=0&R06=0",
         O::Found, K::UserSave},
        {E::Acc, "nick=a&pw=b&label0=0", O::Found, K::UserRead},
        {E::Acc, "nick=a&labelzovread=0", O::Found, K::ZovsRead},
        {E::Acc, "nick=a&pw=b&labelzovsave=0&R04=3", O::Found, K::ZovsSave},
        {E::Acc, "nick=a&pw=b&labelzovtransfer=0&to=c&R04=3", O::Found, K::ZovsTransfer},
        {E::Acc, "nick=a&labelinforead=0", O::Found, K::ProfileRead},
        {E::Acc, "nick=a&pw=b&labelinfosave=0&namei=x&ok=y", O::Found, K::ProfileSave},
        {E::Acc, "nick=a&pw=b&qvtlx9best=0", O::Found, K::GameStatsRead},
        {E::Acc,
         "nick=a&pw=b&qvtlx9kon=1&qvtlx9best=2&qvtlx9rating=1.5&qvtlx9ses=1&qvtlx9konl=2&"
         "qvtlx9score=3&qvtlx9R1=0&qvtlx9R2=#",
         O::Found, K::GameStatsSave},
        {E::Acc, "qvtlx9rating=1.5", O::Found, K::RatingPlace},
        {E::Acc, "label1=0", O::Found, K::AccountCount},
        {E::Acc, "qvtlx9kon=0", O::Found, K::RatingTopTen},
        {E::Records, "rgid=812", O::Found, K::RecordCount},
        {E::Records, "gid=812", O::Found, K::RecordList},
        {E::Records, "gid=812&nick=a&city=b", O::Found, K::RecordSearch},
        {E::Records, "gid=1112&nick=a&pw=p&city=b&country=c&score=5&R7=M&R8=5.7f&R9=#&R10=#*",
         O::Found, K::RecordSave},
        {E::Stat, "gid=812", O::Found, K::StatsRead},
        {E::Stat, "gid=812&stat1=1&stat2=0", O::Found, K::StatsStart},
        {E::Stat, "gid=812&stat3=1&stat4=Bob", O::Found, K::StatsCounter},
        {E::Stat, "gid=812&R1=1&R2=0&R3=0&R4=1&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0",
         O::Found, K::StatsResults},
        {E::Tour, "readtable410=92&gid=92", O::Found, K::TourTableList},
        {E::Tour, "serverinforead=0&gid=92", O::Found, K::TourServerInfo},
        {E::Tour,
         "client4on3=0&gid=92&num=7&can=1&nick3=Bob&pw=p&score3=0&kon3=0&rating3=0&country3=R&"
         "city3=C&sex3=M&ip3=1.2.3.4",
         O::Found, K::TourSeatWrite},
        {E::Tour, "readclient92=0&gid=92&num=7&seat=2", O::Found, K::TourSeatRead},
        {E::Tour, "readrating92=0&nick=Bob", O::Found, K::TourRatingRead},
        {E::Tour, "top10r92=0&nick=z", O::Found, K::TourTopTenRating},
        {E::Tour, "placek92=0&kon1=12", O::Found, K::TourPlaceGames},
        {E::Tour, "client4on1=0&client4on2=0&gid=92&num=1&can=1", O::Ambiguous, K::UserSave},
        // Matching two requests, neither of which includes the other: refused.
        {E::Acc, "nick=a&pw=b&label0=0&labelzovread=0", O::Ambiguous, K::UserSave},
        {E::Acc, "nick=a&pw=b&qvtlx9best=0&qvtlx9kon=0", O::Ambiguous, K::UserSave},
        {E::Stat, "gid=812&stat1=1&stat2=0&stat3=1&stat4=x", O::Ambiguous, K::UserSave},
        // Matching nothing, or only on another endpoint.
        {E::Acc, "nick=a&pw=b", O::NoMatch, K::UserSave},
        {E::Acc, "gid=812", O::NoMatch, K::UserSave},
        {E::Records, "label1=0", O::NoMatch, K::UserSave},
    };
    for (const TCase& c : cases) {
        const auto body = parseRequestBody(c.body, TBodyStyle::Text);
        ASSERT_TRUE(body) << c.body;
        const TRouteMatch match = routeRequest(c.endpoint, *body);
        EXPECT_EQ(match.outcome, c.outcome) << c.body;
        if (c.outcome == O::Found) {
            EXPECT_EQ(match.kind, c.kind) << c.body;
        }
    }
}

// Two routes on one endpoint with equal key sets could never be told apart by routeRequest, so
// each pair sharing an endpoint must differ in keys.
TEST(RequestRoutes, NoTwoRoutesOfAnEndpointCarryTheSameKeys) {
    const auto& routes = requestRoutes();
    for (std::size_t i = 0; i < routes.size(); ++i)
        for (std::size_t j = i + 1; j < routes.size(); ++j)
            if (routes[i].endpoint == routes[j].endpoint) {
                EXPECT_NE(routes[i].keys, routes[j].keys) << i << " " << j;
            }
}

// Each text is judged by all five rules at once. A single letter, a space or '#' fails every rule.
// Thirteen characters still pass cityAllowed but not the nick rules. The high-byte letters pass
// city and passport but never accountNickAllowed.
TEST(AccountRules, NicksCitiesPasswordsAndAddresses) {
    struct TCase {
        std::string text;
        bool nick, city, passport, password, eMail;
    };
    const TCase cases[] = {
        {"Bob", true, true, true, false, false},
        {"B", false, false, false, false, false},
        {"", false, false, false, false, false},
        {"Bob_(1).x!,-", true, true, true, true, false},
        {"ABCDEFGHIJKLM", false, true, false, false, false}, // 13 characters
        {"ABCDEFGHIJKLMNOP", false, false, false, false, false},
        {"\xCC\xEE\xF1\xEA\xE2\xE0", false, true, true, false, false}, // Russian letters
        {"\xA8\xB8", false, true, true, false, false},                 // the two Yo letters
        {"Bo b", false, false, false, false, false},
        {"Bob#", false, false, false, false, false},
        {"a@b.c", true, true, true, true, true},
        {"@bc.d", true, true, true, true, false},
        {"abc.d@", true, true, true, true, false},
        {"abc", true, true, true, false, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(accountNickAllowed(c.text), c.nick) << c.text;
        EXPECT_EQ(cityAllowed(c.text), c.city) << c.text;
        EXPECT_EQ(passportNickAllowed(c.text), c.passport) << c.text;
        EXPECT_EQ(passwordAllowed(c.text), c.password) << c.text;
        EXPECT_EQ(eMailAllowed(c.text), c.eMail) << c.text;
    }
    // The same two-character length gives Good for Latin letters but only Acceptable for the two
    // high bytes.
    EXPECT_EQ(judgeField("\xCC\xEE", kMaxCity, true), TFieldJudgement::Acceptable);
    EXPECT_EQ(judgeField("Mo", kMaxCity, true), TFieldJudgement::Good);
}

// This builds the smallest JPEG head the reader must walk. After SOI comes an FFE0 block whose
// length of 4 counts its own two length bytes plus two payload bytes. Then comes an FFC0 frame
// header of length 11: precision, height, width, one component, and finally EOI. For 250 the
// height bytes are 0x00 0xFA, height first as in the frame header.
std::string jpegHead(int width, int height) {
    std::string bytes = "\xFF\xD8";
    bytes += std::string("\xFF\xE0\x00\x04\x00\x00", 6); // an application block to skip
    bytes += std::string("\xFF\xC0\x00\x0B\x08", 5);
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xFF);
    // The component count of 1 is followed by the component id, the 0x11 sampling and table 0.
    // That makes 2+1+2+2+1+3 = 11 bytes, matching the stated length.
    bytes += std::string("\x01\x01\x11\x00", 4);
    return bytes + "\xFF\xD9";
}

TEST(JpegSize, ReadsTheFrameHeaderAndRefusesOtherBytes) {
    const auto size = jpegSize(jpegHead(200, 250));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 200);
    EXPECT_EQ(size->height, 250);
    // Without the FF D8 start marker the bytes are refused outright.
    EXPECT_FALSE(jpegSize("GIF89a"));
    // A scan start (FFDA) reached before any frame header gives no size, so it is refused.
    EXPECT_FALSE(jpegSize("\xFF\xD8\xFF\xDA\x00\x02"));
    const std::string whole = jpegHead(200, 250);
    // The head is 23 bytes, so cut runs 0..16. Cut 16 keeps bytes 0-15 and lacks the width's low
    // byte; every prefix up to there must be refused.
    for (std::size_t cut = 0; cut + 2 < whole.size() - 4; ++cut)
        EXPECT_FALSE(jpegSize(whole.substr(0, cut))) << cut;
}

TEST(ChatLimit, EachAddressHasItsOwnFiveSavesInAnyThirtySeconds) {
    using namespace std::chrono_literals;
    TChatLimit limit;
    // A value-initialized time point (the clock's epoch) serves as the start, so the steps use
    // fixed offsets and never depend on real time.
    const TChatLimit::TClock::time_point t0{};
    // (seconds after t0, address, allowed)
    const struct {
        int at;
        const char* client;
        bool allowed;
    } steps[] = {{0, "10.0.0.1", true},   {1, "10.0.0.1", true},   {2, "10.0.0.1", true},
                 {3, "10.0.0.1", true},   {4, "10.0.0.1", true},   {5, "10.0.0.1", false},
                 {5, "10.0.0.2", true},   {29, "10.0.0.1", false}, {30, "10.0.0.1", true},
                 {30, "10.0.0.1", false}, {31, "10.0.0.1", true},  {100, "10.0.0.1", true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.at) + " s, " + s.client);
        EXPECT_EQ(limit.allow(s.client, t0 + std::chrono::seconds(s.at)), s.allowed);
    }
    EXPECT_EQ(limit.clients(), 1u) << "the quiet address is forgotten";
}

} // namespace
} // namespace vantor::service
