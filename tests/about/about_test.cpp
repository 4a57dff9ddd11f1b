// Finding the installed documents and packs, the feedback address and the sibling games.
#include "about/desktop_links.h"
#include "about/form_other_games.h"
#include "base/paths.h"
#include "packs/pack_finder.h"
#include "tests/test_context.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor {
namespace {
namespace fs = std::filesystem;

// Makes the parent folders and writes one byte, so the file exists for the lookups under test.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// The folder above the program's folder comes first, then the program's own folder, each with
// share/vantor-lumora appended. Both forms are therefore searched, as for an installed program and
// as for a build tree.
TEST(DataFolders, AnInstalledProgramReadsThePrefixAndABuildTreeItsOwnFolder) {
    struct Case {
        const char* program;
        std::vector<fs::path> folders;
    };
    const Case cases[] = {
        {"/usr/bin", {"/usr/share/vantor-lumora", "/usr/bin/share/vantor-lumora"}},
        {"/usr/games", {"/usr/share/vantor-lumora", "/usr/games/share/vantor-lumora"}},
        {"/opt/vantor/build",
         {"/opt/vantor/share/vantor-lumora", "/opt/vantor/build/share/vantor-lumora"}},
    };
    for (const Case& c : cases) EXPECT_EQ(programDataFolders(c.program), c.folders) << c.program;
}

TEST(DataFolders, PacksUnpackedFromThePackageAreFoundFromItsProgramFolder) {
    const fs::path root = test::scratchFolder("installed");
    // The pack is only under the prefix's share folder, so it can be found only through the folder
    // derived from usr/bin.
    touch(root / "usr/share/vantor-lumora/packs/ZovCards06A.dll");
    // The first two folders do not hold the pack, so the lookup has to pass them before reaching
    // the data folders.
    std::vector<fs::path> folders{root / "home", root};
    for (const fs::path& data : programDataFolders(root / "usr/bin"))
        folders.push_back(data / "packs");
    EXPECT_EQ(findPackIn("ZovCards06A.dll", folders),
              root / "usr/share/vantor-lumora/packs/ZovCards06A.dll");
    // A pack that is in none of the folders gives no result.
    EXPECT_FALSE(findPackIn("ZovCGraph1.dll", folders));
    fs::remove_all(root);
}

TEST(DocumentPage, ThePlayersLanguageElseEnglishElseNothing) {
    const fs::path root = test::scratchFolder("documents");
    const fs::path first = root / "first", second = root / "second";
    // The second folder holds English and Russian, the first only German. The cases show that a
    // page in the player's language is taken from whichever folder has it.
    touch(second / "help/en/index.html");
    touch(second / "help/ru/index.html");
    touch(first / "help/de/index.html");
    struct Case {
        int language;
        std::string page;
        fs::path path;
        bool translated;
    };
    // Languages 3, 99 and -1 have no page anywhere and fall back to English with translated false.
    // A missing page, a name that climbs out with "../" and an empty name give an empty path.
    const Case cases[] = {
        {0, "index.html", second / "help/en/index.html", true},
        {1, "index.html", second / "help/ru/index.html", true},
        {2, "index.html", first / "help/de/index.html", true},
        {3, "index.html", second / "help/en/index.html", false},
        {99, "index.html", second / "help/en/index.html", false},
        {-1, "index.html", second / "help/en/index.html", false},
        {0, "convention.html", {}, false},
        {0, "../en/index.html", {}, false},
        {0, "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page + " " + std::to_string(c.language));
        const TDocumentPage page = documentPage({first, second}, c.language, c.page);
        EXPECT_EQ(page.path, c.path);
        EXPECT_EQ(page.translated, c.translated);
    }
    fs::remove_all(root);
}

TEST(FeedbackAddress, TheMailboxAtTheServiceHost) {
    // The host of the service URL follows "feedback@", and an IP literal is bracketed. An empty
    // string, text that is not a URL and a file URL give an empty address.
    const std::pair<std::string, QString> cases[] = {
        {"https://games.example.org/acc", "mailto:feedback@games.example.org"},
        {"http://127.0.0.1:25680/acc", "mailto:feedback@[127.0.0.1]"},
        {"http://[::1]:25680/acc", "mailto:feedback@[::1]"},
        {"", ""},
        {"not an address", ""},
        {"file:///etc/passwd", ""},
    };
    for (const auto& [url, address] : cases) EXPECT_EQ(feedbackAddress(url), address) << url;
}

TEST(SiblingGames, FoldersBesideOursThatKeepSettings) {
    const fs::path shared = test::scratchFolder("shared");
    touch(shared / "vantor4/Vantor4.ini");
    touch(shared / "zovpoker/Poker2.ini");
    touch(shared / "zovchess/Chess.ini");
    touch(shared / "History/notes.txt"); // no settings: not a game
    touch(shared / "ZovCards06A.dll");
    // Only the subfolders holding an .ini count. Our own folder, a folder with no .ini and files
    // beside the folders are left out, and the names are sorted, so zovchess comes first.
    EXPECT_EQ(siblingGames(shared, shared / "vantor4"),
              (std::vector<std::string>{"zovchess", "zovpoker"}));
    EXPECT_TRUE(siblingGames(shared / "missing", shared / "vantor4").empty());
    fs::remove_all(shared);
}

} // namespace
} // namespace vantor
