/*
 * Tests the base helpers: conversion between the 1251 code page and UTF-8, fixed-width fields and
 * integer parsing, half-even rounding, and home and shared folders taken from the environment. It
 * also covers line splitting, strict UTF-8 decoding, the twenty-game cycle, and atomic file writes
 * with cleanup of their temporaries. EnvironmentGuard puts back every variable a test changed when
 * it leaves scope. ScratchFolder gives file tests an empty temporary folder that is removed
 * afterwards.
 */
#include "base/atomic_file.h"
#include "base/cp1251.h"
#include "base/cycle.h"
#include "base/fields.h"
#include "base/lines.h"
#include "base/paths.h"
#include "base/rounding.h"
#include "base/utf8.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unistd.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentGuard {
public:
    // Remembers the old value before the first change. A null value unsets the variable instead of
    // setting it empty.
    void set(const char* name, const char* value) {
        remember(name);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Each remembered variable returns to its value from before the guard first touched it, or is
    // unset if it had none.
    ~EnvironmentGuard() {
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    // Only the first call for a name records anything, so after two sets the original comes back,
    // not the middle value.
    void remember(const char* name) {
        for (const auto& entry : saved)
            if (entry.first == name) return;
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

class ScratchFolder {
public:
    // The process id plus a random number keeps the folders of parallel test runs and of
    // successive tests apart.
    ScratchFolder() {
        std::random_device rd;
        path = fs::temp_directory_path() /
               ("vantor-base-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    // The error-code overload keeps the destructor from throwing.
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void touch(const fs::path& path, std::string_view bytes = "x") {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(Cp1251, CardBytesRoundTripThroughUtf8) {
    // Jack, queen, king, ace and the four suit letters as the card codes carry them.
    const std::string bytes = "\xC2\xC4\xCA\xD2\xF7\xE1\xEA\xEF";
    const std::string utf8 = cp1251ToUtf8(bytes);
    EXPECT_EQ(utf8, "ВДКТчбкп");
    EXPECT_EQ(utf8ToCp1251(utf8), bytes);
}

// Byte 0x98 is left out of the loop because it maps to U+FFFD, as checked below. Every other byte
// must come back unchanged.
TEST(Cp1251, EveryAssignedByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;
        const char32_t cp = cp1251ToCodePoint(static_cast<std::uint8_t>(b));
        EXPECT_EQ(codePointToCp1251(cp), b) << "byte " << b;
    }
    EXPECT_EQ(cp1251ToCodePoint(0x98), U'\uFFFD');
    EXPECT_EQ(cp1251ToCodePoint(0xB9), U'\u2116'); // numero sign
    EXPECT_EQ(cp1251ToCodePoint(0xA8), U'\u0401'); // Yo
}

// A whole character with no byte becomes one replacement, while each byte of broken input gets its
// own. Here two bad bytes give two underscores, with '_' as the replacement.
TEST(Cp1251, MissingCharactersAndBrokenUtf8AreReplaced) {
    EXPECT_EQ(utf8ToCp1251("a\xE4\xB8\xAD"
                           "b"),
              "a?b");                       // a CJK character
    EXPECT_EQ(utf8ToCp1251("x\xC3"), "x?"); // cut-off sequence
    EXPECT_EQ(utf8ToCp1251("\xFF\xFE", '_'), "__");
}

// Padding cuts as well as pads: padRight keeps the first characters and padLeft the last, so
// 123456 at width 4 becomes 3456.
TEST(Fields, PaddingAndAlignment) {
    EXPECT_EQ(padRight("Ann", 6), "Ann   ");
    EXPECT_EQ(padRight("Annabelle", 4), "Anna");
    EXPECT_EQ(rightAligned(42, 5), "   42");
    EXPECT_EQ(rightAligned(-7, 3), " -7");
    EXPECT_EQ(padLeft("123456", 4), "3456");
    EXPECT_EQ(trimRight("Ann  \r\n"), "Ann");
}

// Surrounding spaces and an explicit sign are accepted. Anything else gives nullopt, including an
// empty text, a lone sign, or twenty digits beyond the 64-bit range.
TEST(Fields, IntegerParsingRejectsAnythingButANumber) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"  42 ", 42},
        {"-17", -17},
        {"+5", 5},
        {"", std::nullopt},
        {"4 2", std::nullopt},
        {"12a", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

// Positions count from 1: start 2, length 3 of abcdef gives bcd. A length past the end is cut
// (start 5, length 10 gives ef), and a start past the end or of 0 gives an empty field.
TEST(Fields, FieldAtNeverReadsPastTheLine) {
    EXPECT_EQ(fieldAt("abcdef", 2, 3), "bcd");
    EXPECT_EQ(fieldAt("abcdef", 5, 10), "ef");
    EXPECT_EQ(fieldAt("abc", 4, 2), "");
    EXPECT_EQ(fieldAt("abc", 0, 2), "");
}

// Only exact halves go to the even neighbour, so 2.5 gives 2 and 1.5 gives 2, while 2.5001 gives
// 3.
TEST(Rounding, HalvesGoToEven) {
    struct Case {
        double value;
        std::int64_t rounded;
    };
    const Case cases[] = {{0.5, 0},    {1.5, 2},    {2.5, 2},   {-0.5, 0}, {-1.5, -2},
                          {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}};
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Paths, HomeFolderFromEnvironmentAndSharedFolderAboveIt) {
    EnvironmentGuard environment;
    environment.set("VANTOR_HOME", "/tmp/vantor-test/home");
    EXPECT_EQ(homeFolder(), fs::path("/tmp/vantor-test/home"));
    EXPECT_EQ(sharedFolder(), fs::path("/tmp/vantor-test"));
    EXPECT_EQ(resolveProgramPath("..\\ZovUser.zov"), fs::path("/tmp/vantor-test/ZovUser.zov"));
    EXPECT_EQ(resolveProgramPath("History\\Vantor01.his"),
              fs::path("/tmp/vantor-test/home/History/Vantor01.his"));
    environment.set("VANTOR_HOME", nullptr);
    environment.set("XDG_DATA_HOME", "/tmp/vantor-xdg");
    EXPECT_EQ(homeFolder(), fs::path("/tmp/vantor-xdg/zov/vantor4"));
}

TEST(Paths, TheEnvironmentIsPutBackAfterATest) {
    const char* before = std::getenv("VANTOR_HOME");
    const std::optional<std::string> old =
        before ? std::optional<std::string>(before) : std::nullopt;
    {
        EnvironmentGuard environment;
        environment.set("VANTOR_HOME", "/somewhere/else");
        // The second set must not overwrite the remembered original.
        environment.set("VANTOR_HOME", "/and/again");
    }
    const char* after = std::getenv("VANTOR_HOME");
    EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, old);
}

// Only the CR right before an LF is dropped. A CR inside a line or at the very end stays, and of
// CR CR LF one CR remains.
TEST(Lines, CrLfAndLfEndLinesAndALastLineNeedsNoEnd) {
    using Lines = std::vector<std::string_view>;
    const struct {
        const char* what;
        std::string_view bytes;
        std::size_t maxLines;
        Lines lines;
    } cases[] = {
        {"empty", "", 10, {}},
        {"CR LF", "a\r\nbc\r\n", 10, {"a", "bc"}},
        {"LF", "a\nbc\n", 10, {"a", "bc"}},
        {"mixed, last line without end", "a\r\nb\nc", 10, {"a", "b", "c"}},
        {"empty lines count", "\r\n\n\r\n", 10, {"", "", ""}},
        {"a CR inside a line stays", "a\rb\r\n", 10, {"a\rb"}},
        {"a CR at the very end stays", "a\r", 10, {"a\r"}},
        {"CR CR LF keeps one CR", "a\r\r\n", 10, {"a\r"}},
        {"at most maxLines", "1\n2\n3\n4\n", 2, {"1", "2"}},
        {"zero lines asked", "1\n", 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.bytes, c.maxLines), c.lines) << c.what;
}

// Overlong forms, surrogates and values above U+10FFFF give one kBrokenUtf8 per byte. A sequence
// cut short by another character counts once, and decoding resumes at that character.
TEST(Utf8, ShortestFormsOnly) {
    const struct {
        const char* what;
        std::string_view bytes;
        std::vector<char32_t> decoded; // kBrokenUtf8 for each broken piece
    } cases[] = {
        {"ASCII", "Az", {U'A', U'z'}},
        {"two bytes", "\xD0\x96", {0x0416}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x82\xA1", {0x1F0A1}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"overlong NUL", std::string_view("\xC0\x80", 2), {kBrokenUtf8, kBrokenUtf8}},
        {"overlong slash", "\xC1\xAF", {kBrokenUtf8, kBrokenUtf8}},
        {"overlong three bytes", "\xE0\x80\xAF", {kBrokenUtf8, kBrokenUtf8, kBrokenUtf8}},
        {"overlong four bytes",
         "\xF0\x8F\xBF\xBF",
         {kBrokenUtf8, kBrokenUtf8, kBrokenUtf8, kBrokenUtf8}},
        {"high surrogate", "\xED\xA0\x80", {kBrokenUtf8, kBrokenUtf8, kBrokenUtf8}},
        {"low surrogate", "\xED\xBF\xBF", {kBrokenUtf8, kBrokenUtf8, kBrokenUtf8}},
        {"above U+10FFFF",
         "\xF4\x90\x80\x80",
         {kBrokenUtf8, kBrokenUtf8, kBrokenUtf8, kBrokenUtf8}},
        {"cut sequence counts once",
         "\xE2\x82"
         "A",
         {kBrokenUtf8, U'A'}},
        {"lone continuation",
         "\x80"
         "A",
         {kBrokenUtf8, U'A'}},
        {"cut at the end", "\xF0\x9F\x82", {kBrokenUtf8}},
        {"never a lead byte", "\xFF", {kBrokenUtf8}},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> decoded;
        std::size_t i = 0;
        while (i < c.bytes.size()) decoded.push_back(nextUtf8(c.bytes, i));
        EXPECT_EQ(decoded, c.decoded) << c.what;
        const bool broken =
            std::find(c.decoded.begin(), c.decoded.end(), kBrokenUtf8) != c.decoded.end();
        // isValidUtf8 must agree with the decoder: it is true exactly when no piece decoded as
        // broken.
        EXPECT_EQ(isValidUtf8(c.bytes), !broken) << c.what;
    }
}

// The converter shares the strict decoding, so each byte of an overlong or surrogate form turns
// into its own question mark: two, two, three and three here.
TEST(Utf8, TheCodePageConverterRejectsOverlongForms) {
    // An overlong "A" must not sneak in as an "A".
    EXPECT_EQ(utf8ToCp1251("\xC1\x81"), "??");
    EXPECT_EQ(utf8ToCp1251(std::string("\xC0\x80", 2)), "??");
    EXPECT_EQ(utf8ToCp1251("\xE0\x81\x81"), "???");
    EXPECT_EQ(utf8ToCp1251("\xED\xA0\x80"), "???");
    EXPECT_EQ(utf8ToCp1251("\xD0\x96"), "\xC6");
}

// Game numbers fold into 1 to 20, and every twentieth game ends a cycle; game 0 reads as 20 but
// ends none. gamesIntoCycle counts games past the last full cycle: 47 gives 7 and 20 gives 0.
TEST(Cycle, TwentyGamesMakeACycle) {
    const struct {
        std::int64_t game;
        std::int64_t inCycle;
        bool ends;
    } cases[] = {{1, 1, false},  {19, 19, false}, {20, 20, true}, {21, 1, false},
                 {40, 20, true}, {41, 1, false},  {0, 20, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(gameInCycle(c.game), c.inCycle) << c.game;
        EXPECT_EQ(endsCycle(c.game), c.ends) << c.game;
    }
    EXPECT_EQ(gamesIntoCycle(0), 0);
    EXPECT_EQ(gamesIntoCycle(19), 19);
    EXPECT_EQ(gamesIntoCycle(20), 0);
    EXPECT_EQ(gamesIntoCycle(47), 7);
}

// A temporary is the target name plus .tmp and exactly eight lowercase hex digits. Seven or nine
// digits, uppercase, a non-hex g, or an empty target give nullopt.
TEST(AtomicFile, TemporaryNamesAreRecognised) {
    const struct {
        const char* name;
        const char* target; // nullptr: not a temporary of a rewrite
    } cases[] = {
        {"Vantor4.clb.tmp0123abcd", "Vantor4.clb"},
        {"Vantor4_I0001.hst.tmpffffffff", "Vantor4_I0001.hst"},
        {"Vantor4.clb.tmp0123ABCD", nullptr}, // the writer uses lowercase digits
        {"Vantor4.clb.tmp0123abc", nullptr},
        {"Vantor4.clb.tmp0123abcde", nullptr},
        {"Vantor4.clb.tmp0123abcg", nullptr},
        {".tmp0123abcd", nullptr},
        {"Vantor4.clb", nullptr},
        {"notes.tmp", nullptr},
    };
    for (const auto& c : cases) {
        const auto target = atomicTemporaryTarget(c.name);
        if (c.target)
            EXPECT_EQ(target, std::optional<std::string_view>(c.target)) << c.name;
        else
            EXPECT_EQ(target, std::nullopt) << c.name;
    }
}

// The second write replaces the first, and the folder ends up holding only the target.
TEST(AtomicFile, AWriteLeavesNoTemporaryBehind) {
    ScratchFolder folder;
    ASSERT_TRUE(writeFileAtomic(folder.path / "a.txt", "one"));
    ASSERT_TRUE(writeFileAtomic(folder.path / "a.txt", "two"));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, std::set<std::string>{"a.txt"});
}

TEST(AtomicFile, StaleTemporariesOfOurFilesAreRemovedAndNothingElse) {
    ScratchFolder folder;
    // An hour in the past counts as stale here, while the file left at the current time is kept as
    // too young.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto make = [&](const std::string& name, bool stale) {
        touch(folder.path / name);
        if (stale) fs::last_write_time(folder.path / name, old);
    };
    make("ours.txt.tmp0000abcd", true);      // removed
    make("ours.txt.tmp1234ffff", true);      // removed
    make("ours.txt.tmp99999999", false);     // too young: a rewrite may still be running
    make("ours.txt", true);                  // the file itself
    make("theirs.txt.tmp0000abcd", true);    // a temporary of a file that is not ours
    make("ours.txt.tmp0000ABCD", true);      // not the writer's pattern
    make("ours.txt.tmp0000abcd.keep", true); // not the writer's pattern
    fs::create_directories(folder.path / "sub");
    make("sub/ours.txt.tmp0000abcd", true);                       // subfolders are not searched
    fs::create_directories(folder.path / "ours.txt.tmp0000beef"); // a folder, not a file

    const auto ours = [](std::string_view target) { return target == "ours.txt"; };
    // Only the two old, lowercase-pattern temporaries of ours.txt directly in the folder are
    // removed, so the count returned is 2.
    EXPECT_EQ(removeStaleTemporaries(folder.path, ours), 2);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left,
              (std::set<std::string>{"ours.txt.tmp99999999", "ours.txt", "theirs.txt.tmp0000abcd",
                                     "ours.txt.tmp0000ABCD", "ours.txt.tmp0000abcd.keep", "sub",
                                     "ours.txt.tmp0000beef"}));
    EXPECT_TRUE(fs::exists(folder.path / "sub/ours.txt.tmp0000abcd"));
    // A folder that does not exist yields 0.
    EXPECT_EQ(removeStaleTemporaries(folder.path / "missing", ours), 0);
}

} // namespace
} // namespace vantor
