/*
 * Tests for the club's player records. Member lines from buildMemberLine go into a computer-club
 * template and are read back through menu rows, login and new-player checks, game start,
 * end-of-game store, name change and leaving. A member line holds the name in characters 0 to 19,
 * then the rating from 20, games from 30, score from 38 and the encoded password from 44.
 * TCurrentPlayer carries the slot chosen by checkLogin or checkNewPlayer through loadGameStart to
 * storeGameResult, changeName and leaveGame, and changeName may move it. TClubFile's damaged flag
 * is raised when a read finds damage, and it stays raised.
 */
#include "base/fields.h"
#include "records/fixed_numbers.h"
#include "records/player.h"
#include "temp_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace vantor {
namespace {

using test::readAll;
using test::TempFolder;

// Defaults are ten games, score 0 and password "pw". The password is passed in encoded form, as
// the line stores it.
std::string member(std::string_view name, double rating, std::int64_t games = 10,
                   std::int64_t score = 0, std::string_view password = "pw") {
    return buildMemberLine({std::string(name), rating, games, score, encodePassword(password)});
}

TClubFile writeClub(const std::filesystem::path& folder, const std::vector<std::string>& members) {
    TClubLines lines = parseClubText(clubTemplate(ClubKind::Computer)).lines;
    for (std::size_t i = 0; i < members.size(); ++i) lines[i + 1] = members[i];
    TClubFile file = clubFile(folder, ClubKind::Computer);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_EQ(writeClubLines(file, lines), ClubStatus::Ok);
    return file;
}

TClubLines linesOf(const TClubFile& file) {
    return readClubFile(file.path).lines;
}

std::vector<std::string> namesOf(const TClubFile& file) {
    const TClubLines lines = linesOf(file);
    std::vector<std::string> names;
    // Slots run from 1 to kMemberSlots. An empty slot yields "", and a member yields the first 20
    // characters with their padding trimmed.
    for (int i = 1; i <= kMemberSlots; ++i)
        names.push_back(
            lines[i] == kEmptyMemberLine ? "" : std::string(trimRight(lines[i].substr(0, 20))));
    return names;
}

// At 9 pixels per character, any row's width can be worked out by hand.
int monospace9(std::string_view text) {
    return 9 * static_cast<int>(text.size());
}

TEST(MenuRows, BothViews) {
    TempFolder folder;
    TClubFile file =
        writeClub(folder.path(), {member("Ann", 0.25, 25, 37), member("Bo", -1.5, 40, -8)});
    const std::string pad17(17, ' ');
    const TMenuRows score = readMenuRows(file, ClubView::Score, monospace9);
    EXPECT_EQ(score.status, ClubStatus::Ok);
    // Score view: the 20-character name, four spaces, games in the cycle in 3 characters (25 games
    // give 5), four spaces, then the score in 6.
    EXPECT_EQ(score.members[1], "Ann" + pad17 + "    " + "  5" + "    " + "    37");
    // Games in the cycle are the games played modulo 20.
    EXPECT_EQ(score.members[2], "Bo" + pad17 + " " + "    " + "  0" + "    " + "    -8");
    // An empty slot shows hashes across every field's width.
    EXPECT_EQ(score.members[3], std::string(20, '#') + "    ###    ######");
    const TMenuRows rating = readMenuRows(file, ClubView::Rating, monospace9);
    // Rating view: the name, two spaces, all games in 7 characters, two spaces, then the rating in
    // 6 characters with two decimals and a decimal comma.
    EXPECT_EQ(rating.members[1], "Ann" + pad17 + "  " + "     25" + "  " + "  0,25");
    EXPECT_EQ(rating.members[2], "Bo" + pad17 + " " + "  " + "     40" + "  " + " -1,50");
    // Row 5 is empty too, because only two members were written.
    EXPECT_EQ(rating.members[5], std::string(20, '#') + "  #######  ######");
    // 28 characters of 9 pixels reach 252, so one trailing space of the name goes; no dots.
    const TClubLines lines = linesOf(file);
    for (int i = 1; i <= 3; ++i) {
        const std::string& top = lines[kFirstTopTenLine + i - 1];
        // Top-ten rows come from the lines starting at kFirstTopTenLine. The 20-character name
        // loses its last character, and two spaces separate it from the rest of the line.
        EXPECT_EQ(rating.top[i], top.substr(0, 19) + "  " + top.substr(20));
    }
}

TEST(MenuRows, AccountTakesRowFive) {
    TempFolder folder;
    TClubFile file = writeClub(folder.path(), {member("Ann", 1), member("B", 1), member("C", 1),
                                               member("D", 1), member("Fifth", 1)});
    // The values 4 and -12 appear in the score view, and 84 and 7.5 in the rating view; the rating
    // 7.5 is shown as the whole number 8.
    const TAccountMenuRow account{"WebAcc", 4, -12, 84, 7.5};
    const TMenuRows score = readMenuRows(file, ClubView::Score, monospace9, &account);
    // With an account passed in, row 5 shows the account instead of the member "Fifth".
    EXPECT_TRUE(score.accountInRow5);
    EXPECT_EQ(score.members[5],
              "WebAcc" + std::string(14, ' ') + "    " + "  4" + "    " + "   -12");
    const TMenuRows rating = readMenuRows(file, ClubView::Rating, monospace9, &account);
    EXPECT_EQ(rating.members[5],
              "WebAcc" + std::string(14, ' ') + "  " + "     84" + "  " + "     8");
    // In row 5 the account window opens only when the third argument is true and the fourth false;
    // in every other case a login opens. An empty member line, and row 0, are ignored.
    EXPECT_EQ(chooseMember(linesOf(file)[5], 5, true, false), ChooseAction::OpenAccountWindow);
    EXPECT_EQ(chooseMember(linesOf(file)[5], 5, true, true), ChooseAction::OpenLogin);
    EXPECT_EQ(chooseMember(linesOf(file)[5], 5, false, false), ChooseAction::OpenLogin);
    EXPECT_EQ(chooseMember(kEmptyMemberLine, 3, false, false), ChooseAction::Ignore);
    EXPECT_EQ(chooseMember(linesOf(file)[1], 0, false, false), ChooseAction::Ignore);
}

TEST(MenuRows, ShorteningRule) {
    const std::string rest(17, '-');
    // Adds 40 pixels to any text, so rows that fit at 9 pixels a character no longer do.
    const auto plus40 = [](std::string_view t) { return 9 * static_cast<int>(t.size()) + 40; };
    // W counts 30 pixels and every other character 9, so each W removed frees more width than a
    // dot costs.
    const auto wideW = [](std::string_view t) {
        int w = 0;
        for (char c : t) w += c == 'W' ? 30 : 9;
        return w;
    };
    const struct {
        const char* what;
        std::string row;
        TTextWidth width;
        std::string expected;
    } cases[] = {
        {"fits", "Ann" + std::string(17, ' ') + rest, monospace9,
         "Ann" + std::string(17, ' ') + rest},
        {"only spaces removed: no dots", "Ann" + std::string(17, ' ') + rest, plus40,
         "Ann" + std::string(15, ' ') + rest},
        {"hashes removed: no dots", std::string(20, '#') + rest, plus40,
         std::string(18, '#') + rest},
        {"letters removed: three dots", "ABCDEFGHIJKLMNOPQRST" + rest, plus40,
         "ABCDEFGHIJKLMNO..." + rest},
        {"wide letters", std::string(20, 'W') + rest, wideW, "WWW..." + rest},
    };
    for (const auto& c : cases) {
        const std::string row = shortenRow(c.row, kMemberRowWidthLimit, c.width);
        EXPECT_EQ(row, c.expected) << c.what;
        // Every result must come out strictly under the limit when measured with the same width
        // function.
        EXPECT_LT(c.width(row), kMemberRowWidthLimit) << c.what;
    }
}

TEST(PlayerWindow, LoginChecks) {
    TempFolder folder;
    TClubFile file =
        writeClub(folder.path(), {member("Ann", 2, 5, 0, "secr"), member("Nopw", 1, 5, 0, "")});
    const struct {
        int slot;
        std::string name;
        std::string typed;
        PlayerCheck expected;
    } cases[] = {
        {1, "Ann", "secr", PlayerCheck::Ok},
        {1, "Ann", "secr ", PlayerCheck::Ok},
        {1, "Ann", "Secr", PlayerCheck::IncorrectPassword},
        {1, "Ann", "", PlayerCheck::IncorrectPassword},
        {2, "Nopw", "", PlayerCheck::Ok},
        {2, "Nopw", "x", PlayerCheck::IncorrectPassword},
        {3, "####################", "", PlayerCheck::IncorrectPassword},
        {1, "   ", "secr", PlayerCheck::IncorrectName},
    };
    for (const auto& c : cases) {
        TCurrentPlayer player;
        EXPECT_EQ(checkLogin(file, c.slot, c.name, c.typed, player), c.expected)
            << c.slot << " '" << c.typed << "'";
        // accepted is set only for Ok, so a failed check never leaves a player marked as accepted.
        EXPECT_EQ(player.accepted, c.expected == PlayerCheck::Ok);
        if (c.expected == PlayerCheck::Ok) {
            EXPECT_EQ(player.slot, c.slot);
            // An accepted player's name and password are kept at their full fixed lengths, and the
            // encoded password is copied straight from the slot's line.
            EXPECT_EQ(player.name.size(), kNameLength);
            EXPECT_EQ(player.password.size(), kPasswordLength);
            EXPECT_EQ(player.encodedPassword, linesOf(file)[c.slot].substr(44, 15));
        }
    }
    // The login field shows the slot's name together with its padding to 20 characters.
    EXPECT_EQ(loginNameField(linesOf(file)[1]), "Ann" + std::string(17, ' '));
    TCurrentPlayer player;
    TClubFile missing = clubFile(folder.path(), ClubKind::Lan);
    // checkLogin reads the file, so a club file that was never written gives FileProblem rather
    // than a password error.
    EXPECT_EQ(checkLogin(missing, 1, "Ann", "secr", player), PlayerCheck::FileProblem);
}

TEST(PlayerWindow, NewPlayerChecks) {
    const struct {
        std::string name, pw1, pw2;
        PlayerCheck expected;
        std::string storedName;
    } cases[] = {
        {"  Bob  ", "ab", "ab", PlayerCheck::Ok, "Bob"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "", PlayerCheck::Ok, "ABCDEFGHIJKLMNOPQRST"},
        {"   ", "ab", "ab", PlayerCheck::IncorrectName, ""},
        {"", "", "", PlayerCheck::IncorrectName, ""},
        {"Bob", "ab", "ba", PlayerCheck::PasswordsDiffer, ""},
    };
    for (const auto& c : cases) {
        TCurrentPlayer player;
        EXPECT_EQ(checkNewPlayer(c.name, c.pw1, c.pw2, player), c.expected) << c.name;
        if (c.expected != PlayerCheck::Ok) continue;
        EXPECT_EQ(player.slot, kSlotNewPlayer);
        // A new player takes kSlotNewPlayer with no games and no score. The name is padded to 20
        // characters, and the password is padded to 5 before encoding.
        EXPECT_EQ(player.name, padRight(c.storedName, 20));
        EXPECT_EQ(decodePassword(player.encodedPassword), padRight(c.pw1, 5));
        EXPECT_EQ(gamesBefore(player), 0);
        EXPECT_EQ(initialScore(player), 0);
    }
    // A start name of up to 20 characters is kept; a longer one is replaced by "Mr.X".
    EXPECT_EQ(newPlayerStartName("Somebody"), "Somebody");
    EXPECT_EQ(newPlayerStartName(std::string(20, 'a')), std::string(20, 'a'));
    EXPECT_EQ(newPlayerStartName(std::string(21, 'a')), "Mr.X");
    EXPECT_EQ(playerCheckMessage(PlayerCheck::PasswordsDiffer), RecordText::PasswordsDiffer);
    EXPECT_EQ(playerCheckMessage(PlayerCheck::IncorrectName), RecordText::IncorrectName);
    EXPECT_EQ(playerCheckMessage(PlayerCheck::IncorrectPassword), RecordText::IncorrectPassword);
    // FileProblem maps to the incorrect-file text, and Ok has no message at all.
    EXPECT_EQ(playerCheckMessage(PlayerCheck::FileProblem), RecordText::TheIncorrectFile);
    EXPECT_EQ(playerCheckMessage(PlayerCheck::Ok), std::nullopt);
}

TEST(Game, StartReadsTheSlotAgain) {
    TempFolder folder;
    TClubFile file = writeClub(folder.path(), {member("Ann", 2.5, 39, -17, "k")});
    TCurrentPlayer player;
    player.slot = 1;
    // loadGameStart takes games, score, rating and password from the slot's current line, not from
    // what the login saw.
    ASSERT_EQ(loadGameStart(file, player), ClubStatus::Ok);
    EXPECT_EQ(gamesBefore(player), 39);
    EXPECT_EQ(initialScore(player), -17);
    EXPECT_DOUBLE_EQ(player.rating, 2.5);
    EXPECT_EQ(decodePassword(player.encodedPassword), "k    ");
    player.slot = 2; // emptied since it was chosen
    EXPECT_NE(loadGameStart(file, player), ClubStatus::Ok);
}

TEST(Game, EndOfGameMovesTheMemberInOneRewrite) {
    TempFolder folder;
    TClubFile file = writeClub(folder.path(), {member("A", 5), member("B", 4), member("Me", 3)});
    TCurrentPlayer player;
    player.slot = 3;
    ASSERT_EQ(loadGameStart(file, player), ClubStatus::Ok);
    // The arguments after the player are the new rating 4.5, games 11 and score 30. The rating now
    // beats B's 4, so Me moves from slot 3 to slot 2 and B drops to slot 3, all in a single
    // rewrite.
    const TGameStoreOutcome out = storeGameResult(file, player, 4.5, 11, 30);
    EXPECT_EQ(out.store.status, ClubStatus::Ok);
    EXPECT_EQ(out.store.memberSlot, 2);
    EXPECT_FALSE(out.clamped);
    EXPECT_EQ(namesOf(file), (std::vector<std::string>{"A", "Me", "B", "", ""}));
    const std::string line = linesOf(file)[2];
    // The stored line shows the layout: the rating with six decimals, the games, the score, then
    // the encoded password up to the end of the line.
    EXPECT_EQ(line.substr(20, 10), "  4,500000");
    EXPECT_EQ(line.substr(30, 7), "     11");
    EXPECT_EQ(line.substr(38, 6), "    30");
    EXPECT_EQ(line.substr(44), player.encodedPassword);
}

TEST(Game, EndOfCycleAndOverflowingFields) {
    TempFolder folder;
    TClubFile file = writeClub(folder.path(), {member("Me", 3, 19, 100)});
    TCurrentPlayer player;
    player.slot = 1;
    ASSERT_EQ(loadGameStart(file, player), ClubStatus::Ok);
    // Twenty games end a cycle: the cycle's score of 5000 takes the first top-ten place, and the
    // member's score field starts again at 0.
    TGameStoreOutcome out = storeGameResult(file, player, 3.1, 20, 5000);
    EXPECT_EQ(out.store.topTenPlace, 1);
    EXPECT_EQ(out.store.cycleResult, 5000);
    EXPECT_EQ(linesOf(file)[1].substr(38, 6), "     0");
    EXPECT_EQ(linesOf(file)[kFirstTopTenLine].substr(20), "  5000");

    player.slot = 1;
    // Values too wide for their fields are clamped to all nines, clamped reports this, and the
    // file still reads as Ok.
    out = storeGameResult(file, player, 3.1, 12'000'001, 2'000'000);
    EXPECT_TRUE(out.clamped);
    EXPECT_EQ(linesOf(file)[1].substr(30, 7), "9999999");
    EXPECT_EQ(linesOf(file)[1].substr(38, 6), "999999");
    EXPECT_EQ(readClubFile(file.path).status, ClubStatus::Ok);
}

TEST(Game, NewPlayerBelowFiveFullSlotsAndOnlineSlotsLeaveTheClub) {
    TempFolder folder;
    TClubFile file = writeClub(folder.path(), {member("A", 5), member("B", 4), member("C", 3),
                                               member("D", 2), member("E", 1)});
    const std::string before = readAll(file.path);
    TCurrentPlayer player;
    ASSERT_EQ(checkNewPlayer("Newbie", "", "", player), PlayerCheck::Ok);
    // A rating of 0.5 is below all five full slots, so the new player gets no slot (memberSlot 0)
    // and the names stay where they were.
    const TGameStoreOutcome out = storeGameResult(file, player, 0.5, 1, 5);
    EXPECT_EQ(out.store.memberSlot, 0);
    EXPECT_EQ(namesOf(file), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    // Account and tournament slots store and leave without touching the member lines, so the
    // compared prefix of the file matches what it held before any of these games.
    for (const int slot : {kSlotAccount, kSlotTournament}) {
        player.slot = slot;
        storeGameResult(file, player, 50, 1, 5);
        EXPECT_EQ(leaveGame(file, player), ClubStatus::Ok);
        EXPECT_EQ(readAll(file.path).substr(0, 61 * 5), before.substr(0, 61 * 5));
    }
    // Leaving as a new player removes nothing. Leaving from slot 2 removes B and moves the later
    // members up, which leaves the last slot empty.
    player.slot = kSlotNewPlayer;
    EXPECT_EQ(leaveGame(file, player), ClubStatus::Ok);
    EXPECT_EQ(namesOf(file), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    player.slot = 2;
    EXPECT_EQ(leaveGame(file, player), ClubStatus::Ok);
    EXPECT_EQ(namesOf(file), (std::vector<std::string>{"A", "C", "D", "E", ""}));
}

TEST(Game, ChangeNameKeepsTrackOfTheMovedLine) {
    TempFolder folder;
    // "Me" shares its rating with "B" above it: stored again, it goes above "B".
    TClubFile file = writeClub(folder.path(), {member("A", 5), member("B", 3), member("Me", 3)});
    TCurrentPlayer player;
    player.slot = 3;
    ASSERT_EQ(loadGameStart(file, player), ClubStatus::Ok);
    // changeName rewrites the line with the new name and password, then updates player.slot to
    // where the line lands.
    const TStoreOutcome renamed = changeName(file, player, "Neo", "new");
    EXPECT_EQ(renamed.status, ClubStatus::Ok);
    EXPECT_EQ(namesOf(file), (std::vector<std::string>{"A", "Neo", "B", "", ""}));
    EXPECT_EQ(player.slot, 2);
    EXPECT_EQ(decodePassword(linesOf(file)[2].substr(44)), "new  ");
    // The end of the game replaces the renamed line, and "B" stays a member.
    storeGameResult(file, player, 3.2, 11, 4);
    EXPECT_EQ(namesOf(file), (std::vector<std::string>{"A", "Neo", "B", "", ""}));

    // A new player's name change touches no file.
    const std::string before = readAll(file.path);
    TCurrentPlayer guest;
    checkNewPlayer("Guest", "", "", guest);
    // The guest has no club slot, so only the name held in memory changes.
    changeName(file, guest, "Other", "x");
    EXPECT_EQ(guest.name, padRight("Other", 20));
    EXPECT_EQ(readAll(file.path), before);
}

TEST(Game, LeavingReportsAFileProblemAndRaisesTheDamageFlag) {
    TempFolder folder;
    TClubFile file = writeClub(folder.path(), {member("A", 5), member("B", 4)});
    TCurrentPlayer player;
    player.slot = 1;
    std::string damaged = readAll(file.path);
    // Flipping one byte to a value that always differs from the old one makes the file read as
    // Incorrect.
    damaged[3] = damaged[3] == 'x' ? 'y' : 'x';

    const struct {
        const char* what;
        std::function<void()> prepare;
        ClubStatus status;
        bool failure;
        bool damageFlag;
    } cases[] = {
        {"a read-only file: warned at start-up, nothing to show", [&] { file.unwritable = true; },
         ClubStatus::Unwritable, false, false},
        {"a damaged file", [&] { test::writeAll(file.path, damaged); }, ClubStatus::Incorrect, true,
         true},
        {"a missing file", [&] { std::filesystem::remove(file.path); }, ClubStatus::Missing, true,
         true},
    };
    for (const auto& c : cases) {
        // file is reassigned here, so each case starts from a freshly written club with the damage
        // flag clear.
        file = writeClub(folder.path(), {member("A", 5), member("B", 4)});
        ASSERT_FALSE(file.damaged);
        c.prepare();
        const ClubStatus status = leaveGame(file, player);
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(isClubFailure(status), c.failure) << c.what;
        EXPECT_EQ(file.damaged, c.damageFlag) << c.what;
    }
    // The damage stays on record for the run, whatever the next operation finds.
    file = writeClub(folder.path(), {member("A", 5)});
    test::writeAll(file.path, damaged);
    EXPECT_EQ(leaveGame(file, player), ClubStatus::Incorrect);
    // The TClubFile returned by writeClub is discarded, so only the bytes on disk are made good
    // again and file keeps its flag.
    test::writeAll(file.path, readAll(writeClub(folder.path(), {member("A", 5)}).path));
    EXPECT_TRUE(file.damaged);
    EXPECT_TRUE(isClubFailure(ClubStatus::WriteFailed));
    EXPECT_FALSE(isClubFailure(ClubStatus::Ok));
}

TEST(Game, ReadingADamagedClubRaisesTheDamageFlag) {
    TempFolder folder;
    TClubFile file = writeClub(folder.path(), {member("A", 5)});
    // The intact file leaves the flag clear, so the flag raised later comes from the damaged read.
    EXPECT_EQ(verifyClubFile(file).status, ClubStatus::Ok);
    EXPECT_FALSE(file.damaged);
    std::string bytes = readAll(file.path);
    bytes[0] = 'Z';
    test::writeAll(file.path, bytes);
    TCurrentPlayer player;
    player.slot = 1;
    EXPECT_EQ(loadGameStart(file, player), ClubStatus::Ok); // the line itself is still readable
    EXPECT_TRUE(file.damaged);
}

} // namespace
} // namespace vantor
