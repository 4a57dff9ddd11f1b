// A new data folder of the game service, read the way the game reads its pages: the playlist
// line by line into an address and two display parts, the station list field by field, the
// news number after its marker, the configuration entries by their keys.
#include "base/lines.h"
#include "service/seed.h"
#include "service/seed_content.h"
#ifdef VANTOR_WITH_TRACKS
#include "catalogue.h"
#endif

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vantor::service;

namespace {

// Reads the whole file in binary mode, so "\r\n" line endings stay as written; a file that cannot
// be opened yields an empty string.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the file's whole content; the temporary stream is closed at the end of the statement,
// so a read right after sees the new text.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each test gets its own folder under the system temporary directory, named by process id and test
// name, so concurrent runs and separate tests never share files.
class SeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("vantor-seed-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run are removed, so every test starts from a folder that does
        // not exist yet; the refusal test relies on that to prove nothing was created.
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // The seeding function is always handed a string for its error, a throwaway one when the
    // caller does not ask for it.
    bool seed(std::string* error = nullptr) {
        std::string ignored;
        return seedDataFolder(data, options, error ? error : &ignored);
    }

    fs::path data;
    TSeedOptions options{"127.0.0.1", 25680};
};

// One line of the playlist as the game's player takes it apart.
struct TPlaylistLine {
    std::string address, first, second;
};

// Underscores in a file name stand for blanks in the shown text: "Own_Song" becomes "Own Song".
std::string blanks(std::string text) {
    for (char& c : text)
        if (c == '_') c = ' ';
    return text;
}

// Splits each line at its first "~": the part before is the first display part, the part up to the
// ".mp3" the second, and the address is the folder plus the line. For "A~One.mp3" (9 characters,
// tilde at 1) the second part is substr(2, 9-1-1-4) = "One".
std::vector<TPlaylistLine> readPlaylist(const std::string& page, const std::string& folder) {
    std::vector<TPlaylistLine> lines;
    for (std::string_view line : vantor::splitLines(page)) {
        const std::string text(line);
        const std::size_t tilde = text.find('~');
        // A malformed line fails the test but is skipped, so the remaining lines are still
        // checked.
        if (tilde == std::string::npos || !text.ends_with(".mp3")) {
            ADD_FAILURE() << "not a track line: " << text;
            continue;
        }
        lines.push_back({folder + text, blanks(text.substr(0, tilde)),
                         blanks(text.substr(tilde + 1, text.size() - tilde - 1 - 4))});
    }
    return lines;
}

// The entry's value: from the second character after the key up to the next "#".
std::optional<std::string> configEntry(const std::string& page, const std::string& key) {
    // The first occurrence of the key counts, and the one character right after it is skipped as
    // its separator: in "Key=V#W" the value is "V".
    const std::size_t at = page.find(key);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + key.size() + 1;
    const std::size_t end = page.find('#', start);
    // Without a later "#", the value runs to the end of the page.
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Empty fields are kept, a trailing one too: "a#b#" gives "a", "b" and "", which the station test
// needs for the sixth, empty field.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1)
        fields.push_back(line.substr(start, at - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Only the folder's direct entries with the ".mp3" extension, by file name, in sorted order;
// directory_iterator throws if the folder is missing.
std::set<std::string> mp3sIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".mp3") names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST_F(SeedTest, ThePlaylistListsExactlyTheTracksPresentWithTheirDisplayParts) {
    std::string error;
    ASSERT_TRUE(seed(&error)) << error;
    const std::string folder = "http://127.0.0.1:25680/music/";
    const auto lines = readPlaylist(fileText(data / "music" / "_playlist.html"), folder);
    ASSERT_GE(lines.size(), 5u); // fewer, and the game hides its player

    std::set<std::string> listed;
    for (const TPlaylistLine& line : lines) {
        // The folder prefix is cut off so the listed names compare with the file names on disk.
        listed.insert(line.address.substr(folder.size()));
        EXPECT_FALSE(line.first.empty());
        EXPECT_FALSE(line.second.empty());
        EXPECT_EQ(line.second.find(".mp3"), std::string::npos);
    }
    EXPECT_EQ(listed, mp3sIn(data / "music"));
    // With the set equal to the files, equal sizes show that no track is listed twice, since the
    // set would have collapsed a duplicate.
    EXPECT_EQ(listed.size(), lines.size());

#ifdef VANTOR_WITH_TRACKS
    // The display parts are the artist and title the songs were made under.
    std::set<std::pair<std::string, std::string>> shown, made;
    for (const TPlaylistLine& line : lines) shown.insert({line.first, line.second});
    for (const auto& track : vantor::tracks::serviceTracks())
        if (track.use == vantor::tracks::TUse::Playlist) made.insert({track.artist, track.title});
    // Compared as sets, so the playlist's order does not matter here.
    EXPECT_EQ(shown, made);
#endif
}

TEST_F(SeedTest, TheStationListNamesTheHouseStationStreamedByTheService) {
    options = {"0.0.0.0", 31337}; // listening everywhere: players on this machine use loopback
    std::string error;
    ASSERT_TRUE(seed(&error)) << error;
    const std::string list = fileText(data / "radio" / "ZovRadio.ser");
    // The station list must use "\r\n" line endings; splitLines still yields each line for the
    // checks below.
    EXPECT_NE(list.find("\r\n"), std::string::npos);

    int stations = 0;
    for (std::string_view view : vantor::splitLines(list)) {
        const std::string line(view);
        // Blank lines and lines starting with "#" are comments, not stations.
        if (line.empty() || line[0] == '#') continue;
        ++stations;
        const auto fields = split(line, '#');
        ASSERT_EQ(fields.size(), 6u) << line;
        EXPECT_EQ(fields[0], "RUS");
        EXPECT_EQ(fields[1], line.substr(4, 7)); // the key at positions 5 to 11
        EXPECT_EQ(fields[1], kHouseStationKey);
        EXPECT_EQ(fields[2], kHouseStationName);
        EXPECT_EQ(fields[3], "Russian Federation");
        EXPECT_EQ(fields[4], "http://127.0.0.1:31337/radio/stream/" + fields[1]);
        EXPECT_EQ(fields[5], ""); // the pack's default logo
        // The station's folder, named by its key, must hold at least one track for the stream.
        EXPECT_FALSE(mp3sIn(data / "radio" / fields[1]).empty());
    }
    // Exactly one station line in the whole list.
    EXPECT_EQ(stations, 1);
    // No comment line can be taken for the station when the game looks a key up by position.
    for (std::string_view view : vantor::splitLines(list)) {
        // Only comment lines long enough to reach the key's positions are checked.
        if (view.size() >= 11 && view[0] == '#') {
            EXPECT_NE(view.substr(4, 7), kHouseStationKey);
        }
    }
}

TEST_F(SeedTest, TheNewsPageCarriesAFiveDigitNumberAfterItsMarker) {
    ASSERT_TRUE(seed());
    const std::string page = fileText(data / kNewsPageFile);
    const std::size_t at = page.find("ZovNews");
    ASSERT_NE(at, std::string::npos);
    // at + 7 skips the seven characters of "ZovNews" itself.
    const std::string digits = page.substr(at + 7, 5);
    ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;
    EXPECT_GT(std::stoi(digits), 0); // a new player's game has seen news 0, so this one shows
}

TEST_F(SeedTest, TheConfigurationPausesNothingAndLinksNoApp) {
    ASSERT_TRUE(seed());
    const std::string page = fileText(data / kConfigPageFile);
    // configEntry gives nullopt only when the key does not occur at all, so these keys must be
    // absent, not merely empty.
    for (const char* key : {"CTGamesPause", "WTGamesPause", "WTGamesPatt", "StatPath", "AccPath",
                            "DownLoad_Link_Vantor-4", "Google_Play_Link_Vantor-4"})
        EXPECT_FALSE(configEntry(page, key)) << key;
    // The welcome notice is there for the host to switch on, and off until then.
    const auto news = configEntry(page, "NewsVantor45.3");
    ASSERT_TRUE(news);
    EXPECT_EQ(*news, "N");
    // The packs folder is made, but left empty for the host to fill.
    EXPECT_TRUE(fs::is_directory(data / "packs"));
    EXPECT_TRUE(fs::is_empty(data / "packs"));
}

TEST_F(SeedTest, SeedingAgainKeepsTheHostsFilesAndRestoresMissingOnes) {
    ASSERT_TRUE(seed());
    // The first track by name in the seeded music folder; its seeded content is kept to check
    // below.
    const fs::path track = data / "music" / *mp3sIn(data / "music").begin();
    const std::string original = fileText(track);
    const fs::path removed = data / "radio" / std::string(kHouseStationKey) /
                             *mp3sIn(data / "radio" / std::string(kHouseStationKey)).begin();
    // Three files are overwritten with the host's own text and two seeded files are deleted,
    // before seeding runs again.
    writeText(data / kConfigPageFile, "CTGamesPause#\n");
    writeText(data / "music" / "_playlist.html", "Host~Own_Song.mp3\n");
    writeText(track, "the host's own recording");
    fs::remove(removed);
    fs::remove(data / kNewsPageFile);

    std::string error;
    ASSERT_TRUE(seed(&error)) << error;
    EXPECT_EQ(fileText(data / kConfigPageFile), "CTGamesPause#\n");
    EXPECT_EQ(fileText(data / "music" / "_playlist.html"), "Host~Own_Song.mp3\n");
    EXPECT_EQ(fileText(track), "the host's own recording");
    // The deleted station track is brought back while the overwritten files keep the host's text.
    EXPECT_TRUE(fs::is_regular_file(removed));
    EXPECT_NE(fileText(data / kNewsPageFile).find("ZovNews"), std::string::npos);
    // No temporary file of the seeding stays behind.
    for (const auto& entry : fs::recursive_directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".seed"), std::string::npos)
            << entry.path();
    // The seeded track had content, so its replacement by the host's text was a real change.
    EXPECT_FALSE(original.empty());
}

TEST_F(SeedTest, AFolderThatCannotBeWrittenIsReportedNotSeeded) {
    // Permissions do not stop root, so a file stands where the folders should be.
    fs::create_directories(data);
    writeText(data / "blocker", "a file, not a folder");
    // Both the file itself and a path through it must fail, each with an error that names the path
    // given.
    for (const fs::path& where : {data / "blocker", data / "blocker" / "data"}) {
        std::string error;
        EXPECT_FALSE(seedDataFolder(where, options, &error)) << where;
        EXPECT_NE(error.find(where.string()), std::string::npos) << error;
    }
    // A data folder whose music folder is a file.
    fs::create_directories(data / "other");
    // The data folder exists but its music folder is a file, so seeding must fail and say "music".
    writeText(data / "other" / "music", "not a folder");
    std::string error;
    EXPECT_FALSE(seedDataFolder(data / "other", options, &error));
    EXPECT_NE(error.find("music"), std::string::npos) << error;
}

TEST_F(SeedTest, WithoutTheServiceMusicThePagesAreMadeAndTheFailureSaid) {
    std::string error;
    // With an empty source of service tracks, seeding reports a failure naming music, yet still
    // writes the configuration page and the station list.
    EXPECT_FALSE(seedDataFolderFrom({}, data, options, &error));
    EXPECT_NE(error.find("music"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_regular_file(data / kConfigPageFile));
    EXPECT_TRUE(fs::is_regular_file(data / "radio" / "ZovRadio.ser"));
    // A host who brings five tracks of his own needs nothing from the build.
    for (const char* name : {"A~One.mp3", "A~Two.mp3", "B~Three.mp3", "B~Four.mp3", "C~Five.mp3"})
        writeText(data / "music" / name, "frames");
    writeText(data / "radio" / std::string(kHouseStationKey) / "Loop~One.mp3", "frames");
    // The playlist is removed so the next seeding builds it from the host's five tracks.
    fs::remove(data / "music" / "_playlist.html");
    EXPECT_TRUE(seedDataFolderFrom({}, data, options, &error)) << error;
    // Listed by name: "B~Four.mp3" comes before "B~Three.mp3".
    EXPECT_EQ(fileText(data / "music" / "_playlist.html"),
              "A~One.mp3\nA~Two.mp3\nB~Four.mp3\nB~Three.mp3\nC~Five.mp3\n");
}

TEST(SeedPages, ThePlaylistTakesOnlyNamesOfTheTrackForm) {
    // Sorted and without duplicates; names without exactly one "~", with an empty part, a blank,
    // another extension or a "%" are all dropped, leaving only two.
    EXPECT_EQ(playlistPage({"b~Two.mp3", "a~One.mp3", "a~One.mp3", "no_tilde.mp3",
                            "two~til~des.mp3", "~Untitled.mp3", "Artist~.mp3",
                            "with blank~Song.mp3", "Artist~Song.ogg", "Bad%20~Escape.mp3"}),
              "a~One.mp3\nb~Two.mp3\n");
}

TEST(SeedPages, TheServiceAddressAsPlayersReachIt) {
    const struct {
        TSeedOptions options;
        const char* root;
    } cases[] = {
        {{"127.0.0.1", 25680}, "http://127.0.0.1:25680"},
        {{"", 8080}, "http://127.0.0.1:8080"},
        {{"0.0.0.0", 80}, "http://127.0.0.1:80"},
        {{"::", 25680}, "http://127.0.0.1:25680"},
        {{"::1", 25680}, "http://[::1]:25680"},
        {{"games.example.org", 25680}, "http://games.example.org:25680"},
    };
    for (const auto& c : cases) EXPECT_EQ(serviceRootAddress(c.options), c.root);
}

TEST_F(SeedTest, RefusesAnAddressThatCannotStandInThePages) {
    // Ports 0 and 70000 lie outside 1 to 65535, and "#" or a blank could not stand inside the
    // pages' fields.
    for (const TSeedOptions& bad : {TSeedOptions{"127.0.0.1", 0}, TSeedOptions{"127.0.0.1", 70000},
                                    TSeedOptions{"host#name", 25680}, TSeedOptions{"a b", 25680}}) {
        std::string error;
        EXPECT_FALSE(seedDataFolder(data, bad, &error)) << bad.listenAddress;
        EXPECT_FALSE(error.empty());
    }
    // A refused address creates no data folder at all.
    EXPECT_FALSE(fs::exists(data));
}
