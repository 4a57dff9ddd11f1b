/*
 * Tests for the home folder's start-up handling. isFirstStart reads the listing from homeContents
 * and reports a first start only while none of the settings file and the two club files is there.
 * seedClubFiles then writes both club files, and clubFile and verifyClubFile must accept each one.
 * removeStaleRecordTemporaries deletes old rewrite temporaries of the club files in the home
 * folder and of numbered history files in historyFolder, returns how many it removed, and leaves
 * young temporaries alone. Each test works inside its own TempFolder.
 */
#include "records/club.h"
#include "records/history.h"
#include "records/home_folder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace vantor {
namespace {
namespace fs = std::filesystem;

using test::TempFolder;
using test::writeAll;

// Other files, even one named History, keep it a first start; any one of the three program files
// ends it.
TEST(FirstStart, OnlyAFolderWithoutSettingsAndClubFilesIsAFirstStart) {
    const struct {
        const char* what;
        bool makeFolder;
        std::vector<const char*> files;
        bool firstStart;
    } cases[] = {
        {"no folder yet", false, {}, true},
        {"an empty folder", true, {}, true},
        {"only other files", true, {"notes.txt", "History"}, true},
        {"only the settings file", true, {"Vantor4.ini"}, false},
        {"only the computer club", true, {"Vantor4.clb"}, false},
        {"only the LAN club", true, {"Vantor4.net"}, false},
        {"both club files", true, {"Vantor4.clb", "Vantor4.net"}, false},
        {"everything", true, {"Vantor4.ini", "Vantor4.clb", "Vantor4.net"}, false},
    };
    for (const auto& c : cases) {
        TempFolder root;
        const fs::path home = root.path() / "vantor4";
        // In the "no folder yet" case home is never created, so homeContents must cope with a
        // missing folder and still report a first start.
        if (c.makeFolder) fs::create_directories(home);
        for (const char* name : c.files) writeAll(home / name, "x");
        EXPECT_EQ(isFirstStart(homeContents(home)), c.firstStart) << c.what;
    }
}

TEST(FirstStart, AnEmptyFolderGetsBothClubFilesThatPassTheCheck) {
    TempFolder root;
    const fs::path home = root.path() / "vantor4";
    fs::create_directories(home);
    ASSERT_TRUE(isFirstStart(homeContents(home)));
    ASSERT_TRUE(seedClubFiles(home));
    // Each club kind has its own file, and each must verify as Ok straight after seeding.
    for (const ClubKind kind : {ClubKind::Computer, ClubKind::Lan}) {
        TClubFile file = clubFile(home, kind);
        EXPECT_EQ(verifyClubFile(file).status, ClubStatus::Ok) << clubFileName(kind);
    }
    EXPECT_FALSE(isFirstStart(homeContents(home)));
}

TEST(StaleTemporaries, OnlyTheProgramsOwnAreRemoved) {
    TempFolder root;
    const fs::path home = root.path();
    const fs::path history = historyFolder(home);
    fs::create_directories(history);
    // Two hours back makes every planted file old enough to be stale; the fresh temporary at the
    // end of the test shows that age decides too.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    const auto make = [&](const fs::path& path) {
        writeAll(path, "half written");
        fs::last_write_time(path, old);
    };
    // Removed names are the two club file names in the home folder, or Vantor4_I with four digits
    // and .hst inside History, each followed by .tmp and an eight-character suffix.
    const std::vector<fs::path> removed = {
        home / "Vantor4.clb.tmp0a1b2c3d",          home / "Vantor4.net.tmpffffffff",
        history / "Vantor4_I0001.hst.tmp12345678", history / "Vantor4_I9999.hst.tmpabcdef01",
        history / "Vantor4_I0002.hst.tmp12345678",
    };
    // Each kept entry misses a removed pattern: the settings file, another base name, the wrong
    // folder, three digits, letters in place of digits, or no .tmp part at all.
    const std::vector<fs::path> kept = {
        home / "Vantor4.clb",
        home / "Vantor4.ini.tmp00000000", // the settings are not rewritten this way
        home / "Other.clb.tmp0a1b2c3d",
        home / "Vantor4_I0001.hst.tmp12345678", // history temporaries live in History only
        history / "Vantor4_I0001.hst",
        history / "Vantor4_I001.hst.tmp12345678",
        history / "Vantor4_Iabcd.hst.tmp12345678",
        history / "Vantor4.clb.tmp0a1b2c3d",
        history / "Anna.bmp",
        history / "Anna.bmp.tmp12345678",
    };
    for (const auto& p : removed) make(p);
    for (const auto& p : kept) make(p);
    EXPECT_EQ(removeStaleRecordTemporaries(home), static_cast<int>(removed.size()));
    for (const auto& p : removed) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : kept) EXPECT_TRUE(fs::exists(p)) << p;

    // A temporary written a moment ago may belong to another copy's rewrite in progress.
    writeAll(home / "Vantor4.clb.tmp11111111", "being written");
    EXPECT_EQ(removeStaleRecordTemporaries(home), 0);
    EXPECT_TRUE(fs::exists(home / "Vantor4.clb.tmp11111111"));
}

TEST(StaleTemporaries, AMissingHomeOrHistoryFolderIsNoProblem) {
    TempFolder root;
    EXPECT_EQ(removeStaleRecordTemporaries(root.path() / "none"), 0);
    // The root exists but has no History subfolder, and that absence must also give 0 rather than
    // an error.
    EXPECT_EQ(removeStaleRecordTemporaries(root.path()), 0);
}

} // namespace
} // namespace vantor
