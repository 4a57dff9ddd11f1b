/*
 * Checks the history files. Each game line has a fixed length and is followed by an end line and a
 * totals line. checkHistoryText judges whole files, and writeHistory appends to numbered files,
 * starting the next one when kHistoryLinesPerFile is reached. Other tests cover a deleted first
 * file, an edited file set aside on the next write, a blocked folder, and rows read back for the
 * window. The game and fileWith helpers build records and whole valid files, which are the base
 * for the damage cases.
 */
#include "base/decimal_checksums.h"
#include "records/history.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <limits>

namespace vantor {
namespace {

using test::readAll;
using test::TempFolder;
using test::writeAll;

// Hour 9 and minute 5 come out as " 9:05" in the first five columns.
const THistoryStamp kStamp{9, 5, "11.12.2026"};

// The record's fields are, in order: name, games (always 1 here), result, rating and kind code.
THisStr game(std::string name, std::int32_t result = 10, double rating = 1.0,
             HistoryKind kind = HistoryKind::Local) {
    return THisStr{std::move(name), 1, result, rating, static_cast<std::uint8_t>(kind)};
}

// Game names P0, P1 and so on keep the lines distinct, so a single edited byte can be found.
std::string fileWith(int games) {
    std::vector<std::string> lines;
    for (int i = 0; i < games; ++i)
        lines.push_back(historyGameLine(game("P" + std::to_string(i)), kStamp));
    return historyFileText(lines);
}

// Column layout: time 5, date 10, name 51, games 3, result 10, rating 10 with a decimal comma,
// then a type letter padded with '#' to 10. The checksum field starts at offset 99.
TEST(HistoryLine, Fields) {
    const std::string line = historyGameLine(game("Ann", -25, -2.5), kStamp);
    ASSERT_EQ(line.size(), kHistoryLineLength);
    EXPECT_EQ(line.substr(0, 5), " 9:05");
    EXPECT_EQ(line.substr(5, 10), "11.12.2026");
    EXPECT_EQ(line.substr(15, 51), "Ann" + std::string(48, ' '));
    EXPECT_EQ(line.substr(66, 3), "  1");
    EXPECT_EQ(line.substr(69, 10), "       -25");
    EXPECT_EQ(line.substr(79, 10), "     -2,50");
    EXPECT_EQ(line.substr(89, 10), "L#########");
    // Byte sums of positions 1-99: all, even positions, positions divisible by 3.
    EXPECT_EQ(line.substr(99), "038360191801334");

    // The end line has the same length as a game line. After its three-byte marker, '#' fills it
    // up to offset 99.
    const std::string end = historyEndLine();
    ASSERT_EQ(end.size(), kHistoryLineLength);
    EXPECT_EQ(end.substr(0, 3), "$\xC0}");
    EXPECT_EQ(end.substr(3, 96), std::string(96, '#'));
}

// The `from` values are 1-based columns, which is why the check takes substr(from - 1, width).
TEST(HistoryLine, StampsKindsAndClamps) {
    const struct {
        THisStr game;
        THistoryStamp stamp;
        std::size_t from, width;
        const char* expected;
    } cases[] = {
        {game("a"), {14, 30, "1/2/26"}, 1, 15, "14:30    1/2/26"},
        {game("a"), {0, 0, "2026-12-11 extra"}, 1, 15, " 0:002026-12-11"},
        {game("a", 1, 1, HistoryKind::Account), kStamp, 90, 1, "A"},
        {game("a", 1, 1, HistoryKind::Tourney), kStamp, 90, 1, "T"},
        {game("a", 1, 1, HistoryKind::Net), kStamp, 90, 1, "N"},
        {THisStr{"a", 5000, 1, 1, 0}, kStamp, 67, 3, "999"},
        {game("a", std::numeric_limits<std::int32_t>::min()), kStamp, 70, 10, "-999999999"},
        {game("a", std::numeric_limits<std::int32_t>::max()), kStamp, 70, 10, "2147483647"},
        {game("a", 0, 1e12), kStamp, 80, 10, "9999999,99"},
        {game("a", 0, std::nan("")), kStamp, 80, 10, "      0,00"},
        {game(std::string(60, 'x') + "\r\n"), kStamp, 16, 51, nullptr},
    };
    for (const auto& c : cases) {
        const std::string line = historyGameLine(c.game, c.stamp);
        ASSERT_EQ(line.size(), kHistoryLineLength);
        if (c.expected) {
            EXPECT_EQ(line.substr(c.from - 1, c.width), c.expected);
        }
        EXPECT_TRUE(checkHistoryText(historyFileText({line})).valid);
    }
    // Trailing spaces are trimmed and the names are joined with '/'. The result is cut to 51
    // characters, the name field's width.
    EXPECT_EQ(historyNameOfSeats({"Ann   ", "Bob", "C  "}), "Ann/Bob/C");
    EXPECT_EQ(historyNameOfSeats({std::string(30, 'a'), std::string(30, 'b')}).size(), 51u);
    // The name is the club file's stem, "_I", a four-digit series number and ".hst".
    EXPECT_EQ(historyFileName("Vantor4.clb", 1), "Vantor4_I0001.hst");
    EXPECT_EQ(historyFileName("Vantor4.net", 9999), "Vantor4_I9999.hst");
}

TEST(HistoryLine, DatePatterns) {
    // The default pattern pads the day and month to two digits. In the given patterns, d and M are
    // not padded and yy keeps only two digits.
    EXPECT_EQ(formatDate(2026, 1, 5), "05.01.2026");
    EXPECT_EQ(formatDate(2026, 1, 5, "M/d/yy"), "1/5/26");
    EXPECT_EQ(formatDate(2026, 11, 25, "yyyy-MM-dd"), "2026-11-25");
    EXPECT_EQ(formatDate(2026, 11, 25, "d. M. yyyy"), "25. 11. 2026");
    const THistoryStamp now = currentHistoryStamp();
    // The current stamp's date must always fill the 10-character date field.
    EXPECT_EQ(now.date.size(), 10u);
}

// In the file, each line takes 116 bytes: the 114-character line plus CR LF. So line k starts at
// byte 116 * k, and the end line of a three-game file starts at byte 348.
TEST(HistoryCheck, DamagedFilesAreInvalid) {
    const std::string good = fileWith(3);
    std::string editedGame = good;
    // Byte 20 falls in the first line's name field, which counts toward the totals.
    editedGame[20] = 'Z';
    // The totals are the sums of positions 1-99; a line's own checksum field does not count.
    std::string editedSum = good;
    editedSum[110] = editedSum[110] == '0' ? '1' : '0';
    std::string foreignSums = good;
    // Letters in the second line's checksum field still pass, because only the totals are checked.
    foreignSums.replace(116 + 99, 15, "not our numbers");
    std::string editedEndSum = good;
    const std::size_t endSumAt = 3 * 116 + 105;
    editedEndSum[endSumAt] = editedEndSum[endSumAt] == '0' ? '1' : '0';
    std::string editedTotal = good;
    // The totals sit in the file's last 32 bytes, including their line end, so size - 3 hits one
    // of their last characters.
    editedTotal[good.size() - 3] = editedTotal[good.size() - 3] == '0' ? '1' : '0';
    std::string lf;
    for (char c : good)
        if (c != '\r') lf += c;
    const std::size_t totalStart = good.size() - 32;
    const struct {
        const char* what;
        std::string bytes;
        bool valid;
        int games;
    } cases[] = {
        {"as written", good, true, 3},
        {"no game lines", fileWith(0), true, 0},
        {"LF line ends", lf, true, 3},
        {"no final line end", good.substr(0, good.size() - 2), true, 3},
        {"empty", "", false, 0},
        {"one game character edited", editedGame, false, 0},
        {"a line checksum edited", editedSum, true, 3},
        {"a line checksum field of letters", foreignSums, true, 3},
        {"the end line's checksum edited", editedEndSum, true, 3},
        {"the totals edited", editedTotal, false, 0},
        {"cut short", good.substr(0, good.size() / 2), false, 0},
        {"no totals", good.substr(0, totalStart), false, 0},
        {"short totals", good.substr(0, good.size() - 3), false, 0},
        {"short game line", good.substr(0, 50) + "\r\n" + good.substr(116), false, 0},
        {"something after the totals", good + "more\r\n", false, 0},
        {"binary", std::string("\0\x01\xff$\xC0}", 6), false, 0},
    };
    // An invalid file always reports zero game lines, whatever it actually holds.
    for (const auto& c : cases) {
        const THistoryCheck check = checkHistoryText(c.bytes);
        EXPECT_EQ(check.valid, c.valid) << c.what;
        EXPECT_EQ(check.gameLines, c.games) << c.what;
    }
}

// Two writes append to file 1. Once file 1 holds kHistoryLinesPerFile game lines, the next record
// starts file 2 and leaves file 1 untouched.
TEST(HistoryWrite, ContinuesThenStartsTheNextFileAfter840) {
    TempFolder home;
    ASSERT_TRUE(writeHistory(home.path(), "Vantor4.clb", {game("Ann", 5)}, kStamp).ok);
    ASSERT_TRUE(writeHistory(home.path(), "Vantor4.clb", {game("Bob", -5)}, kStamp).ok);
    const auto first = historyFilePath(home.path(), "Vantor4.clb", 1);
    const auto rows = readHistoryRows(first);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].player.substr(0, 3), "Ann");
    EXPECT_EQ((*rows)[1].player.substr(0, 3), "Bob");
    // Both club files name the same series; the type column tells the games apart.
    EXPECT_EQ(historyFilePath(home.path(), "Vantor4.net", 1), first);

    writeAll(first, fileWith(kHistoryLinesPerFile));
    const std::string full = readAll(first);
    const THistoryWrite write = writeHistory(home.path(), "Vantor4.clb", {game("Cid")}, kStamp);
    EXPECT_TRUE(write.ok);
    EXPECT_EQ(write.fileNumber, 2);
    EXPECT_EQ(readAll(first), full);
    EXPECT_EQ(checkHistoryFile(historyFilePath(home.path(), "Vantor4.clb", 2)).gameLines, 1);
    EXPECT_EQ(listHistoryFiles(home.path(), "Vantor4.clb").size(), 2u);

    // Four records at once never push a file past 840 lines.
    writeAll(first, fileWith(kHistoryLinesPerFile - 1));
    ASSERT_TRUE(writeHistory(home.path(), "Vantor4.clb",
                             {game("a"), game("b"), game("c"), game("d")}, kStamp)
                    .ok);
    EXPECT_EQ(checkHistoryFile(first).gameLines, kHistoryLinesPerFile);
    EXPECT_EQ(checkHistoryFile(historyFilePath(home.path(), "Vantor4.clb", 2)).gameLines, 4);
}

// Listing starts from file 1, so once it is deleted nothing is listed. The next write starts file
// 1 again with a single line.
TEST(HistoryWrite, DeletedFirstFileStartsAfresh) {
    TempFolder home;
    const auto first = historyFilePath(home.path(), "Vantor4.clb", 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(writeHistory(home.path(), "Vantor4.clb", {game("Ann")}, kStamp).ok);
    std::filesystem::remove(first);
    EXPECT_TRUE(listHistoryFiles(home.path(), "Vantor4.clb").empty());
    ASSERT_TRUE(writeHistory(home.path(), "Vantor4.clb", {game("Ann")}, kStamp).ok);
    const auto list = listHistoryFiles(home.path(), "Vantor4.clb",
                                       [](std::filesystem::file_time_type) { return "today"; });
    ASSERT_EQ(list.size(), 1u);
    // A list entry is "File", the series number and the text from the time formatter.
    EXPECT_EQ(list[0].text, "File I0001 today");
    EXPECT_EQ(list[0].gameLines, 1);
}

// An edited file 1 ends the list at once, so the valid file 2 is not listed either, and reading
// file 1's rows gives nothing.
TEST(HistoryWrite, EditedFileEndsTheListAndIsKeptAside) {
    TempFolder home;
    const auto first = historyFilePath(home.path(), "Vantor4.clb", 1);
    const auto second = historyFilePath(home.path(), "Vantor4.clb", 2);
    std::filesystem::create_directories(historyFolder(home.path()));
    writeAll(first, fileWith(kHistoryLinesPerFile));
    writeAll(second, fileWith(2));
    EXPECT_EQ(listHistoryFiles(home.path(), "Vantor4.clb").size(), 2u);
    std::string edited = readAll(first);
    edited[200] = edited[200] == 'P' ? 'Q' : 'P';
    writeAll(first, edited);
    EXPECT_TRUE(listHistoryFiles(home.path(), "Vantor4.clb").empty());
    EXPECT_FALSE(readHistoryRows(first).has_value());

    // The next write moves the edited file aside with a ".damaged" suffix and starts file 1 again.
    // File 2 keeps its two lines.
    ASSERT_TRUE(writeHistory(home.path(), "Vantor4.clb", {game("New")}, kStamp).ok);
    EXPECT_EQ(checkHistoryFile(first).gameLines, 1);
    auto aside = first;
    aside += ".damaged";
    EXPECT_EQ(readAll(aside), edited);
    EXPECT_EQ(checkHistoryFile(second).gameLines, 2);
}

// A plain file in the history folder's place makes the write fail, and that file keeps its
// contents.
TEST(HistoryWrite, FailureIsReported) {
    TempFolder home;
    writeAll(home.path() / "History", "not a folder");
    const THistoryWrite write = writeHistory(home.path(), "Vantor4.clb", {game("A")}, kStamp);
    EXPECT_FALSE(write.ok);
    EXPECT_EQ(readAll(home.path() / "History"), "not a folder");
}

// All four kinds are written in one call. Each row keeps its kind's text and colour, and only
// Local rows have no colour.
TEST(HistoryWindow, RowsAndColours) {
    TempFolder home;
    ASSERT_TRUE(
        writeHistory(home.path(), "Vantor4.clb",
                     {game("L", 1, 1, HistoryKind::Local), game("N", 2, 2, HistoryKind::Net),
                      game("A", 3, 3, HistoryKind::Account), game("T", 4, 4, HistoryKind::Tourney)},
                     kStamp)
            .ok);
    const auto rows = readHistoryRows(historyFilePath(home.path(), "Vantor4.clb", 1));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 4u);
    const struct {
        RecordText type;
        std::optional<std::uint32_t> colour;
    } expected[] = {{RecordText::TypeLocal, std::nullopt},
                    {RecordText::TypeNet, 0x008000u},
                    {RecordText::TypeAccount, 0x0000FFu},
                    {RecordText::TypeTourney, 0xFF0000u}};
    for (std::size_t i = 0; i < 4; ++i) {
        const THistoryRow& row = (*rows)[i];
        EXPECT_EQ(row.typeText, expected[i].type);
        EXPECT_EQ(historyTypeColour(row.typeCode), expected[i].colour);
        EXPECT_EQ(row.time, " 9:05");
        EXPECT_EQ(row.date, "11.12.2026");
        EXPECT_EQ(row.games, "  1");
        // Results are right-aligned in 10 characters, and ratings are written as the whole number
        // followed by ",00".
        EXPECT_EQ(row.result, "         " + std::to_string(i + 1));
        EXPECT_EQ(row.rating, "      " + std::to_string(i + 1) + ",00");
    }
}

} // namespace
} // namespace vantor
