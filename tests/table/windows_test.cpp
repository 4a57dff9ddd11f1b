/*
 * Google Test cases that build the auxiliary windows against a TTestContext and check what they
 * store, show, play and request. The WindowsTest fixture gives each test fresh settings and a home
 * folder named after the process and the test. Pack pictures are served only for packs listed in
 * packsPresent. The TOptionsHost from recordingHost appends every host call to a list, so a test
 * compares those lists after changing a control. Modal windows go through onModal, which a test
 * sets to script or record the dialog, and notices are collected instead of shown.
 */
#include "app.h"
#include "base/fields.h"
#include "i18n/words.h"
#include "tests/offline_http.h"
#include "records/club.h"
#include "records/history.h"
#include "records/ui/form_change_name.h"
#include "records/ui/form_count.h"
#include "records/ui/form_end_game.h"
#include "records/ui/form_history.h"
#include "records/ui/form_password.h"
#include "records/ui/form_top_ten.h"
#include "settings/ui/form_options.h"
#include "tests/test_context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace vantor;
namespace fs = std::filesystem;

namespace {

// A fresh settings record, no packs anywhere, notices and modal windows recorded instead of
// waiting for a click.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        // The binding points at this test's Settings; TearDown clears it before the fixture, and
        // with it the context, is destroyed.
        bindLanguage(&Settings.Language);
        ctx.packPictures = [this](const QString& pack, const QString& name) {
            // A pack counts as present only if its name is in packsPresent; for any other pack the
            // callback returns an empty image.
            return packsPresent.contains(pack) ? fakePackPicture(name) : QImage();
        };
        // The process id and test name keep concurrent runs and different tests out of one folder.
        // remove_all first clears what an aborted run left behind.
        home = fs::temp_directory_path() /
               ("vantor_windows_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override {
        bindLanguage(nullptr);
        fs::remove_all(home);
    }

    // Icon strips are 480x48 and everything else 500x420. A GForm name longer than eight
    // characters gets a transparent picture; every other name gets opaque purple. For example,
    // "GFormEng" (8) is purple while "GFormTopEng" is transparent.
    static QImage fakePackPicture(const QString& name) {
        QImage img(name.startsWith(QStringLiteral("GIcon48")) ? QSize(480, 48) : QSize(500, 420),
                   QImage::Format_ARGB32_Premultiplied);
        img.fill(name.startsWith(QStringLiteral("GForm")) && name.size() > 8 ? QColor(0, 0, 0, 0)
                                                                             : QColor(90, 20, 110));
        return img;
    }

    // Each callback records into a fixture list. applyWindowSize and applyWindowColour record the
    // settings value at the moment of the call, so a test sees what the form had already stored.
    // loadBackground always succeeds here; tests that need a failure replace it on a copy.
    TOptionsHost recordingHost() {
        TOptionsHost h;
        h.screenSize = [this] { return screen; };
        h.applyWindowSize = [this] { applied << Settings.WindowSize; };
        h.loadBackground = [this](bool purple) {
            backgroundLoads << purple;
            return true;
        };
        h.applyWindowColour = [this] { windowColours << Settings.BackgroundColour; };
        h.playCue = [this](std::string_view c) { cues << QString::fromLatin1(c.data(), c.size()); };
        return h;
    }

    // Declared before the references that follow, so those bind into an already constructed
    // context. The scratch folder is named after the test.
    test::TTestContext ctx{test::scratchFolder(
        std::string("windows-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TSettings& Settings = ctx.settings;
    QStringList& packsPresent = ctx.packsPresent;
    QStringList& notices = ctx.notices;
    std::function<int(QDialog&)>& onModal = ctx.onModal;
    // The screenSize callback reads this each time it runs, so a test may change it before
    // building a form.
    QSize screen{1280, 1024};
    QStringList cues;
    QList<int> applied;
    QList<bool> backgroundLoads;
    QList<int> windowColours;
    fs::path home;
    // Dereferences ctx.offlineHttp when the fixture is built, so the context must provide one.
    test::TOfflineHttp& http = *ctx.offlineHttp;
};

// Returns the item texts in list order, for comparing a whole list at once.
QStringList itemsOf(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

} // namespace

// A 1280x1024 screen gives three sizes, and list index 2 is stored as WindowSize 3, so list
// positions and size numbers differ. Picking a size applies it once, updates the tooltip and turns
// SaveGamesAsGif off.
TEST_F(WindowsTest, SizeListOfA1280x1024ScreenAndAverageWindowAppliedAtOnce) {
    Settings.SaveGamesAsGif = true;
    TFormOptions form(ctx, recordingHost());
    EXPECT_EQ(itemsOf(form.ComboBoxWSize),
              QStringList({"Small window", "Full screen", "Average window 1"}));
    EXPECT_TRUE(applied.isEmpty()) << "filling the list must not apply the size";
    EXPECT_EQ(form.ComboBoxWSize->toolTip(), QString("760 x 500"));
    EXPECT_TRUE(form.CheckBoxSG1->isEnabled());

    form.ComboBoxWSize->setCurrentIndex(2);
    EXPECT_EQ(Settings.WindowSize, 3);
    EXPECT_EQ(applied, QList<int>({3}));
    EXPECT_EQ(form.ComboBoxWSize->toolTip(), QString("990 x 650"));
    EXPECT_FALSE(Settings.SaveGamesAsGif);
    // The GIF controls are checked while their page is current.
    form.PageControl1->setCurrentIndex(6);
    EXPECT_FALSE(form.CheckBoxSG1->isEnabled());
    EXPECT_FALSE(form.CheckBoxSG1->isChecked());
    EXPECT_FALSE(form.SpinEditSG1->isEnabled());

    struct TCase {
        QSize screen;
        std::vector<int> sizes;
    };
    // The cases sit on either side of each limit: width 989 against 990 for size 3, and height 869
    // against 870 at width 1290 for size 4.
    const TCase cases[] = {{{989, 1000}, {1, 2}},        {{990, 670}, {1, 2, 3}},
                           {{1290, 869}, {1, 2, 3}},     {{1290, 870}, {1, 2, 3, 4}},
                           {{1519, 1020}, {1, 2, 3, 4}}, {{1920, 1080}, {1, 2, 3, 4, 5}}};
    for (const TCase& c : cases) EXPECT_EQ(windowSizeItems(c.screen), c.sizes) << c.screen.width();
}

TEST_F(WindowsTest, BackSetTenThenFour) {
    TFormOptions form(ctx, recordingHost());
    // Back 10 leaves only the third choice of RadioGroup2 open and selects it. Back 4 selects the
    // first choice and opens the first two.
    form.ComboBox2->setCurrentIndex(10);
    EXPECT_EQ(Settings.CardBack, 10);
    EXPECT_EQ(form.RadioGroup2->itemIndex(), 2);
    EXPECT_FALSE(form.RadioGroup2->itemEnabled(0));
    EXPECT_FALSE(form.RadioGroup2->itemEnabled(1));
    EXPECT_TRUE(form.RadioGroup2->itemEnabled(2));

    form.ComboBox2->setCurrentIndex(4);
    EXPECT_EQ(form.RadioGroup2->itemIndex(), 0);
    EXPECT_TRUE(form.RadioGroup2->itemEnabled(0));
    EXPECT_TRUE(form.RadioGroup2->itemEnabled(1));
    EXPECT_FALSE(form.RadioGroup2->itemEnabled(2));
    EXPECT_FALSE(Settings.CardBackAlwaysOne);

    form.RadioGroup2->item(1)->click();
    EXPECT_TRUE(Settings.CardBackAlwaysOne);
    // A back loader that fails sends the list back to the first set.
    TOptionsHost failing = recordingHost();
    failing.loadBackSet = [] { return false; };
    // This form shares ctx with the first, so it starts from CardBack 4 with CardBackAlwaysOne
    // set. The failed load for back 9 resets both the setting and the list to 0.
    TFormOptions second(ctx, failing);
    second.ComboBox2->setCurrentIndex(9);
    EXPECT_EQ(Settings.CardBack, 0);
    EXPECT_EQ(second.ComboBox2->currentIndex(), 0);
    EXPECT_TRUE(second.RadioGroup2->itemEnabled(0));
}

TEST_F(WindowsTest, PurpleTableWithoutTheGraphicsPack) {
    Settings.AuxDesign = 3; // red ribbons, which the list shows as its third item
    TFormOptions form(ctx, recordingHost());
    // The list index is the design number minus one: AuxDesign 3 shows at index 2.
    ASSERT_EQ(form.ComboBoxD3->currentIndex(), 2);
    // Notices from building the form are cleared, so only those from the design change are
    // compared.
    notices.clear();
    // Without the graphics pack, the purple table is refused with a single notice. Table, menu and
    // auxiliary lists all fall back to their first entries, and AuxDesign becomes 2 without alt.
    form.ComboBoxD2->setCurrentIndex(1);
    EXPECT_EQ(notices, QStringList({"Can`t find the file ZovCGraph1.dll"}));
    EXPECT_EQ(Settings.TableDesign, 0);
    EXPECT_EQ(Settings.MenuDesign, 0);
    EXPECT_EQ(Settings.AuxDesign, 2);
    EXPECT_FALSE(Settings.AuxDesignAlt);
    EXPECT_EQ(form.ComboBoxD1->currentIndex(), 0);
    EXPECT_EQ(form.ComboBoxD2->currentIndex(), 0);
    EXPECT_EQ(form.ComboBoxD3->currentIndex(), 0);
    // Back to the customizable table asks for no pack.
    notices.clear();
    form.ComboBoxD2->setCurrentIndex(0);
    EXPECT_TRUE(notices.isEmpty());
}

// With the pack present, a purple menu loads its background once with purple set. Only when menu
// and table are both purple are both background lists disabled; leaving either design enables them
// again.
TEST_F(WindowsTest, BothDesignsPurpleDisableTheBackgroundLists) {
    packsPresent << kGraphicsPack;
    TFormOptions form(ctx, recordingHost());
    form.ComboBoxD1->setCurrentIndex(1);
    EXPECT_EQ(backgroundLoads, QList<bool>({true}));
    EXPECT_TRUE(form.ComboBoxBG1->isEnabled());
    form.ComboBoxD2->setCurrentIndex(1);
    EXPECT_EQ(Settings.MenuDesign, 1);
    EXPECT_EQ(Settings.TableDesign, 1);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_FALSE(form.ComboBoxBG1->isEnabled());
    EXPECT_FALSE(form.ComboBoxBG2->isEnabled());
    form.ComboBoxD2->setCurrentIndex(0);
    EXPECT_TRUE(form.ComboBoxBG1->isEnabled());
    EXPECT_TRUE(form.ComboBoxBG2->isEnabled());
    form.ComboBoxD2->setCurrentIndex(1);
    form.ComboBoxD1->setCurrentIndex(0);
    EXPECT_TRUE(form.ComboBoxBG1->isEnabled());
    // A purple menu background that cannot be loaded returns the menu design to 0.
    TOptionsHost failing = recordingHost();
    // This loader fails only for the purple picture, so only the purple menu is refused.
    failing.loadBackground = [](bool purple) { return !purple; };
    TFormOptions second(ctx, failing);
    second.ComboBoxD1->setCurrentIndex(1);
    EXPECT_EQ(Settings.MenuDesign, 0);
    EXPECT_EQ(second.ComboBoxD1->currentIndex(), 0);
}

// A stored 5 selects the third choice, and the setting stays 5 until a choice is clicked; the
// first choice stores 3.
TEST_F(WindowsTest, DurationFiveShownThreeStored) {
    Settings.Duration = 5;
    TFormOptions form(ctx, recordingHost());
    EXPECT_EQ(form.RadioGroup4->itemIndex(), 2);
    EXPECT_EQ(form.RadioGroup4->item(2)->text(), QString("5"));
    EXPECT_EQ(Settings.Duration, 5);
    form.RadioGroup4->item(0)->click();
    EXPECT_EQ(Settings.Duration, 3);
    EXPECT_TRUE(form.RadioGroup4->isEnabled());
}

// With a purple menu, the colour list stores its index and applies the window colour but requests
// no background picture.
TEST_F(WindowsTest, ColourListInThePurpleMenuStoresButLoadsNothing) {
    Settings.MenuDesign = 1;
    TFormOptions form(ctx, recordingHost());
    form.ComboBoxBG2->setCurrentIndex(4);
    EXPECT_EQ(Settings.BackgroundColour, 4);
    EXPECT_EQ(windowColours, QList<int>({4}));
    EXPECT_TRUE(backgroundLoads.isEmpty());
    // In the customizable menu the picture is loaded; a failure returns to Felt and Green.
    Settings.MenuDesign = 0;
    TOptionsHost failing = recordingHost();
    failing.loadBackground = [this](bool purple) {
        backgroundLoads << purple;
        return false;
    };
    TFormOptions second(ctx, failing);
    // Index 6 of the customizable menu triggers a load with purple false. Its failure resets
    // Background to 2 and the colour to 0, which show as Felt and Green.
    second.ComboBoxBG1->setCurrentIndex(6);
    EXPECT_EQ(backgroundLoads, QList<bool>({false}));
    EXPECT_EQ(Settings.Background, 2);
    EXPECT_EQ(Settings.BackgroundColour, 0);
    EXPECT_EQ(second.ComboBoxBG1->currentText(), QString("Felt"));
    EXPECT_EQ(second.ComboBoxBG2->currentText(), QString("Green"));
}

// Picking index 2 of the language list stores German and calls applyLanguage once. The form is
// recaptioned, while ComboBox1 and the background list keep their indices.
TEST_F(WindowsTest, LanguageChangeReCaptionsAndKeepsSelections) {
    TOptionsHost host = recordingHost();
    int languageCalls = 0;
    host.applyLanguage = [&] { ++languageCalls; };
    TFormOptions form(ctx, host);
    form.ComboBox1->setCurrentIndex(12);
    form.ComboBoxBG1->setCurrentIndex(4);
    EXPECT_EQ(languageCalls, 0);
    form.ComboBoxLan->setCurrentIndex(2);
    EXPECT_EQ(languageCalls, 1) << "the main window follows the new language once";
    EXPECT_EQ(Settings.Language, TLanguage::German);
    EXPECT_EQ(form.windowTitle(), QString("Optionen"));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 12);
    EXPECT_EQ(form.ComboBoxBG1->currentIndex(), 4);
    // The DLL tab caption stays the same in German; the first tab follows wordText in the new
    // language.
    EXPECT_EQ(form.PageControl1->tabText(7), QString("DLL"));
    EXPECT_EQ(form.PageControl1->tabText(0), wordText(words::General));
}

TEST_F(WindowsTest, PackButtonsOnlyForMissingPacksAndFailedDownloadSaysSo) {
    packsPresent << QStringLiteral("ZovCards06A.dll");
    // The 404 reply is set before the form is built, so the first download the form makes fails.
    http.reply = {online::THttpFailure::Status, 404, {}};
    TFormOptions form(ctx, recordingHost());
    int enabled = 0, disabled = 0;
    for (auto& [b, file] : form.packButtons) {
        EXPECT_EQ(b->isEnabled(), file != QStringLiteral("ZovCards06A.dll")) << file.toStdString();
        (b->isEnabled() ? enabled : disabled)++;
    }
    // The present pack has a button on two pages, and only those two are disabled.
    EXPECT_EQ(disabled, 2); // on the Cards tab and the DLL tab
    EXPECT_FALSE(form.CheckBoxD1->isEnabled());
    // Clicking the button for a missing pack sends one GET whose URL ends in its file name; the
    // failed reply plays WWrongs.
    for (auto& [b, file] : form.packButtons)
        if (file == QStringLiteral("ZovBackG03.dll")) {
            b->click();
            break;
        }
    ASSERT_EQ(http.asked.size(), 1u);
    EXPECT_EQ(http.asked[0].method, "GET");
    EXPECT_TRUE(http.asked[0].url.ends_with("/downloads/progr/cards/ZovBackG03.dll"))
        << http.asked[0].url;
    EXPECT_EQ(cues.last(), QString("WWrongs"));
}

namespace {

// A computer club whose top ten holds the given results.
TClubFile clubWithTopTen(const fs::path& home, const std::array<int, 10>& results) {
    seedClubFiles(home);
    TClubFile club = clubFile(home, ClubKind::Computer);
    TClubRead read = readClubFile(club.path);
    // EXPECT is used here because gtest's ASSERT macros work only in functions returning void.
    EXPECT_EQ(read.status, ClubStatus::Ok);
    // Each of the ten lines is "OldN" padded to kNameLength, then the result right-aligned in six
    // characters: "Old1" followed by "   500".
    for (int i = 0; i < 10; ++i)
        read.lines[static_cast<size_t>(kFirstTopTenLine + i)] =
            padRight("Old" + std::to_string(i + 1), kNameLength) +
            padLeft(std::to_string(results[static_cast<size_t>(i)]), 6);
    EXPECT_EQ(writeClubLines(club, read.lines), ClubStatus::Ok);
    return club;
}

} // namespace

// Game 20 ends a cycle, and the new total is carried plus result. 450+50=500 ties the first row
// and takes place 1; 200+50=250 ties the fifth row and takes place 5. -40-10=-50 is below the last
// row's 10, so place 0. A tie ranks above the old entry.
TEST_F(WindowsTest, TwentiethGameEndsTheCycleWithItsWindow) {
    struct TCase {
        std::int64_t carried, result;
        int place;
        const char* sound;
        const char* line2;
        bool title;
    };
    const TCase cases[] = {
        {450, 50, 1, "WFiBest", "Your result - the best!", true}, // equal to the first place
        {200, 50, 5, "WFiGood", "Good result!", false},
        {-40, -10, 0, "WFiBads", "Your result keeps to wish best", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.sound);
        // Each case starts from an empty home, so exactly one history file exists and the top ten
        // is seeded again.
        fs::remove_all(home);
        fs::create_directories(home);
        TClubFile club = clubWithTopTen(home, {500, 400, 350, 300, 250, 200, 150, 100, 50, 10});
        TCurrentPlayer player;
        player.slot = kSlotNewPlayer;
        player.name = padRight("Tester", kNameLength);
        player.password = "     ";
        player.encodedPassword = encodePassword(player.password);
        player.gamesField = "     19";
        player.scoreField = std::to_string(c.carried);
        cues.clear();
        QStringList shown;
        std::optional<TEndOfCycleView> view;
        // Records every modal title. Only the end-game form is shown, so its view can be read, and
        // each dialog is then closed and accepted.
        onModal = [&](QDialog& d) {
            shown << d.windowTitle();
            if (auto* e = dynamic_cast<TFormEndGame*>(&d)) {
                d.show(); // the fanfare plays when the window shows
                view = e->view();
            }
            d.close();
            return int(QDialog::Accepted);
        };
        bool menu = false;
        TExitToMenuSide side;
        side.playCue = [this](std::string_view cue) {
            cues << QString::fromLatin1(cue.data(), cue.size());
        };
        side.showMenu = [&] { menu = true; };
        TEndOfGameInput input;
        input.gameNumber = 20;
        input.carriedScore = c.carried;
        input.gameResult = c.result;
        const TEndOfGameOutcome out = ExitToMenu(ctx, input, player, club, home, side);
        ASSERT_TRUE(out.cycle.has_value());
        EXPECT_EQ(out.cycle->place, c.place);
        EXPECT_EQ(shown, QStringList({"The completion of game"}));
        EXPECT_EQ(cues, QStringList({c.sound})) << "no WKoGood/WKoBads at the end of a cycle";
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(view->lines[1].text, c.line2);
        EXPECT_EQ(view->lines[2].text, "Result: " + std::to_string(c.carried + c.result));
        EXPECT_EQ(view->medal, c.place > 0);
        EXPECT_EQ(!view->lines[3].text.empty(), true);
        if (c.title) {
            EXPECT_EQ(view->lines[3].text, "You become a Master of the Order!");
        }
        EXPECT_TRUE(menu);
        EXPECT_TRUE(out.history.ok);
        EXPECT_EQ(listHistoryFiles(home, "Vantor4.clb").size(), 1u);
        // With a place, the player's row sits at place minus one and holds the new total; without
        // one, no row holds the player.
        const std::array<TTopTenRow, 10> rows = readTopTenRows(club.path);
        if (c.place > 0) {
            EXPECT_EQ(rows[static_cast<size_t>(c.place - 1)].name, QString("Tester"));
            EXPECT_EQ(rows[static_cast<size_t>(c.place - 1)].result,
                      QString::number(c.carried + c.result));
        } else {
            for (const TTopTenRow& r : rows) EXPECT_NE(r.name, QString("Tester"));
        }
    }
}

// Game 7 falls inside a cycle: no window opens, and the only cue is WKoGood for a game result of
// 12.
TEST_F(WindowsTest, OrdinaryGameEndPlaysItsSoundAndShowsNoWindow) {
    TClubFile club = clubWithTopTen(home, {500, 400, 350, 300, 250, 200, 150, 100, 50, 10});
    TCurrentPlayer player;
    player.slot = kSlotNewPlayer;
    player.name = padRight("Tester", kNameLength);
    player.encodedPassword = encodePassword("     ");
    player.gamesField = "      6";
    player.scoreField = "10";
    int windows = 0;
    onModal = [&](QDialog&) {
        ++windows;
        return int(QDialog::Accepted);
    };
    TExitToMenuSide side;
    side.playCue = [this](std::string_view cue) {
        cues << QString::fromLatin1(cue.data(), cue.size());
    };
    TEndOfGameInput input;
    input.gameNumber = 7;
    input.carriedScore = 10;
    input.gameResult = 12;
    const TEndOfGameOutcome out = ExitToMenu(ctx, input, player, club, home, side);
    EXPECT_FALSE(out.cycle.has_value());
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(cues, QStringList({"WKoGood"}));
}

TEST_F(WindowsTest, ChangeOfNameOfAMemberAndItsCancel) {
    TClubFile club = clubWithTopTen(home, {500, 400, 350, 300, 250, 200, 150, 100, 50, 10});
    TMemberFields fields;
    fields.name = padRight("Alice", kNameLength);
    fields.rating = 1.5;
    fields.gamesPlayed = 4;
    fields.generalScore = 30;
    fields.encodedPassword = encodePassword("abc  ");
    const std::string line = buildMemberLine(fields);
    ASSERT_EQ(storeMember(club, line, false).status, ClubStatus::Ok);
    const std::string before = readClubFile(club.path).lines[1];
    ASSERT_EQ(before, line);

    TCurrentPlayer player;
    player.slot = 1;
    player.name = fields.name;
    player.lineAtStart = line;
    player.gamesField = line.substr(30, 7);
    player.encodedPassword = fields.encodedPassword;
    QStringList seat;
    TChangeNameSide side;
    side.playCue = [this](std::string_view cue) {
        cues << QString::fromLatin1(cue.data(), cue.size());
    };
    side.writeSeatName = [&](const QString& n) { seat << n; };

    // Cancel: nothing changes.
    onModal = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_EQ(ChangeName(ctx, player, club, side), TChangeNameResult::Cancelled);
    EXPECT_EQ(player.slot, 1);
    EXPECT_EQ(player.name, fields.name);
    EXPECT_EQ(readClubFile(club.path).lines[1], before);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(cues, QStringList({"WOpenFo"}));

    // Passwords that differ keep the window open with the message; then a good entry.
    onModal = [](QDialog& d) {
        auto& f = dynamic_cast<TFormPassword&>(d);
        f.Edit1->setText("  Bob  ");
        f.Edit2->setText("xyz");
        f.Edit3->setText("xy");
        f.Button1Click();
        EXPECT_FALSE(f.Label4->isHidden());
        EXPECT_EQ(f.Label4->text(), QString("The passwords do not coincide!"));
        EXPECT_EQ(f.result(), 0);
        f.Edit3->setText("xyz");
        f.Button1Click();
        return f.result();
    };
    // The name is trimmed from "  Bob  " and padded to 20, and "xyz" is stored padded to five
    // characters. The next member line stays empty, so the member is rewritten in place.
    EXPECT_EQ(ChangeName(ctx, player, club, side), TChangeNameResult::Changed);
    const TClubLines lines = readClubFile(club.path).lines;
    EXPECT_EQ(lines[1].substr(0, 20), padRight("Bob", 20));
    EXPECT_EQ(lines[1].substr(20, 24), line.substr(20, 24)) << "rating, games and score stay";
    EXPECT_EQ(lines[1].substr(44), encodePassword("xyz  "));
    EXPECT_EQ(lines[2], kEmptyMemberLine);
    EXPECT_EQ(player.slot, 1);
    EXPECT_EQ(player.gamesField, line.substr(30, 7));
    ASSERT_EQ(notices.size(), 1);
    // The notice joins its two parts with '|' and keeps the new name padded to 20, while the seat
    // receives the trimmed name.
    EXPECT_EQ(notices[0], QString("Your name and/or the password were successfully changed!|"
                                  "New name: Bob                 "));
    EXPECT_EQ(seat, QStringList({"Bob"}));
}

TEST_F(WindowsTest, HistoryListRemembersTheFileAndDropsAHandEditedOne) {
    THistoryStamp stamp{9, 5, "01.02.2024"};
    THisStr game;
    game.HName = "Tester";
    game.HRes = 12;
    // File 1 holds one game with Ac 0 and file 2 two games with Ac 3. Both are written directly,
    // so the list gets two entries.
    const std::vector<std::string> lines1 = {historyGameLine(game, stamp)};
    game.Ac = 3;
    const std::vector<std::string> lines2 = {historyGameLine(game, stamp),
                                             historyGameLine(game, stamp)};
    fs::create_directories(historyFolder(home));
    const auto write = [&](int n, const std::string& text) {
        std::ofstream(historyFilePath(home, "Vantor4.clb", n), std::ios::binary) << text;
    };
    write(1, historyFileText(lines1));
    write(2, historyFileText(lines2));
    ctx.lastHistoryFile = 0;
    {
        TFHistory form(ctx, home);
        EXPECT_EQ(form.ListBox1->count(), 2);
        EXPECT_EQ(form.shownFile(), 2) << "the newest file first";
        EXPECT_EQ(form.StringGrid1->rowCount(), 2);
        // Ac 3 shows as a green "Net" in column 6 and Ac 0 as "Local"; the stamp's 9 and 5 show as
        // 9:05.
        EXPECT_EQ(form.StringGrid1->item(0, 6)->text(), QString("Net"));
        EXPECT_EQ(form.StringGrid1->item(0, 6)->foreground().color(), QColor(0, 128, 0));
        EXPECT_EQ(form.StringGrid1->item(0, 0)->text(), QString("9:05"));
        form.ListBox1->setCurrentRow(0);
        EXPECT_EQ(form.shownFile(), 1);
        EXPECT_EQ(form.StringGrid1->rowCount(), 1);
        EXPECT_EQ(form.StringGrid1->item(0, 6)->text(), QString("Local"));
    }
    {
        // A new form opens on file 1 because ctx.lastHistoryFile keeps the last choice for the
        // run.
        TFHistory again(ctx, home);
        EXPECT_EQ(again.shownFile(), 1) << "the file viewed last in this run";
    }
    // One character of a game line edited by hand: the file and every one after it go.
    std::string text = historyFileText(lines1);
    // Toggling between X and Y changes the character whatever it held. The damaged file and every
    // later one are dropped, which leaves a disabled placeholder list and no rows.
    text[20] = text[20] == 'X' ? 'Y' : 'X';
    write(1, text);
    TFHistory edited(ctx, home);
    EXPECT_EQ(edited.shownFile(), 0);
    ASSERT_EQ(edited.ListBox1->count(), 1);
    EXPECT_EQ(edited.ListBox1->item(0)->text(), QString("No History Files"));
    EXPECT_FALSE(edited.ListBox1->isEnabled());
    EXPECT_EQ(edited.StringGrid1->rowCount(), 0);
}

// In Korean the heading of column 2 is empty, while column 0 still has text.
TEST_F(WindowsTest, HistoryHeadingPlayerIsEmptyInKorean) {
    Settings.Language = TLanguage::Korean;
    TFHistory form(ctx, home);
    EXPECT_TRUE(form.StringGrid1->horizontalHeaderItem(2)->text().isEmpty());
    EXPECT_FALSE(form.StringGrid1->horizontalHeaderItem(0)->text().isEmpty());
}

// Game 40 shows as round 20 of its cycle, and the fifth value is 15+25=40. The rating uses a comma
// decimal, and the title drops the trailing spaces of the name.
TEST_F(WindowsTest, GameInformationShowsTwentyInTheTwentiethGame) {
    TCountInput in;
    in.gameNumber = 40;
    in.initialScore = 15;
    in.result = 25;
    in.initialRating = 0.25;
    TFormCount form(ctx, makeCount(in), "Alice               ", TAccountLamp::None);
    EXPECT_EQ(form.windowTitle(), QString("Player:  Alice"));
    EXPECT_EQ(form.LabelValues[0]->text(), QString("40"));
    EXPECT_EQ(form.LabelValues[1]->text(), QString("20"));
    EXPECT_EQ(form.LabelValues[4]->text(), QString("40"));
    EXPECT_EQ(form.LabelValues[5]->text(), QString("0,25"));
    EXPECT_EQ(form.LabelNames[1]->text(), QString("Number of round in a current cycle:"));
}

// Only the LAN club's first row differs, so the two forms show which file each reads: false reads
// the computer club, true the LAN club.
TEST_F(WindowsTest, TopTenFollowsTheLanFlag) {
    clubWithTopTen(home, {500, 400, 350, 300, 250, 200, 150, 100, 50, 10});
    TClubFile lan = clubFile(home, ClubKind::Lan);
    TClubRead read = readClubFile(lan.path);
    read.lines[kFirstTopTenLine] = padRight("NetChamp", 20) + padLeft("999", 6);
    ASSERT_EQ(writeClubLines(lan, read.lines), ClubStatus::Ok);
    TFormTopTen local(ctx, home, false);
    EXPECT_EQ(local.rows()[0].name, QString("Old1"));
    EXPECT_EQ(local.rows()[0].result, QString("500"));
    EXPECT_EQ(local.windowTitle(), QString("Top Ten"));
    TFormTopTen net(ctx, home, true);
    EXPECT_EQ(net.rows()[0].name, QString("NetChamp"));
}
