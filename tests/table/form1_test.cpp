// The main window driven as a player drives it: menu buttons, card clicks, the table buttons.
#include "app.h"
#include "base/cp1251.h"
#include "engine/computer.h"
#include "engine/exchange.h"
#include "engine/legality.h"
#include "records/club.h"
#include "records/ui/form_password.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/qt_wait.h"
#include "tests/test_context.h"
#include "ui/picture_control.h"
#include "ui/zov_cards_button.h"

#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace vantor {
namespace {
namespace fs = std::filesystem;

class MainWindow : public ::testing::Test {
protected:
    // Sounds and messages are collected into the fixture's vectors, yes/no questions return
    // answerYes, and the password dialog gets typedName with typedPassword in both the password
    // and the repeat field before its button is pressed. Every test starts at the menu, past the
    // opening screen.
    void SetUp() override {
        testApp();
        form = std::make_unique<TForm1>(ctx);
        form->CuePlayer = [this](std::string_view cue, bool) { cues.emplace_back(cue); };
        form->ShowMessage = [this](const QString& m, TMessageIcon) { messages.push_back(m); };
        form->AskYesNo = [this](const QString&) { return answerYes; };
        form->RunPasswordDialog = [this](TFormPassword& f) {
            f.Edit1->setText(QString::fromStdString(typedName));
            f.Edit2->setText(QString::fromStdString(typedPassword));
            f.Edit3->setText(QString::fromStdString(typedPassword));
            f.Button1Click();
            return f.result() == QDialog::Accepted;
        };
        ASSERT_TRUE(form->FirstPaint());
        form->LeaveOpeningScreen();
    }
    void TearDown() override { form.reset(); }

    // Plays the local seat as the computer would, through clicks and buttons.
    void localMove() {
        // The decision runs on a copy, so the real record changes only through the clicks and
        // buttons a player would use. Selection slots count from 1; an empty selection means
        // passing with Button8, any other means playing with Button7.
        TGameRecord scratch = form->R;
        decideMove(scratch, kLocalSeat);
        for (int k = 1; k <= scratch.selection.count; ++k) click(scratch.selection.slot[k]);
        if (scratch.selection.count == 0) {
            ASSERT_TRUE(form->Button8->isEnabled());
            form->Button8Click();
        } else {
            ASSERT_TRUE(form->Button7->isEnabled()) << "play button off for a legal group";
            form->Button7Click();
        }
    }

    // A hand slot is clicked through the card control that stands for it.
    void click(int slot) { form->HandClick(kLocalSeat, form->HandLeft[kLocalSeat][slot], false); }

    void chooseGifts(int cards) {
        // givingRuleCards names the cards the rules require for this count; each is found in the
        // hand by its code and clicked before Button7 confirms.
        for (const auto& code : givingRuleCards(form->R, kLocalSeat, cards))
            click(findCard(form->R, kLocalSeat, code));
        ASSERT_TRUE(form->Button7->isEnabled());
        form->Button7Click();
    }

    // Tries one refused click when the position offers one.
    void tryRefusedClick() {
        const TGameRecord& r = form->R;
        // Tried at most once per fixture, and only when a group lies on the table and nothing is
        // selected yet, so the refused click leaves no selection behind.
        if (refusedSeen || r.groupSize == 0 || r.selection.count != 0) return;
        for (int s = 1; s <= r.hand[kLocalSeat].count; ++s) {
            if (acceptsClick(r, kLocalSeat, s)) continue;
            const std::size_t before = cues.size();
            click(s);
            // A refused click plays exactly one cue, "WWrongs", and selects nothing.
            ASSERT_EQ(cues.size(), before + 1);
            EXPECT_EQ(cues.back(), "WWrongs");
            EXPECT_EQ(form->R.selection.count, 0);
            refusedSeen = true;
            return;
        }
    }

    void playWholeGame() {
        // The guard of 20000 steps ends a game that never reaches gameOver; the final ASSERT then
        // fails.
        for (int guard = 0; guard < 20000 && !form->R.gameOver; ++guard) {
            TGameRecord& r = form->R;
            if (r.RoundPhase == 1) {
                ASSERT_TRUE(form->Button7->isEnabled());
                form->Button7Click();
                continue;
            }
            switch (r.turn) {
            case 1:
            case 2:
            case 3:
                // Seats 1 to 3 are the computer's; one timer call moves them on.
                form->Timer1Timer();
                break;
            case kLocalSeat:
                tryRefusedClick();
                localMove();
                break;
            case tsVantorChoosing:
                vantorChose = true;
                // As Vantor the local seat gives two cards and as Vice-Vantor one.
                chooseGifts(2);
                break;
            case tsViceChoosing:
                viceChose = true;
                chooseGifts(1);
                break;
            case tsVantorGives:
            case tsMinisterGives:
            case tsViceGives:
            case tsRoundOver:
                ASSERT_TRUE(form->Button7->isEnabled()) << "state " << int(r.turn);
                form->Button7Click();
                break;
            default:
                FAIL() << "unexpected turn " << int(r.turn);
            }
            // An ASSERT inside a nested helper only leaves that helper, so the loop checks for a
            // fatal failure itself.
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(form->R.gameOver);
        ASSERT_TRUE(form->Button8->isEnabled());
        // Button8 closes the finished game and returns to the menu.
        form->Button8Click();
    }

    std::vector<std::string> memberNames() {
        const TClubRead read = readClubFile(form->Club.path);
        std::vector<std::string> names;
        for (int i = 1; i <= kMemberSlots; ++i)
            names.push_back(cp1251ToUtf8(read.lines[i].substr(0, 20)));
        return names;
    }

    bool hasMember(const std::string& name) {
        // A prefix match, since the 20-byte field may hold more than the name.
        for (const auto& n : memberNames())
            if (n.rfind(name, 0) == 0) return true;
        return false;
    }

    test::TTestContext ctx{test::scratchFolder(
        std::string("form1-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TSettings& Settings = ctx.settings;
    const fs::path home = ctx.home;
    std::unique_ptr<TForm1> form;
    std::vector<std::string> cues;
    std::vector<QString> messages;
    bool answerYes = true;
    bool refusedSeen = false, vantorChose = false, viceChose = false;
    std::string typedName = "Anna", typedPassword = "abc";
};

TEST_F(MainWindow, FirstStartSeedsTheClubFilesAndShowsTheMenu) {
    EXPECT_TRUE(fs::exists(home / "Vantor4.clb"));
    EXPECT_TRUE(fs::exists(home / "Vantor4.net"));
    EXPECT_TRUE(form->MenuShown);
    EXPECT_FALSE(form->OpeningScreen);
    EXPECT_TRUE(form->Button6->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Button7->isVisibleTo(form.get()));
    EXPECT_TRUE(messages.empty());
}

struct GameOptions {
    int duration;
    bool noJokers, quick;
};

class WholeGames : public MainWindow, public ::testing::WithParamInterface<GameOptions> {};

TEST_P(WholeGames, NewPlayerPlaysAGameAndIsStoredInTheClub) {
    Settings.Duration = GetParam().duration;
    Settings.NoJokers = GetParam().noJokers;
    Settings.QuickGame = GetParam().quick;
    // A fixed seed per case, for example 43 for a duration of 3. The three cases with a duration
    // of 3 share that deal and differ only in the options.
    form->SetShuffleSeed(40 + GetParam().duration);
    form->Button6Click();
    ASSERT_TRUE(form->R.gameRunning);
    EXPECT_EQ(form->R.seatName[4], "Anna");
    EXPECT_EQ(form->Button7->text(), "To Begin");
    playWholeGame();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(form->R.RoundNumber, GetParam().duration);
    EXPECT_FALSE(form->R.gameRunning);
    EXPECT_TRUE(form->MenuShown);
    EXPECT_TRUE(hasMember("Anna")) << "the result is stored in the club file";
    EXPECT_EQ(readClubFile(form->Club.path).status, ClubStatus::Ok);
}

INSTANTIATE_TEST_SUITE_P(Options, WholeGames,
                         ::testing::Values(GameOptions{3, false, false},
                                           GameOptions{4, false, false},
                                           GameOptions{5, false, false},
                                           GameOptions{3, true, false},
                                           GameOptions{3, false, true}));

TEST_F(MainWindow, TheLocalSeatChoosesAsVantorAndAsViceVantorAndARefusedClickSoundsWrong) {
    Settings.Duration = 5;
    // New seeds up to 30, each a whole five-round game, until both choosing states and a refused
    // click have all come up.
    for (int seed = 1; seed <= 30 && !(vantorChose && viceChose && refusedSeen); ++seed) {
        form->SetShuffleSeed(seed);
        form->Button6Click();
        playWholeGame();
        ASSERT_FALSE(HasFailure());
    }
    EXPECT_TRUE(vantorChose);
    EXPECT_TRUE(viceChose);
    EXPECT_TRUE(refusedSeen);
}

TEST_F(MainWindow, AMemberLogsInAndLeavingEarlyCostsTheLine) {
    form->SetShuffleSeed(7);
    form->Button6Click();
    playWholeGame();
    ASSERT_TRUE(hasMember("Anna"));
    const auto names = memberNames();
    int slot = 0;
    // Only the first five names are searched, and the found slot is stored counting from 1, as
    // MemberClick takes it.
    for (int i = 0; i < 5; ++i)
        if (names[i].rfind("Anna", 0) == 0) slot = i + 1;
    ASSERT_NE(slot, 0);

    typedPassword = "wrong";
    form->MemberClick(slot);
    EXPECT_FALSE(form->R.gameRunning) << "a wrong password starts no game";

    typedPassword = "abc";
    form->MemberClick(slot);
    ASSERT_TRUE(form->R.gameRunning);
    EXPECT_GT(form->R.GameNumber, 1);
    // Quitting asks first; No keeps the game, Yes ends it early and the member's line is removed
    // from the club file.
    answerYes = false;
    form->QuitClick();
    EXPECT_TRUE(form->R.gameRunning) << "No keeps the game";
    answerYes = true;
    form->QuitClick();
    EXPECT_FALSE(form->R.gameRunning);
    EXPECT_FALSE(hasMember("Anna"));
    EXPECT_NE(std::find(cues.begin(), cues.end(), "WOpenFo"), cues.end());
}

TEST_F(MainWindow, ClosingWritesTheSettings) {
    Settings.Speed = 2;
    form->close();
    EXPECT_TRUE(fs::exists(home / "Vantor4.ini"));
    TSettings read;
    LoadSettings(read, home / "Vantor4.ini", {});
    EXPECT_EQ(read.Speed, 2);
}

TEST_F(MainWindow, ClosingDuringAPauseWaitsUntilTheMoveIsOver) {
    // The first round is played at once; the second round's exchange pauses for real.
    Settings.Duration = 3;
    form->SetShuffleSeed(5);
    form->Button6Click();
    ASSERT_TRUE(form->R.gameRunning);
    // Rounds are played with instant pauses until the second round stands at its first phase.
    while (!HasFailure() && !(form->R.RoundNumber == 2 && form->R.RoundPhase == 1)) {
        TGameRecord& r = form->R;
        if (r.RoundPhase == 1 || r.turn == tsRoundOver) {
            form->Button7Click();
        } else if (r.turn == kLocalSeat) {
            localMove();
        } else {
            form->Timer1Timer();
        }
    }
    ASSERT_FALSE(HasFailure());
    form->show();
    // Real pauses at the highest speed setting. The single-shot close fires 100 ms later, which
    // the flags show lands inside the pause of Button7Click.
    ctx.instant = false;
    Settings.Speed = 6;
    bool inMove = false, closeCameInMove = false, askedInMove = false;
    int asked = 0;
    form->AskYesNo = [&](const QString&) {
        ++asked;
        askedInMove = inMove;
        return true;
    };
    QTimer::singleShot(100, form.get(), [&] {
        closeCameInMove = inMove;
        form->close();
    });
    inMove = true;
    form->Button7Click(); // "To Begin": the Citizen's cards go to the Vantor, with pauses
    inMove = false;
    ASSERT_TRUE(closeCameInMove) << "the close must come while the move pauses";
    // The close neither asked its question nor interrupted the move; it ran once afterwards from
    // the main loop, when the window hid and the settings were written.
    EXPECT_EQ(asked, 0) << "nothing of the close ran in the middle of the move";
    EXPECT_FALSE(askedInMove);
    EXPECT_EQ(form->R.turn, tsVantorGives) << "the move went to its end";
    EXPECT_TRUE(form->isVisible());
    // Then the close runs, once, from the main loop.
    EXPECT_TRUE(test::waitFor([&] { return !form->isVisible(); }));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(fs::exists(home / "Vantor4.ini"));
}

TEST_F(MainWindow, ADamagedClubFileEndsTheProgramWithAMessage) {
    // The window is destroyed before the file is changed, and the byte at offset 3 is overwritten
    // with 'Z'.
    form.reset();
    {
        std::FILE* f = std::fopen((home / "Vantor4.clb").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, 3, SEEK_SET);
        std::fputc('Z', f);
        std::fclose(f);
    }
    TForm1 again(ctx);
    QString shown;
    again.ShowMessage = [&](const QString& m, TMessageIcon) { shown = m; };
    EXPECT_FALSE(again.FirstPaint());
    // The message names the fault and the file: any message at all would also follow a missing
    // file or a failed write.
    const QString club = QString::fromStdString((home / "Vantor4.clb").string());
    EXPECT_EQ(shown, QString("The incorrect file \"%1\"!").arg(club));
}

TEST_F(MainWindow, AnEmptyHomeFolderIsAFirstStartToo) {
    form.reset();
    // An existing but empty home counts as a first start: the club files are seeded and no message
    // shows.
    fs::remove_all(home);
    fs::create_directories(home);
    TForm1 again(ctx);
    QStringList shown;
    again.ShowMessage = [&](const QString& m, TMessageIcon) { shown << m; };
    EXPECT_TRUE(again.FirstPaint());
    EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
    EXPECT_TRUE(fs::exists(home / "Vantor4.clb"));
    EXPECT_TRUE(fs::exists(home / "Vantor4.net"));
}

TEST_F(MainWindow, AHomeWithSettingsButNoClubFileReportsTheMissingFile) {
    form.reset();
    fs::remove(home / "Vantor4.clb");
    fs::remove(home / "Vantor4.net");
    { std::ofstream(home / "Vantor4.ini") << "settings of an earlier run"; }
    TForm1 again(ctx);
    QString shown;
    again.ShowMessage = [&](const QString& m, TMessageIcon) { shown = m; };
    EXPECT_FALSE(again.FirstPaint());
    EXPECT_TRUE(shown.startsWith("Can`t find the file")) << shown.toStdString();
    EXPECT_FALSE(fs::exists(home / "Vantor4.clb"));
}

TEST_F(MainWindow, TheStartClearsTemporariesOfInterruptedRewrites) {
    form.reset();
    // Both files are backdated one hour. Only the one named after a history file is removed at
    // start; the other name with the same temporary suffix is kept.
    const fs::path stale = home / "History" / "Vantor4_I0001.hst.tmp0badf00d";
    const fs::path foreign = home / "History" / "keep.me.tmp0badf00d";
    fs::create_directories(stale.parent_path());
    for (const fs::path& p : {stale, foreign}) {
        std::ofstream(p) << "half";
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    TForm1 again(ctx);
    again.ShowMessage = [](const QString&, TMessageIcon) {};
    EXPECT_TRUE(again.FirstPaint());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(foreign));
}

} // namespace
} // namespace vantor
