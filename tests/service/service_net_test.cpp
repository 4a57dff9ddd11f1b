// vantor-service as the program meets it: a real process on 127.0.0.1, asked over HTTP, on
// SQLite, or on PostgreSQL when VANTOR_TEST_DATABASE says so (the ctest run under
// pg_virtualenv).
#include "online/address_echo.h"
#include "tests/service/service_suite.h"

#include <QBuffer>
#include <QImage>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace vantor::test {
namespace {

// Parent folders are created first, so files can go into folders the service has not made yet.
void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// numbered("Rated", 12) gives "Rated12"; numbered("1", 3) gives "13".
std::string numbered(const std::string& text, int n) {
    return text + std::to_string(n);
}

// Empty parts are kept, a trailing one too: "a*b*" gives "a", "b" and "", which the tournament
// list check counts on.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// One service process serves every test of this suite and keeps its database between them, so each
// test uses nicks of its own and some checks allow for data left by other tests.
class Service : public test::TServiceSuite {
protected:
    static void SetUpTestSuite() {
        // Two tracks of a station, and a song of the playlist, before the service starts.
        startService("vantor-service-test", {}, [](const std::filesystem::path& data) {
            writeFile(data / "radio" / "test" / "a.mp3", std::string(3000, 'A'));
            writeFile(data / "radio" / "test" / "b.mp3", std::string(2000, 'B'));
            writeFile(data / "music" / "song.mp3", "ID3 a song");
            writeFile(data / "music" / "Band~A_Song.mp3", "ID3 a listed song");
            writeFile(data / "packs" / "ZovBackG03.dll", "MZ a pack");
        });
    }

    // Each test stops at once when the service never reported a port, showing its ready line.
    void SetUp() override { ASSERT_GT(service_->port(), 0) << service_->readyLine(); }

    // Every call opens a fresh client, so helpers can be called from several threads; list is
    // passed on to post, sending the body as a field list.
    static std::string acc(const std::string& body, bool list = false) {
        auto client = service_->client();
        return post(client, "/acc", body, list);
    }
    static std::string records(const std::string& body) {
        auto client = service_->client();
        return post(client, "/records", body);
    }
    static std::string stat(const std::string& body) {
        auto client = service_->client();
        return post(client, "/stat", body);
    }
    // The default city and mail are valid; the refusal cases pass their own to break one rule at a
    // time.
    static std::string createAccount(const std::string& nick, const std::string& password,
                                     const std::string& city = "Moscow",
                                     const std::string& eMail = "a@b.c") {
        return acc("nick=" + nick + "&pw=" + password + "&city=" + city +
                   "&country1=Russia&country2=1-001&sex=W&email=" + eMail +
                   "&dater=12.12.2026&R01=xxx&R02=xxx&R03=xxx&R04=500&R05=0&R06=0");
    }
    // A record of the account table at a score above every earlier one: place 1, 25 Zovs.
    static std::string saveTopAccountResult(const std::string& nick, const std::string& password) {
        // Shared by every test, so each save scores above all earlier ones in table 1112: 500001,
        // 500002 and on.
        static std::atomic<int> score{500000};
        return records("gid=1112&nick=" + nick + "&pw=" + password +
                       "&city=Moscow&country=Russia&score=" + std::to_string(++score) +
                       "&R7=M&R8=5.7f&R9=#&R10=#*");
    }
};

TEST_F(Service, ServesItsPagesFilesAndTheCallersAddress) {
    auto client = service_->client();
    const auto news = client.Get("/news");
    ASSERT_TRUE(news);
    // The news page carries its marker followed by the number 00001.
    EXPECT_NE(news->body.find("ZovNews00001"), std::string::npos);
    EXPECT_EQ(client.Get("/config")->status, 200);
    const auto song = client.Get("/music/song.mp3");
    ASSERT_TRUE(song);
    EXPECT_EQ(song->body, "ID3 a song");
    // A playlist track's name parts its two texts with "~".
    const auto listed = client.Get("/music/Band~A_Song.mp3");
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->body, "ID3 a listed song");
    // Packs by their own path and by the path the options window downloads them from.
    for (const char* path : {"/packs/ZovBackG03.dll", "/downloads/progr/cards/ZovBackG03.dll"}) {
        const auto pack = client.Get(path);
        ASSERT_TRUE(pack) << path;
        EXPECT_EQ(pack->body, "MZ a pack") << path;
    }
    const auto echo = client.Get("/echo");
    ASSERT_TRUE(echo);
    // echoedAddress takes the caller's address out of the echo page; the client connects from
    // loopback.
    EXPECT_EQ(online::echoedAddress(echo->body), "127.0.0.1");
    // Nothing outside the data folder's own files is served.
    for (const char* path :
         {"/packs/..%2F..%2Fetc%2Fpasswd", "/packs/../service.sqlite", "/music/..",
          "/music/.hidden", "/packs/missing.dll", "/downloads/progr/cards/..",
          "/music/%2Fetc%2Fpasswd", "/radio/stream/none"}) {
        const auto reply = client.Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
    }
}

TEST_F(Service, AccountsAreCreatedOnceAndJudgedByTheCharacterRules) {
    EXPECT_EQ(createAccount("Creator", "secret1"), "$ok");
    // A taken nick answers "$is" whatever the password.
    EXPECT_EQ(createAccount("Creator", "other22"), "$is");
    struct TCase {
        std::string nick, password, city, eMail;
    };
    // Each case breaks exactly one rule and must be answered "$no".
    const TCase refused[] = {
        {"C", "secret1", "Moscow", "a@b.c"},             // one character
        {"Creator123456", "secret1", "Moscow", "a@b.c"}, // 13 characters
        {"\xCC\xEE\xF1", "secret1", "Moscow", "a@b.c"},  // Russian letters in a nick
        {"Bad#nick", "secret1", "Moscow", "a@b.c"},
        {"Cityless", "secret1", "M", "a@b.c"},
        {"Citybad", "secret1", "New York", "a@b.c"},
        {"Shortpw", "abc", "Moscow", "a@b.c"},
        {"Mailless", "secret1", "Moscow", "@b.c"},
    };
    for (const TCase& c : refused)
        EXPECT_EQ(createAccount(c.nick, c.password, c.city, c.eMail), "$no") << c.nick;
    // A city that begins with the same bytes as the refused nick is accepted.
    EXPECT_EQ(createAccount("Russian", "secret1", "\xCC\xEE\xF1\xEA\xE2\xE0"), "$ok");
    // The reply is "$" and the account count: at least the two made here, more when other tests
    // added accounts.
    const std::string count = acc("label1=0");
    ASSERT_TRUE(count.starts_with("$"));
    EXPECT_GE(std::stoi(count.substr(1)), 2);
}

TEST_F(Service, LoginAnswersTheAccountOrNo) {
    ASSERT_EQ(createAccount("Login1", "pass1234"), "$ok");
    // The fields come back in the order they were given at creation, without nick and password.
    const std::string expected = "$Moscow Russia 1-001 W a@b.c 12.12.2026 xxx xxx xxx 0 0 0";
    EXPECT_EQ(acc("nick=Login1&pw=pass1234&label0=0"), expected);
    // The same as a field list, and again (remembered) with the same answer.
    EXPECT_EQ(acc("nick=Login1&pw=pass%31234&label0=0", true), expected);
    // The order of fields in the body does not matter.
    EXPECT_EQ(acc("label0=0&pw=pass1234&nick=Login1"), expected);
    EXPECT_EQ(acc("nick=Login1&pw=pass1235&label0=0"), "$no");
    EXPECT_EQ(acc("nick=Nobody&pw=pass1234&label0=0"), "$no");
    // An empty password is refused even for an existing nick.
    EXPECT_EQ(acc("nick=Login1&pw=&label0=0"), "$no");
}

TEST_F(Service, RequestsThatCarryAPasswordRefuseAWrongOne) {
    ASSERT_EQ(createAccount("Guarded", "right12"), "$ok");
    ASSERT_EQ(createAccount("Other1", "right12"), "$ok");
    // A top result grants a reward, so the refusal of the collect below can only come from the
    // wrong password.
    ASSERT_EQ(saveTopAccountResult("Guarded", "right12"), "$1");
    struct TCase {
        std::string path, body, refusal;
    };
    const TCase cases[] = {
        {"/acc", "nick=Guarded&pw=wrong12&labelzovsave=0&R04=5", "$no"},
        {"/acc", "nick=Guarded&pw=wrong12&labelinfosave=0&namei=X", "$no"},
        {"/acc", "nick=Guarded&pw=wrong12&qvtlx9best=0", "$no"},
        {"/acc",
         "nick=Guarded&pw=wrong12&qvtlx9kon=1&qvtlx9best=2&qvtlx9rating=99&qvtlx9ses=1&"
         "qvtlx9konl=1&qvtlx9score=3&qvtlx9R1=0&qvtlx9R2=#",
         "$no"},
        {"/acc", "nick=Guarded&pw=wrong12&labelzovtransfer=0&to=Other1&R04=1", "$bad"},
        {"/records",
         "gid=1112&nick=Guarded&pw=wrong12&city=Moscow&country=Russia&score=999999999&R7=M&"
         "R8=5.7f&R9=#&R10=#*",
         "$"},
    };
    for (const TCase& c : cases) {
        auto client = service_->client();
        EXPECT_EQ(post(client, c.path, c.body), c.refusal) << c.body;
    }
    // Nothing of it took effect: the reward is still there to collect, the profile empty.
    EXPECT_EQ(acc("nick=Guarded&labelzovread=0"), "$0");
    // The whole reward of 25 is still there to collect.
    EXPECT_EQ(acc("nick=Guarded&pw=right12&labelzovsave=0&R04=25"), "$ok");
    // Fourteen empty profile fields joined by thirteen "~".
    EXPECT_EQ(acc("nick=Guarded&labelinforead=0"), "$~~~~~~~~~~~~~");
    EXPECT_EQ(acc("nick=Guarded&pw=right12&qvtlx9best=0"), "$0 0 0 0 0 0 0 #");
}

TEST_F(Service, ZovsComeOnlyFromRewardsTheServiceGranted) {
    ASSERT_EQ(createAccount("Earner", "earn123"), "$ok");
    // Before any granted reward nothing can be collected.
    EXPECT_EQ(acc("nick=Earner&pw=earn123&labelzovsave=0&R04=1"), "$no");
    ASSERT_EQ(saveTopAccountResult("Earner", "earn123"), "$1");
    // The reward is 25, so 26 and a negative amount are refused; after 20 only 5 are left, so 6 is
    // refused and 5 accepted.
    EXPECT_EQ(acc("nick=Earner&pw=earn123&labelzovsave=0&R04=26"), "$no");
    EXPECT_EQ(acc("nick=Earner&pw=earn123&labelzovsave=0&R04=-5"), "$no");
    EXPECT_EQ(acc("nick=Earner&pw=earn123&labelzovsave=0&R04=20"), "$ok");
    EXPECT_EQ(acc("nick=Earner&pw=earn123&labelzovsave=0&R04=6"), "$no");
    EXPECT_EQ(acc("nick=Earner&pw=earn123&labelzovsave=0&R04=5"), "$ok");
    // The balance is the 25 collected; the R04=500 sent at creation added nothing.
    EXPECT_EQ(acc("nick=Earner&labelzovread=0"), "$25");
    EXPECT_EQ(acc("nick=Nobody&labelzovread=0"), "$no");
}

TEST_F(Service, ConcurrentTransfersKeepTheSumAndNoBalanceGoesNegative) {
    const std::vector<std::string> nicks = {"Pay1", "Pay2", "Pay3", "Pay4", "Pay5"};
    for (const std::string& nick : nicks) {
        ASSERT_EQ(createAccount(nick, "pay1234"), "$ok");
        // Four top results grant 4 × 25 = 100 Zovs, collected at once, so the five accounts start
        // with 500 together.
        for (int i = 0; i < 4; ++i) ASSERT_EQ(saveTopAccountResult(nick, "pay1234"), "$1");
        ASSERT_EQ(acc("nick=" + nick + "&pw=pay1234&labelzovsave=0&R04=100"), "$ok");
    }
    // Refusals that leave every balance as it is.
    EXPECT_EQ(acc("nick=Pay1&pw=pay1234&labelzovtransfer=0&to=Nobody&R04=1"), "$no");
    EXPECT_EQ(acc("nick=Pay1&pw=pay1234&labelzovtransfer=0&to=Pay2&R04=101"), "$low");
    EXPECT_EQ(acc("nick=Pay1&pw=pay1234&labelzovtransfer=0&to=Pay2&R04=0"), "$bad");
    EXPECT_EQ(acc("nick=Pay1&pw=pay1234&labelzovtransfer=0&to=Pay2&R04=-3"), "$bad");
    EXPECT_EQ(acc("nick=Pay1&pw=pay1234&labelzovtransfer=0&to=Pay1&R04=3"), "$bad");

    // The ledger is changed only for "$ok" and under the mutex; "$low" changes nothing, and any
    // other reply counts as unexpected.
    std::map<std::string, long> expected;
    for (const std::string& nick : nicks) expected[nick] = 100;
    std::mutex ledger;
    std::atomic<int> unexpected{0};
    std::vector<std::thread> threads;
    constexpr int kThreads = 8, kEach = 25; // 200 transfers
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // A fixed seed per thread makes each run send the same transfers, though their
            // interleaving differs.
            std::mt19937 random(static_cast<unsigned>(t + 1));
            auto client = service_->client();
            for (int i = 0; i < kEach; ++i) {
                const std::string& from = nicks[random() % nicks.size()];
                std::string to = from;
                while (to == from) to = nicks[random() % nicks.size()];
                const long amount = 1 + static_cast<long>(random() % 60);
                const std::string reply =
                    post(client, "/acc",
                         "nick=" + from + "&pw=pay1234&labelzovtransfer=0&to=" + to +
                             "&R04=" + std::to_string(amount));
                if (reply == "$ok") {
                    std::lock_guard lock(ledger);
                    expected[from] -= amount;
                    expected[to] += amount;
                } else if (reply != "$low") {
                    ++unexpected;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(unexpected, 0);
    long sum = 0;
    for (const std::string& nick : nicks) {
        const std::string balance = acc("nick=" + nick + "&labelzovread=0");
        ASSERT_TRUE(balance.starts_with("$")) << balance;
        const long value = std::stol(balance.substr(1));
        EXPECT_GE(value, 0) << nick;
        // Matching the ledger shows each accepted transfer moved its amount exactly once, and none
        // went below zero.
        EXPECT_EQ(value, expected[nick]) << nick;
        sum += value;
    }
    // The five starting balances of 100.
    EXPECT_EQ(sum, 500);
}

TEST_F(Service, ProfileIsSavedWithItsSeparatorsBlankedAndReadBackInOrder) {
    ASSERT_EQ(createAccount("Profiled", "prof123"), "$ok");
    // "$" and "~" inside a field are blanked, since they separate the reply; the 80-character
    // field comes back cut to its first 50.
    EXPECT_EQ(acc("nick=Profiled&pw=prof123&labelinfosave=0&namei=Ann&name2=Lee&about=a$b~c&"
                  "telephone=123&emailo=x@y.z&website=w&skype=s&ok=o&vk=v&telegram=t&"
                  "facebook=f&twitter=tw&instagramm=i&youtube=" +
                  std::string(80, 'y')),
              "$ok");
    // Read back with list set to true, in the order the fields were saved.
    EXPECT_EQ(acc("nick=Profiled&labelinforead=0", true),
              "$Ann~Lee~a b c~123~x@y.z~w~s~o~v~t~f~tw~i~" + std::string(50, 'y'));
    EXPECT_EQ(acc("nick=Nobody&labelinforead=0"), "$no");
}

TEST_F(Service, GameStatisticsRatingPlaceAndTopTen) {
    // Every field but the rating is the same for each nick, so ratings alone decide places.
    const auto save = [](const std::string& nick, const std::string& rating) {
        return acc("nick=" + nick + "&pw=rate123&qvtlx9kon=7&qvtlx9best=40&qvtlx9rating=" + rating +
                   "&qvtlx9ses=2&qvtlx9konl=3&qvtlx9score=-5&qvtlx9R1=0&qvtlx9R2=#");
    };
    for (int i = 1; i <= 12; ++i) ASSERT_EQ(createAccount(numbered("Rated", i), "rate123"), "$ok");
    // numbered("1", i) + ".5" gives ratings 11.5 for Rated1 up to 112.5 for Rated12.
    for (int i = 1; i <= 12; ++i)
        ASSERT_EQ(save(numbered("Rated", i), numbered("1", i) + ".5"), "$ok");
    // A rating that is not a number is refused.
    EXPECT_EQ(save("Rated1", "nonsense"), "$no");
    // Rated3's rating is 13.5; the other fields come back as saved.
    EXPECT_EQ(acc("nick=Rated3&pw=rate123&qvtlx9best=0", true), "$7 40 13.5 2 3 -5 0 #");
    // Place: one more than the number of higher ratings.
    EXPECT_EQ(acc("qvtlx9rating=200"), "$1");
    // A tie is not higher: 112.5 has nothing above it, so place 1.
    EXPECT_EQ(acc("qvtlx9rating=112.5"), "$1");
    // A comma is read as the decimal point: only 112.5 is above 111.5, so place 2; below all
    // twelve, 0 is place 13.
    EXPECT_EQ(acc("qvtlx9rating=111,5"), "$2");
    EXPECT_EQ(acc("qvtlx9rating=0"), "$13");
    const std::string top = acc("qvtlx9kon=0", true);
    std::string expected;
    // Ten entries from Rated12 down to Rated3, each "$place nick city country code sex rating*".
    for (int n = 1; n <= 10; ++n)
        expected += "$" + std::to_string(n) + " " + numbered("Rated", 13 - n) +
                    " Moscow Russia 1-001 W " + numbered("1", 13 - n) + ".5*";
    EXPECT_EQ(top, expected);
}

TEST_F(Service, RecordsAreRankedAndSearchedWithTheirPlaceInTheWholeTable) {
    const auto save = [](const std::string& nick, int score) {
        return records("gid=912&nick=" + nick + "&city=Tver&country=Russia&score=" +
                       std::to_string(score) + "&R7=M&R8=5.7f&R9=#&R10=#*");
    };
    // The reply is the entry's place, one more than the scores above it: Cid's 50 is behind only
    // Bob's 70, so 2.
    EXPECT_EQ(save("Ann", 50), "$1");
    EXPECT_EQ(save("Bob", 70), "$1");
    EXPECT_EQ(save("Cid", 50), "$2");
    // Ann's second save adds an entry: 10 has 70, 50 and 50 above it, so place 4.
    EXPECT_EQ(save("Ann", 10), "$4");
    // Each score of 1 has the four entries above it, and equal scores share place 5.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(save(numbered("Low", i), 1), "$5");
    // rgid answers the table's entry count: four plus ten.
    EXPECT_EQ(records("rgid=912"), "$14");
    const std::string list = records("gid=912");
    EXPECT_TRUE(list.starts_with("$1 ")) << list;
    EXPECT_NE(list.find(" 70 Bob Russia Tver M 5.7f # #*$2 "), std::string::npos) << list;
    EXPECT_NE(list.find(" 50 Ann Russia Tver M 5.7f # #*$2 "), std::string::npos) << list;
    // The list holds ten entries, each ending with "*", both 50s at place 2.
    EXPECT_EQ(std::count(list.begin(), list.end(), '*'), 10);
    // A search by nick and city starts at Ann's best entry, place 2, and includes her 10 at place
    // 4.
    const std::string mine = records("gid=912&nick=Ann&city=Tver");
    EXPECT_TRUE(mine.starts_with("$2 ")) << mine;
    EXPECT_NE(mine.find(" 10 Ann Russia Tver M 5.7f # #*"), std::string::npos) << mine;
    EXPECT_NE(mine.find("*$4 "), std::string::npos) << mine;
    // Refused saves store nothing: unknown table, bad nick, no score.
    EXPECT_EQ(records("gid=4242&nick=Ann&city=Tver&country=R&score=5&R7=M&R8=5.7f&R9=#&R10=#*"),
              "$");
    EXPECT_EQ(save("A b", 5), "$");
    EXPECT_EQ(records("gid=912&nick=A&city=Tver&country=R&score=5&R7=M&R8=5.7f&R9=#&R10=#*"), "$");
    EXPECT_EQ(records("gid=912&nick=Ann&city=Tver&country=R&score=x&R7=M&R8=5.7f&R9=#&R10=#*"),
              "$");
    // The refused saves left the count at 14.
    EXPECT_EQ(records("rgid=912"), "$14");
    EXPECT_EQ(records("rgid=4242"), "$0");
    // An unknown table answers a count of 0 but an empty list.
    EXPECT_EQ(records("gid=4242"), "");
}

TEST_F(Service, ChatListsNewestFirstAndNumbersEachMessageAfterTheNewest) {
    // The newest number so far (the chat may hold messages of other tests on a shared database).
    const std::string before = records("gid=100");
    // Without the leading "$", the third field of the first entry is the newest message number; an
    // empty chat counts from 0.
    const int newest = before.empty() ? 0 : std::stoi(splitAt(before.substr(1), ' ')[2]);
    const auto send = [](int number, const std::string& text) {
        return records(
            "gid=100&nick=Chatty&city=Omsk&country=1-001&score=" + std::to_string(number) +
            "&R7=W&R8=5.7f&R9=10:00_12.12.2026_Vantor-Lumora&R10=" + text + "*");
    };
    EXPECT_EQ(send(newest + 1, "Hello_world!"), "$1");
    EXPECT_EQ(send(newest + 2, "second"), "$1");
    // A sender that read the list before the last message still gets the next number.
    EXPECT_EQ(send(newest + 2, "third has spaces"), "$1");
    const std::string list = records("gid=100");
    EXPECT_TRUE(list.starts_with("$1 ")) << list;
    const auto at = [&](int number) {
        return list.find(" " + std::to_string(newest + number) +
                         " Chatty 1-001 Omsk W 5.7f 10:00_12.12.2026_Vantor-Lumora ");
    };
    // Blanks in a message are stored as underscores.
    EXPECT_NE(list.find(std::to_string(newest + 3) +
                        " Chatty 1-001 Omsk W 5.7f 10:00_12.12.2026_Vantor-Lumora "
                        "third_has_spaces*"),
              std::string::npos)
        << list;
    EXPECT_NE(at(1), std::string::npos) << list;
    // A smaller position in the reply means earlier in the list, so the newest comes first.
    EXPECT_LT(at(3), at(2));
    EXPECT_LT(at(2), at(1));
    EXPECT_NE(list.find("Hello_world!*"), std::string::npos);
}

TEST(ServiceChat, RefusesLinesOverEightyCharactersAndFloodsFromOneAddress) {
    // A process of its own: the limit counts every chat save of its address.
    const std::filesystem::path data = freshFolder("vantor-service-chat");
    TServiceProcess service(data, testDatabase(data));
    ASSERT_GT(service.port(), 0) << service.readyLine();
    auto client = service.client();
    const auto send = [&](const std::string& text) {
        return post(client, "/records",
                    "gid=100&nick=Chatty&city=Omsk&country=1-001&score=1&R7=W&R8=5.7f&R9=#&R10=" +
                        text + "*");
    };
    // 81 characters are refused and 80 accepted, so the limit is 80.
    EXPECT_EQ(send(std::string(81, 'x')), "$") << "one character too many";
    EXPECT_EQ(send(std::string(80, 'y')), "$1");
    // With the 80-character line, these make five accepted saves from one address; the refusal of
    // the sixth is checked next.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(send(numbered("line", i)), "$1");
    EXPECT_EQ(send("line6"), "$") << "the sixth save within thirty seconds";
    EXPECT_EQ(send("line7"), "$");
    const std::string list = post(client, "/records", "gid=100");
    EXPECT_TRUE(list.starts_with("$1 ")) << list;
    EXPECT_NE(list.find(" Chatty 1-001 Omsk W 5.7f # line5*"), std::string::npos) << list;
    // The refused 81-character line was never stored.
    EXPECT_EQ(list.find("xxx"), std::string::npos) << list;
    EXPECT_NE(list.find(std::string(80, 'y') + "*"), std::string::npos) << list;
    EXPECT_EQ(list.find("line6"), std::string::npos) << list;
    // Other tables are not limited.
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(post(client, "/records",
                       "gid=912&nick=Flood&city=Omsk&country=R&score=" + std::to_string(i) +
                           "&R7=M&R8=5.7f&R9=#&R10=#*"),
                  "$");
    // A clean stop exits with status 0.
    EXPECT_EQ(service.stop(), 0);
    std::filesystem::remove_all(data);
}

TEST_F(Service, StatisticsCountersAreSums) {
    EXPECT_EQ(stat("gid=812&stat1=1&stat2=1"), "$1ok#");
    EXPECT_EQ(stat("gid=812&stat1=1&stat2=0"), "$1ok#");
    EXPECT_EQ(stat("gid=812&stat3=1&stat4=Liker"), "$1ok#");
    EXPECT_EQ(stat("gid=812&stat3=1&stat4=Fan"), "$1ok#");
    // A negative count is refused and adds nothing.
    EXPECT_EQ(stat("gid=812&stat1=-1&stat2=0"), "$0no#");
    std::string results;
    for (int k = 1; k <= 12; ++k) results += "&R" + std::to_string(k) + "=" + std::to_string(k % 3);
    EXPECT_EQ(stat("gid=812" + results), "$1ok#");
    EXPECT_EQ(stat("gid=812&R1=1&R2=1&R3=0&R4=12&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0"),
              "$1ok#");
    // Sums per field: stat1 2, stat2 1, stat3 2, stat4 the last name; R1 to R12 add k % 3 and the
    // second save: R1 1+1=2, R2 2+1=3, R4 1+12=13, down to R12 0+0=0.
    EXPECT_EQ(stat("gid=812"), "$2 1 2 Fan 2 3 0 13 2 0 1 2 0 1 2 0 0 #*");
    // A table never counted answers zeros and "#" in place of a name.
    EXPECT_EQ(stat("gid=813"), "$0 0 0 # 0 0 0 0 0 0 0 0 0 0 0 0 0 #*");
}

TEST_F(Service, AddressesOfEarlierSettingsFilesStillAnswer) {
    auto client = service_->client();
    // Each old path reaches the same endpoint as the new one.
    for (const auto& [old, now] : {std::pair{"/zov/stat", "/stat"}, {"/zov/top10", "/records"}}) {
        const std::string body = std::string(old) == "/zov/stat" ? "gid=814" : "rgid=912";
        EXPECT_EQ(post(client, old, body), post(client, now, body)) << old;
        // post renders an HTTP error status as "<HTTP code>", as the 413 case below shows; rfind
        // returns 0 only when the reply starts with it.
        EXPECT_NE(post(client, old, body).rfind("<HTTP", 0), 0u) << old;
    }
    EXPECT_EQ(post(client, "/zov/account", "label1=0"), post(client, "/acc", "label1=0"));
}

TEST_F(Service, UnreadableOrUnknownBodiesGetAFailureReply) {
    auto client = service_->client();
    // No field, empty names, a repeated key, two requests at once, 5000 broken escapes, and a NUL
    // and a high byte: each endpoint answers "$no".
    const std::string bodies[] = {"",
                                  "garbage",
                                  "=&=&=",
                                  "nick=a&nick=b&label0=0",
                                  "nick=a&pw=b&label0=0&labelzovread=0",
                                  std::string(5000, '%'),
                                  std::string("nick=\0\xFF&label0=0", 18)};
    for (const std::string& body : bodies)
        for (const char* path : {"/acc", "/records", "/stat"})
            EXPECT_EQ(post(client, path, body), "$no") << path << " " << body.substr(0, 40);
    // A body this large is refused by status 413 before any reply text.
    EXPECT_EQ(post(client, "/acc", "nick=" + std::string(70000, 'a') + "&label0=0"), "<HTTP 413>");
    // Still answering.
    EXPECT_TRUE(post(client, "/acc", "label1=0").starts_with("$"));
}

// A solid picture encoded as JPEG in memory; an empty string means the encoding failed, which the
// avatar test checks.
std::string jpegOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes.toStdString();
}

TEST_F(Service, AvatarUploadKeepsOnlyAJpegOfTheRightSizeFromItsOwner) {
    ASSERT_EQ(createAccount("Pictured", "pict123"), "$ok");
    const std::string good = jpegOf(200, 250);
    ASSERT_FALSE(good.empty());
    const auto upload = [](const std::string& password, const std::string& jpeg) {
        auto client = service_->client();
        // Nick and password as plain fields, the picture as a file part named after the nick.
        const httplib::MultipartFormDataItems items = {
            {"nick", "Pictured", "", ""},
            {"pw", password, "", ""},
            {"avatar", jpeg, "Pictured.jpg", "image/jpeg"}};
        const auto reply = client.Post("/avatars", items);
        return reply ? reply->body : std::string("<no reply>");
    };
    EXPECT_EQ(upload("pict124", good), "$bad");
    // The same picture turned sideways is refused, so only 200 wide by 250 high is kept.
    EXPECT_EQ(upload("pict123", jpegOf(250, 200)), "$bad");
    EXPECT_EQ(upload("pict123", "not a picture"), "$bad");
    auto client = service_->client();
    // None of the refused uploads stored a picture.
    EXPECT_EQ(client.Get("/avatars/Pictured.jpg")->status, 404);
    EXPECT_EQ(upload("pict123", good), "$ok");
    const auto read = client.Get("/avatars/Pictured.jpg");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 200);
    // The stored picture is served back byte for byte.
    EXPECT_EQ(read->body, good);
}

TEST_F(Service, RadioStreamLoopsTheStationUntilTheListenerLeaves) {
    auto client = service_->client();
    std::string heard;
    // More than both tracks together: the stream goes round; the listener then hangs up.
    const auto reply = client.Get("/radio/stream/test", [&](const char* data, size_t length) {
        heard.append(data, length);
        return heard.size() < 12000;
    });
    EXPECT_FALSE(reply); // ended by the listener
    ASSERT_GE(heard.size(), 10000u);
    // Track "a" then track "b", then "a" again as the loop starts over.
    EXPECT_EQ(heard.substr(0, 3000), std::string(3000, 'A'));
    EXPECT_EQ(heard.substr(3000, 2000), std::string(2000, 'B'));
    EXPECT_EQ(heard.substr(5000, 3000), std::string(3000, 'A'));
    // The service still answers after the listener hung up mid-stream.
    EXPECT_TRUE(post(client, "/acc", "label1=0").starts_with("$"));
}

TEST_F(Service, TournamentSeatsAreTakenOnceAndLeftOnlyByTheirPlayer) {
    const auto tour = [](const std::string& body) {
        auto client = service_->client();
        return post(client, "/tour", body);
    };
    const auto seatWrite = [&](int table, int seat, int action, const std::string& nick,
                               const std::string& password) {
        const std::string n = std::to_string(seat);
        // Action 1 takes a seat and 2 leaves it; the score, rating and other standing sent here
        // are claims the service does not show.
        return tour("client4on" + n + "=0&gid=92&num=" + std::to_string(table) + "&can=" +
                    std::to_string(action) + "&nick" + n + "=" + nick + "&pw=" + password +
                    "&score" + n + "=999&kon" + n + "=5&rating" + n + "=1.5&country" + n +
                    "=1-001&city" + n + "=Omsk&sex" + n + "=W&ip" + n + "=10.0.0.7");
    };
    ASSERT_EQ(createAccount("Seated1", "seat123"), "$ok");
    ASSERT_EQ(createAccount("Seated2", "seat123"), "$ok");
    EXPECT_EQ(seatWrite(7, 2, 1, "Seated1", "wrong12"), "$no");
    EXPECT_EQ(seatWrite(7, 2, 1, "Seated1", "seat123"), "$ok");
    // A taken seat answers "$is" to another player.
    EXPECT_EQ(seatWrite(7, 2, 1, "Seated2", "seat123"), "$is");
    EXPECT_EQ(seatWrite(8, 1, 1, "Seated1", "seat123"), "$no"); // one seat per player
    // Table 11 is refused; the list below holds ten tables.
    EXPECT_EQ(seatWrite(11, 1, 1, "Seated2", "seat123"), "$no");
    // The seat shows the service's own standing (nothing played yet), not the body's claims.
    EXPECT_EQ(tour("readclient92=0&gid=92&num=7&seat=2"), "$Seated1 0 0 0 1-001 Omsk W 10.0.0.7");
    // An empty seat shows "X" and zeros.
    EXPECT_EQ(tour("readclient92=0&gid=92&num=7&seat=3"), "$X 0 0 0 X X X X");

    const std::string list = tour("readtable410=92&gid=92");
    const auto tables = splitAt(list, '*');
    // splitAt keeps the empty part after the last "*", so ten records give eleven parts.
    ASSERT_EQ(tables.size(), 11u) << list; // ten records and what follows the last "*"
    EXPECT_EQ(tables[10], "");
    // The tournament base port, read from the ready line after "tournament=".
    const std::string port =
        service_->readyLine().substr(service_->readyLine().find("tournament=") + 11);
    for (int t = 1; t <= 10; ++t) {
        ASSERT_TRUE(tables[t - 1].starts_with("$")) << tables[t - 1];
        const auto fields = splitAt(tables[t - 1].substr(1), ' ');
        ASSERT_EQ(fields.size(), 38u) << tables[t - 1];
        EXPECT_EQ(fields[1], "127.0.0.1");
        // Table t is served on the base port plus t.
        EXPECT_EQ(std::stoi(fields[2]), std::stoi(port) + t);
    }
    // Table 7 shows seat 1 empty and Seated1 in seat 2.
    EXPECT_NE(tables[6].find(" X 0 0 0 X X X X Seated1 0 0 0 1-001 Omsk W 10.0.0.7 X 0"),
              std::string::npos)
        << tables[6];

    EXPECT_EQ(seatWrite(7, 2, 2, "Seated2", "seat123"), "$no"); // not Seated2's seat
    // Seated1 leaves, so Seated2 can take the same seat.
    EXPECT_EQ(seatWrite(7, 2, 2, "Seated1", "seat123"), "$ok");
    EXPECT_EQ(seatWrite(7, 2, 1, "Seated2", "seat123"), "$ok");
    EXPECT_EQ(seatWrite(7, 2, 0, "Seated1", "seat123"), "$ok"); // cleared by a seat below
    EXPECT_EQ(tour("readclient92=0&gid=92&num=7&seat=2"), "$X 0 0 0 X X X X");

    // The tournament server listens on the ports the table list names.
    EXPECT_TRUE(tour("serverinforead=0&gid=92").starts_with("$Y "));
    // Nothing played yet: a rating of zeros, place 1, an empty top ten.
    EXPECT_EQ(tour("readrating92=0&nick=Seated1"), "$0 0 0");
    EXPECT_EQ(tour("places92=0&score1=10"), "$1");
    EXPECT_EQ(tour("top10s92=0&nick=z"), "");
}

// Two processes share one data folder and database: an account made through one logs in through
// the other, and chat saves alternating between them give both the same list.
TEST(ServiceProcesses, TwoProcessesOnOneDatabaseAnswerAlternately) {
    const std::filesystem::path data = freshFolder("vantor-service-pair");
    const std::string database = testDatabase(data);
    TServiceProcess first(data, database);
    TServiceProcess second(data, database);
    ASSERT_GT(first.port(), 0) << first.readyLine();
    ASSERT_GT(second.port(), 0) << second.readyLine();
    auto a = first.client();
    auto b = second.client();
    EXPECT_EQ(post(a, "/acc",
                   "nick=Twin&pw=twin123&city=Kiev&country1=Ukraine&country2=1-044&sex=M&"
                   "email=t@w.in&dater=1.1.2027&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0"),
              "$ok");
    EXPECT_EQ(post(b, "/acc", "nick=Twin&pw=twin123&label0=0"),
              "$Kiev Ukraine 1-044 M t@w.in 1.1.2027 xxx xxx xxx 0 0 0");
    for (int i = 1; i <= 6; ++i) {
        // Odd rounds go to the first process, even ones to the second.
        auto& client = i % 2 ? a : b;
        EXPECT_EQ(post(client, "/records",
                       "gid=100&nick=Twin&city=Kiev&country=1-044&score=0&R7=M&R8=5.7f&R9=#&R10=" +
                           numbered("line", i) + "*"),
                  "$1");
    }
    const std::string fromA = post(a, "/records", "gid=100");
    EXPECT_EQ(fromA, post(b, "/records", "gid=100"));
    EXPECT_NE(fromA.find("line6*"), std::string::npos) << fromA;
    // Both processes stop cleanly with status 0.
    EXPECT_EQ(first.stop(), 0);
    EXPECT_EQ(second.stop(), 0);
    std::filesystem::remove_all(data);
}

TEST(ServiceProcesses, RefusesBadOptionsAndAnUnreachableDatabase) {
    const std::filesystem::path data = freshFolder("vantor-service-bad");
    // A port option that is not a number: no port is reported and the process exits with 2.
    TServiceProcess badPort(data, "sqlite:" + (data / "x.sqlite").string(), {"--http-port", "x"});
    EXPECT_EQ(badPort.port(), 0);
    EXPECT_EQ(badPort.stop(), 2);
    // A database nobody listens on: no port is reported and the process exits with 1.
    TServiceProcess noDatabase(data, "postgresql://nobody@127.0.0.1:1/none");
    EXPECT_EQ(noDatabase.port(), 0);
    EXPECT_EQ(noDatabase.stop(), 1);
    std::filesystem::remove_all(data);
}

} // namespace
} // namespace vantor::test
