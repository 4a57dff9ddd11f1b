// The chat line's encoding, the news page's number and the two files of the shared folder.
#include "online/chat_news.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <unistd.h>
#include <vector>

namespace vantor::online {
namespace {
namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ChatFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("vantor-chat-files-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST(ChatText, TravelsWithUnderscoresAndIsShownWithBlanks) {
    const struct {
        const char* typed;
        std::string sent;
        const char* shown;
    } cases[] = {
        {"Hello world!", "Hello_world!", "Hello world!"},
        {"a@b.c (x),-_", "a@b.c_(x),-_", "a@b.c (x),- "},
        {"Привет, мир", "Привет,_мир", "Привет, мир"},
        {"Ёлка ёж", "Ёлка_ёж", "Ёлка ёж"},
        {"Ўсё", "_сё", " сё"}, // a Cyrillic letter that is not Russian
        // Outside the account set: other scripts, signs, accented letters, broken UTF-8.
        {"日本 ok?", "___ok_", "   ok "},
        {"Grüße #1 & 50%", "Gr__e__1___50_", "Gr  e  1   50 "},
        {"\xff\xfe"
         "ab",
         "__ab", "  ab"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(encodeChatText(c.typed), c.sent);
        EXPECT_EQ(shownChatText(encodeChatText(c.typed)), c.shown);
    }
}

TEST(ChatText, TheStampJoinsTimeDateAndTitle) {
    EXPECT_EQ(chatStamp("10:15", "12.12.2026", "Vantor-Lumora"), "10_15_12.12.2026_Vantor-Lumora");
    EXPECT_EQ(shownChatText(chatStamp("9:05 PM", "12/12/26", "Vantor-Lumora")),
              "9 05 PM 12 12 26 Vantor-Lumora");
}

TEST(ChatText, AMessageIsTheNextNumberUnderThePassport) {
    EXPECT_EQ(nextChatNumber(0), 1);
    EXPECT_EQ(nextChatNumber(41), 42);
    EXPECT_EQ(nextChatNumber(std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
    const TZovRecord r = chatMessage({"Олег", "Tula", "1-007", "W"}, 42, "Hi_there", "stamp");
    EXPECT_EQ(r.GID, kChatRecordTable);
    EXPECT_EQ(r.Score, 42);
    EXPECT_EQ(r.Nick, "Олег");
    EXPECT_EQ(r.City, "Tula");
    EXPECT_EQ(r.Country, "1-007");
    EXPECT_EQ(r.R07, "W");
    EXPECT_EQ(r.R08, "5.7f");
    EXPECT_EQ(r.R09, "stamp");
    EXPECT_EQ(r.R10, "Hi_there");

    TRecordList list{};
    EXPECT_EQ(newestChatNumber(list), 0) << "an empty list";
    list[1].Nick = "Ann";
    list[1].Score = 17;
    list[2].Nick = "Bob";
    list[2].Score = 16;
    EXPECT_EQ(newestChatNumber(list), 17);
}

// The ticks (1-based) at which each check runs over `ticks` ticks of 10 s.
std::vector<int> checkTicks(TChatNews& state, int ticks, bool news,
                            const std::function<bool(int)>& menuAt = {},
                            const std::function<bool(int)>& canAskAt = {}) {
    std::vector<int> at;
    for (int t = 1; t <= ticks; ++t) {
        const TChecksDue due =
            backgroundTick(state, menuAt ? menuAt(t) : true, canAskAt ? canAskAt(t) : true);
        if (news ? due.news : due.chat) at.push_back(t);
    }
    return at;
}

TEST(BackgroundChecks, NewsEveryThirtySecondsInTheMenuAndChatEveryFifteenMinutes) {
    TChatNews state;
    EXPECT_EQ(checkTicks(state, 10, true), (std::vector<int>{3, 6, 9}));
    TChatNews chat;
    EXPECT_EQ(checkTicks(chat, 300, false), (std::vector<int>{91, 181, 271}))
        << "the first after 910 s, then every 900 s";

    // No news check during a game; the counter keeps counting, so the menu checks at once.
    TChatNews inGame;
    EXPECT_EQ(checkTicks(inGame, 12, true, [](int t) { return t > 7; }), (std::vector<int>{8, 11}));
    // A pending item is not checked again.
    TChatNews pending;
    pending.newsPending = pending.chatPending = true;
    EXPECT_TRUE(checkTicks(pending, 200, true).empty());
    pending.newsPending = pending.chatPending = true;
    EXPECT_TRUE(checkTicks(pending, 200, false).empty());
    // A check due while another request waits runs at the next tick that may ask.
    TChatNews waiting;
    EXPECT_EQ(checkTicks(waiting, 9, true, {}, [](int t) { return t != 3 && t != 4; }),
              (std::vector<int>{5, 8}));
}

TEST(NewsPage, TheFiveCharactersAfterTheMarkerNumberTheNews) {
    const struct {
        std::string page;
        std::int32_t number;
    } cases[] = {
        {"<!-- ZovNews00042 -->", 42},
        {"ZovNews99999", 99999},
        {"ZovNews12ab3", 0},
        {"ZovNews0004", 0},  // too short
        {"ZovNews-0042", 0}, // a sign is not a digit
        {"ZovNews 0042", 0}, // nor a blank
        {"zovnews00042", 0}, // the marker is case-sensitive
        {"no marker at all", 0},
        {"", 0},
        {"ZovNews00007 and ZovNews00009", 7}, // the first marker counts
        {"ZovNews000421", 42},                // a sixth digit is not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(newsNumberOfPage(c.page), c.number);
    }
}

TEST(NewsPage, TheNewsFileReadsAsANumberOrZero) {
    const struct {
        std::string bytes;
        std::int32_t number;
    } cases[] = {{"41\r\n", 41}, {"41", 41},       {"7\n", 7},      {"x1\r\n", 0},
                 {"", 0},        {"\r\n", 0},      {"12ab\r\n", 0}, {"99999999999\r\n", 0},
                 {" 5 \r\n", 5}, {"3\r\n9\r\n", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(parseNewsFile(c.bytes), c.number);
    }
}

TEST_F(ChatFiles, TheNewsFileRoundTripsAndAMissingOneIsZero) {
    const fs::path file = folder / std::string(kNewsFileName);
    EXPECT_EQ(readNewsFile(file), 0);
    EXPECT_FALSE(fs::exists(file)) << "reading creates nothing";
    ASSERT_TRUE(writeNewsFile(file, 42));
    EXPECT_EQ(fileText(file), "42\r\n");
    EXPECT_EQ(readNewsFile(file), 42);
}

TEST(ChatFile, LinesReadAsTheirRulesSay) {
    const struct {
        std::string bytes;
        TChatFile file;
    } cases[] = {
        {"1\r\n0\r\n0\r\n", {1, false, false}},
        {"57\r\n1\r\n1\r\n", {57, true, true}},
        {"57\n1\n0", {57, true, false}},
        {"abc\r\n1\r\n1\r\n", {0, true, true}},
        {"12\r\n2\r\nyes\r\n", {12, false, false}}, // on only when "1"
        {"12\r\n 1\r\n1 \r\n", {12, false, false}},
        {"12\r\n", {12, false, false}},
        {"", {0, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(parseChatFile(c.bytes), c.file);
        EXPECT_EQ(parseChatFile(chatFileBytes(c.file)), c.file) << "written as read";
    }
}

TEST_F(ChatFiles, AMissingChatFileIsCreatedWithTheDefaults) {
    const fs::path file = folder / std::string(kChatFileName);
    const TChatFile read = readChatFile(file);
    EXPECT_EQ(read, (TChatFile{1, false, false}));
    EXPECT_EQ(fileText(file), "1\r\n0\r\n0\r\n");

    ASSERT_TRUE(writeChatFile(file, {9, true, false}));
    EXPECT_EQ(fileText(file), "9\r\n1\r\n0\r\n");
    EXPECT_EQ(readChatFile(file), (TChatFile{9, true, false}));
    // Only the file itself is left behind: the rewrite went through a temporary.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(ChatFiles, AChatFileThatCannotBeReadCountsAsNothingSeen) {
    // A folder where the file should be: it can neither be read nor created.
    const fs::path file = folder / std::string(kChatFileName);
    fs::create_directories(file);
    EXPECT_EQ(readChatFile(file), (TChatFile{0, false, false}));
    EXPECT_FALSE(writeChatFile(file, {3, false, false}));
    EXPECT_EQ(readNewsFile(file), 0);
}

} // namespace
} // namespace vantor::online
