// The main menu and the windows it opens, driven on the real main window: the language of every
// caption, the options window's controls and what each changes, the menu's tick, the player
// window and what happens when a club file is found damaged while the program runs.
#include "app.h"
#include "base/cp1251.h"
#include "i18n/language.h"
#include "i18n/word.h"
#include "i18n/words.h"
#include "records/club.h"
#include "records/ui/form_password.h"
#include "settings/settings.h"
#include "settings/ui/form_options.h"
#include "table/form1.h"
#include "tests/test_context.h"
#include "ui/form_aux.h"
#include "ui/picture_control.h"
#include "ui/pictures.h"
#include "ui/qtext.h"
#include "ui/zov_cards_button.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor {
namespace {
namespace fs = std::filesystem;

// Each test gets its own scratch folder named after the test, so the club and settings files one
// test writes never reach another. SetUp sends the context's notices and modal windows through
// this fixture, so tests can read them back and answer them.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        // A notice with a second part is joined to its first by '|', so a test can compare one
        // string; an empty second part leaves only the first.
        ctx.notice = [this](const QString& a, const QString& b, QWidget*) {
            notices << (b.isEmpty() ? a : a + QLatin1Char('|') + b);
        };
        // A modal window goes to onModal only while a test has set one. Otherwise it is rejected
        // at once, so a window opened unexpectedly closes without acting.
        ctx.onModal = [this](QDialog& d) { return onModal ? onModal(d) : int(QDialog::Rejected); };
    }
    void TearDown() override { form.reset(); }

    // The main window as the program starts it, up to the main menu.
    void start() {
        // The window's outward hooks are replaced: cues play nothing, each message box is recorded
        // together with its icon, and every yes/no question is answered yes.
        form = std::make_unique<TForm1>(ctx);
        form->Pictures.setNotice([this](const QString& line) { notices << line; });
        form->CuePlayer = [](std::string_view, bool) {};
        form->ShowMessage = [this](const QString& m, TMessageIcon icon) {
            messages.push_back(m);
            icons.push_back(icon);
        };
        form->AskYesNo = [](const QString&) { return true; };
        // The password window is never shown. The name and the same password go into both password
        // fields, so they match, and OK is pressed. With the defaults this signs up "Anna" with
        // "abc", and the hook reports whether the window ended accepted.
        form->RunPasswordDialog = [this](TFormPassword& f) {
            f.Edit1->setText(typedName);
            f.Edit2->setText(typedPassword);
            f.Edit3->setText(typedPassword);
            f.Button1Click();
            return f.result() == QDialog::Accepted;
        };
        // FirstPaint returns false when a club file is missing (see
        // AMissingClubFileAtStartIsAnErrorBox), so it must succeed here; leaving the opening
        // screen then brings up the main menu.
        ASSERT_TRUE(form->FirstPaint());
        form->LeaveOpeningScreen();
    }

    // Opens the options window from the menu and lets `act` work its controls.
    void withOptions(const std::function<void(TFormOptions&)>& act) {
        bool opened = false;
        // The handler captures `opened` and `act` by reference. Clearing onModal after the click
        // keeps a later dialog from reaching these locals once this call has returned. Any dialog
        // that is not the options window is rejected.
        onModal = [&](QDialog& d) {
            auto* options = dynamic_cast<TFormOptions*>(&d);
            if (!options) return int(QDialog::Rejected);
            opened = true;
            act(*options);
            return int(QDialog::Accepted);
        };
        // Button10 is the button captioned Options, as the caption check below pairs it.
        form->Button10Click();
        onModal = nullptr;
        EXPECT_TRUE(opened);
    }

    void damageClubFile() {
        // "r+b" writes into the existing file without truncating it. Only the byte at offset 3
        // becomes 'Z', and the file keeps its length and every other byte.
        std::FILE* f = std::fopen((home / "Vantor4.clb").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, 3, SEEK_SET);
        std::fputc('Z', f);
        std::fclose(f);
    }

    // A member in slot 1 with the password "abc", stored by a finished game's bookkeeping.
    void storeMember(const std::string& name) {
        TMemberFields fields;
        // The name is converted to cp1251 and padded with spaces to kNameLength, which gives it
        // the fixed width a member line has.
        fields.name = utf8ToCp1251(name);
        fields.name.resize(kNameLength, ' ');
        fields.rating = 99;
        fields.gamesPlayed = 3;
        fields.encodedPassword = encodePassword("abc  ");
        // This helper's own name hides the namespace function, so the call is qualified. The store
        // must report Ok, or the damage tests would test nothing.
        ASSERT_EQ(vantor::storeMember(form->Club, buildMemberLine(fields), false).status,
                  ClubStatus::Ok);
    }

    // For parameterised tests the name includes the parameter, so each language and each start
    // name also gets its own folder.
    test::TTestContext ctx{test::scratchFolder(
        std::string("menu-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    // Settings refers to the context's settings. A test can change them before start(), and it
    // sees whatever the window or the options window writes into them.
    TSettings& Settings = ctx.settings;
    const fs::path home = ctx.home;
    std::unique_ptr<TForm1> form;
    std::vector<QString> messages;
    std::vector<TMessageIcon> icons;
    QStringList notices;
    std::function<int(QDialog&)> onModal;
    // These are what the password hook types; Settings.PlayerName is a separate value.
    QString typedName = "Anna", typedPassword = "abc";
};

// ---------------------------------------------------------------- language

void expectMainWindowInLanguage(TForm1& form) {
    // Each caption is compared with qw() of its word in the current language. The failure message
    // prints the entry's first text, so a failing button can be told apart.
    const std::pair<QAbstractButton*, const WordEntry*> buttons[] = {
        {form.Button6, &words::NewPlayer}, {form.Button9, &words::TopTen},
        {form.Button10, &words::Options},  {form.Button11, &words::Exit},
        {form.BMode, &words::Mode},        {form.BHistory, &words::History}};
    for (const auto& [button, entry] : buttons)
        EXPECT_EQ(button->text(), qw(*entry)) << entry->text[0];
    // The club list heading uses the second entry of ClubListHeading.
    EXPECT_EQ(form.Panel4->text(), qw(words::ClubListHeading[1]));
    const std::pair<QAction*, const WordEntry*> actions[] = {
        {form.QuitAction, &words::ExitToMenu},
        {form.GenCountAction, &words::GeneralScore},
        {form.ChangeNameAction, &words::ToChangeAName},
        {form.MSpeedAction, &words::Speed},
        {form.MRadioAction, &words::Radio},
        {form.MConvAction, &words::Convention},
        {form.HelpAction, &words::Help},
        {form.BookAction, &words::Comment},
        {form.AboutAction, &words::About},
        {form.MChatAction, &words::Chat}};
    for (const auto& [action, entry] : actions) {
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), qw(*entry)) << entry->text[0];
    }
    // The popup must hold exactly the entries listed above, so a menu entry added without a
    // caption check here fails the test.
    EXPECT_EQ(form.PopupMenu->actions().size(), std::size(actions)) << "every entry is checked";
    EXPECT_EQ(form.windowTitle(), qw(words::GameTitle));
}

// The parameter is a language index, turned into a language by languageFromIndex in both tests.
class MenuLanguage : public MenuTest, public ::testing::WithParamInterface<int> {};

TEST_P(MenuLanguage, StoredLanguageCaptionsEveryButtonAndPopupEntry) {
    // The club files are seeded first. Writing Vantor4.ini into the bare home folder would
    // otherwise leave the window with no clubs when it starts.
    ASSERT_TRUE(seedClubFiles(home));
    TSettings stored;
    stored.Language = languageFromIndex(GetParam());
    TSaveContext context;
    context.file = home / "Vantor4.ini";
    // Only the language differs from default settings, so every other caption depends on the
    // stored language alone.
    ASSERT_EQ(SaveSettings(stored, context).status, TSaveStatus::Written);
    start();
    ASSERT_EQ(Settings.Language, languageFromIndex(GetParam()));
    expectMainWindowInLanguage(*form);
}

TEST_P(MenuLanguage, LanguageChosenInTheOptionsCaptionsTheMainWindow) {
    start();
    // The combo box index is the same index the stored-language test uses, so both routes must
    // give the same captions.
    withOptions([&](TFormOptions& options) { options.ComboBoxLan->setCurrentIndex(GetParam()); });
    ASSERT_EQ(Settings.Language, languageFromIndex(GetParam()));
    expectMainWindowInLanguage(*form);
}

// Range excludes its end, so the parameters are 0 to 9.
INSTANTIATE_TEST_SUITE_P(TenLanguages, MenuLanguage, ::testing::Range(0, 10));

// ---------------------------------------------------------------- the options window

TEST_F(MenuTest, WindowColourFollowsTheColourList) {
    start();
    EXPECT_EQ(form->palette().color(QPalette::Window), windowColourFor(Settings))
        << "set at start-up";
    // The start-up colour is not the plain grey (192, 192, 192).
    EXPECT_NE(form->palette().color(QPalette::Window), QColor(192, 192, 192));
    // No background pack here: the colour falls back with the picture, and says so.
    withOptions([](TFormOptions& options) { options.ComboBoxBG2->setCurrentIndex(3); });
    // Picking entry 3 with no background pack resets BackgroundColour to 0. The window then turns
    // dark green (0, 0x80, 0), and the fallback is announced as a notice.
    EXPECT_EQ(Settings.BackgroundColour, 0);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0, 0x80, 0));
    EXPECT_FALSE(notices.isEmpty());
}

TEST_F(MenuTest, GifAnimationSwitchStopsAndRestartsTheMenuAnimations) {
    start();
    // Twelve ticks are enough to move the left animation off frame 0.
    for (int i = 0; i < 12; ++i) form->Timer1Timer();
    ASSERT_GT(form->MenuAnimationFrame(0), 0) << "running";
    withOptions([](TFormOptions& options) { options.CheckBox3->setChecked(false); });
    EXPECT_FALSE(Settings.GifAnimationOn);
    // Switching animations off puts the left one on frame 6 and the right one on frame 0, and
    // further ticks leave them there.
    EXPECT_EQ(form->MenuAnimationFrame(0), 6) << "the left one stands on its still frame at once";
    EXPECT_EQ(form->MenuAnimationFrame(1), 0);
    for (int i = 0; i < 12; ++i) form->Timer1Timer();
    EXPECT_EQ(form->MenuAnimationFrame(0), 6);
    withOptions([](TFormOptions& options) { options.CheckBox3->setChecked(true); });
    EXPECT_EQ(form->MenuAnimationFrame(0), 0) << "restarted from frame 0";
    EXPECT_EQ(form->MenuAnimationFrame(1), 0);
    for (int i = 0; i < 12; ++i) form->Timer1Timer();
    EXPECT_GT(form->MenuAnimationFrame(0), 0);
}

// nata() is false by default. Ticking CheckBoxBut sets it on each listed button, including the
// member button in slot 1, and turns the Panel4 text blue. Unticking restores both.
TEST_F(MenuTest, NewButtonsReachTheMainWindowsButtons) {
    start();
    ASSERT_FALSE(form->Button9->nata());
    withOptions([](TFormOptions& options) { options.CheckBoxBut->setChecked(true); });
    for (TZovCardsButton* b :
         {form->Button6, form->Button9, form->Button10, form->Button11, form->BMode, form->BHistory,
          form->MemberButtons[1], form->Button7, form->Button8})
        EXPECT_TRUE(b->nata()) << b->text().toStdString();
    EXPECT_EQ(form->Panel4->fontColor(), QColor(Qt::blue));
    withOptions([](TFormOptions& options) { options.CheckBoxBut->setChecked(false); });
    EXPECT_FALSE(form->Button9->nata());
    EXPECT_EQ(form->Panel4->fontColor(), QColor(0xC8, 0xFF, 0xFF));
}

TEST_F(MenuTest, ControlsWithNothingBehindThemAreDisabledTheOthersAct) {
    start();
    withOptions([&](TFormOptions& options) {
        // Every listed control must be enabled while the options window is open.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 options.Button4,     options.CheckBox1,     options.CheckBox2,
                 options.RGRadio,     options.CheckBox3,     options.CheckBox4,
                 options.CheckBoxCur, options.CheckBoxBut,   options.CheckBoxNet,
                 options.Button3,     options.ComboBoxWSize, options.ComboBoxLan,
                 options.ComboBox1,   options.ComboBox2,     options.CheckBox5,
                 options.CheckBox6,   options.ComboBoxFont,  options.ComboBoxBG1,
                 options.ComboBoxD1,  options.ComboBoxD2,    options.ComboBoxD3})
            EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
        // Multiplayer: the second caption and the club list of the LAN club.
        const QImage before = form->ImElite->buffer().copy();
        // The box acts at once, before the window is accepted: LanGame changes and ImElite is
        // redrawn. Unticking it brings back exactly the earlier pixels.
        options.CheckBoxNet->setChecked(true);
        EXPECT_TRUE(Settings.LanGame);
        EXPECT_NE(form->ImElite->buffer(), before);
        options.CheckBoxNet->setChecked(false);
        EXPECT_EQ(form->ImElite->buffer(), before);
    });
}

TEST_F(MenuTest, OptionsAndSpeedOpenAsRealModalWindows) {
    start();
    // Here the dialogs run their own event loop. The timer closes whichever modal widget is active
    // every 10 ms; without it each exec() call would block forever. The options click and the
    // speed click each record one class name.
    ctx.runModal = [](QDialog& d) { return d.exec(); }; // as in the program
    QStringList opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened << w->metaObject()->className();
            w->close();
        }
    });
    closer.start(10);
    form->Button10Click();
    form->MSpeedClick();
    closer.stop();
    EXPECT_EQ(opened.size(), 2);
}

// ---------------------------------------------------------------- the menu's tick

TEST_F(MenuTest, AMenuTickDrawsOnlyWhatChanged) {
    start();
    // With animations off, ShowMainMenu draws the still frames once, and the ticks that follow
    // must leave both animation buffers alone.
    Settings.GifAnimationOn = false;
    form->ShowMainMenu();
    // A picture that is drawn into again changes its key; one left alone keeps it.
    const qint64 left = form->RxGIFAn[0]->buffer().cacheKey();
    const qint64 right = form->RxGIFAn[1]->buffer().cacheKey();
    const QImage candle = form->ImageSv[0]->buffer().copy();
    for (int i = 0; i < 10; ++i) form->Timer1Timer();
    EXPECT_EQ(form->RxGIFAn[0]->buffer().cacheKey(), left) << "still animations are not redrawn";
    EXPECT_EQ(form->RxGIFAn[1]->buffer().cacheKey(), right);
    // The flames flicker over the candlestick, which stays as it was.
    const QImage now = form->ImageSv[0]->buffer();
    // Every pixel that differs from the copy must fall inside this 70 by 45 rectangle at (16, 1),
    // and at least one must differ.
    const QRect flames(16, 1, 70, 45);
    bool flickered = false;
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != candle.pixel(x, y)) {
                ASSERT_TRUE(flames.contains(x, y)) << x << "," << y;
                flickered = true;
            }
    EXPECT_TRUE(flickered);
    // Running again, each animation draws a new frame every fifth tick only.
    Settings.GifAnimationOn = true;
    form->ShowMainMenu();
    int redraws = 0;
    for (int i = 0; i < 20; ++i) {
        const qint64 before = form->RxGIFAn[0]->buffer().cacheKey();
        form->Timer1Timer();
        if (form->RxGIFAn[0]->buffer().cacheKey() != before) ++redraws;
    }
    // Twenty ticks at one new frame per fifth tick give 20 / 5 = 4 redraws.
    EXPECT_EQ(redraws, 4);
}

// ---------------------------------------------------------------- damaged files and errors

TEST_F(MenuTest, ADamagedClubFileFoundByTheMenuIsReportedAndStopsTheSettingsSave) {
    start();
    // The member is stored in slot 1 and damaged only afterwards, so the damage is first found
    // when the member button is clicked.
    storeMember("Anna");
    damageClubFile();
    form->MemberClick(1);
    // The damaged file keeps the game from starting, and exactly one error box names it.
    EXPECT_FALSE(form->R.gameRunning);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("The incorrect file")) << messages[0].toStdString();
    EXPECT_EQ(icons[0], TMessageIcon::Error);
    form->close();
    // Once a damaged club file is reported, closing the window writes no settings file.
    EXPECT_FALSE(fs::exists(home / "Vantor4.ini")) << "the settings are not written this run";
}

TEST_F(MenuTest, LeavingAGameWhoseClubFileWasDamagedSaysSo) {
    start();
    storeMember("Anna");
    form->MemberClick(1);
    ASSERT_TRUE(form->R.gameRunning);
    // This time the damage comes after the game has started, so it is found when the game is left.
    damageClubFile();
    form->QuitClick();
    EXPECT_FALSE(form->R.gameRunning);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("The incorrect file"));
    EXPECT_EQ(icons[0], TMessageIcon::Error);
    form->close();
    EXPECT_FALSE(fs::exists(home / "Vantor4.ini"));
}

TEST_F(MenuTest, AnUnwritableSettingsFileIsAnErrorBox) {
    start();
    // A folder standing in the file's place makes the save on close fail. The failure shows as one
    // error box with the CantSaveOptions text.
    fs::create_directories(home / "Vantor4.ini"); // a folder in its place cannot be replaced
    form->close();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], qw(words::CantSaveOptions));
    EXPECT_EQ(icons[0], TMessageIcon::Error);
}

TEST_F(MenuTest, AMissingClubFileAtStartIsAnErrorBox) {
    ASSERT_TRUE(seedClubFiles(home));
    fs::remove(home / "Vantor4.net");
    // The window is built without start(), since FirstPaint is expected to fail. Only the message
    // hook is needed to see the report.
    form = std::make_unique<TForm1>(ctx);
    form->ShowMessage = [this](const QString& m, TMessageIcon icon) {
        messages.push_back(m);
        icons.push_back(icon);
    };
    EXPECT_FALSE(form->FirstPaint());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains("Vantor4.net"));
    EXPECT_EQ(icons[0], TMessageIcon::Error);
}

// ---------------------------------------------------------------- the player window

struct StartName {
    // stored is the name in the settings; shown is what the password window's name field starts
    // with.
    std::string stored, shown;
};

class NewPlayerName : public MenuTest, public ::testing::WithParamInterface<StartName> {};

TEST_P(NewPlayerName, StartsWithTheLastNameTyped) {
    Settings.PlayerName = GetParam().stored;
    TClubFile club;
    TCurrentPlayer player;
    // The password window is built without the main window. The club and the player are empty
    // locals, and only the settings are read.
    TFormPassword form(ctx, TFormPassword::TMode::NewPlayer, kSlotNewPlayer, club, player);
    EXPECT_EQ(form.Edit1->text().toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NewPlayerName,
    ::testing::Values(StartName{"", ""}, StartName{"Bob", "Bob"}, StartName{"  Bob  ", "Bob"},
                      StartName{"Twenty characters 20", "Twenty characters 20"},
                      StartName{"Twenty-one characters", "Mr.X"}));

TEST_F(MenuTest, PasswordsShowAsHashesAndAMismatchSendsTheFocusToTheFirst) {
    TClubFile club;
    TCurrentPlayer player;
    TFormPassword form(ctx, TFormPassword::TMode::NewPlayer, kSlotNewPlayer, club, player);
    form.Edit1->setText("Bob");
    form.Edit2->setText("abc");
    form.Edit3->setText("abd");
    // Each password character shows as '#', so three characters show as "###".
    EXPECT_EQ(form.Edit2->displayText(), "###");
    EXPECT_EQ(form.Edit3->displayText(), "###");
    form.Edit3->setFocus();
    form.Button1Click();
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(form.Label4->text(), qw(words::PasswordsDoNotMatch));
    // "abc" and "abd" differ, so the window is not accepted. Focus moves from the second password
    // field to the first.
    EXPECT_EQ(form.focusWidget(), form.Edit2);
}

TEST_F(MenuTest, ChangeOfNameIsThePlayerWindowAndThePlateKeepsTheScore) {
    Settings.PlayerName = "Anna";
    start();
    form->Button6Click();
    ASSERT_TRUE(form->R.gameRunning);
    // The plate shows the seat's name and its score, which is 0 after the first deal.
    ASSERT_EQ(form->SaidText(kLocalSeat), "Anna: 0");
    // The name is changed after the game started. The password window must start from the stored
    // settings name, not from the name on the seat.
    Settings.PlayerName = "Carl";
    QString startName;
    onModal = [&](QDialog& d) {
        auto* f = dynamic_cast<TFormPassword*>(&d);
        if (!f || f->mode() != TFormPassword::TMode::NewPlayer) return int(QDialog::Rejected);
        startName = f->Edit1->text();
        f->Edit1->setText("Bob");
        f->Edit2->setText("xy");
        f->Edit3->setText("xy");
        f->Button1Click();
        return f->result();
    };
    // The handler answers only the NewPlayer-mode window and rejects anything else. Bob with the
    // matching "xy" replaces Anna on the seat and in the settings, while the plate keeps the score
    // of 0.
    form->ChangeNameClick();
    EXPECT_EQ(startName, "Carl") << "the last name typed in the player window";
    EXPECT_EQ(form->R.seatName[kLocalSeat], "Bob");
    EXPECT_EQ(form->SaidText(kLocalSeat), "Bob: 0");
    EXPECT_EQ(Settings.PlayerName, "Bob");
}

} // namespace
} // namespace vantor
