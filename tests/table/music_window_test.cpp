// The main window's music and radio, driven on the real window with an output that plays
// nothing and writes down what it was asked: when the song starts and stops, what the radio set
// and the MP3 player's buttons do, and what is left on disk when the program closes.
#include "app.h"
#include "media/midi_player.h"
#include "media/radio.h"
#include "packs/pack_writer.h"
#include "records/ui/form_password.h"
#include "settings/settings.h"
#include "settings/ui/form_options.h"
#include "table/form1.h"
#include "tests/table/sign_up.h"
#include "tests/test_context.h"
#include "ui/picture_control.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <fstream>
#include <gtest/gtest.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using Log = std::vector<std::string>;

constexpr const char* kStation = "http://127.0.0.1:25680/radio/stream/LUMORA1";

class MusicWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testApp();
        songPlays = !findSoundFont().empty();
    }
    void TearDown() override { form.reset(); }

    void start() {
        form = std::make_unique<TForm1>(ctx);
        form->CuePlayer = [](std::string_view, bool) {};
        form->ShowMessage = [this](const QString& m, TMessageIcon) { messages << m; };
        form->AskYesNo = [](const QString&) { return true; };
        form->RunPasswordDialog = test::signUpAs("Anna");
        ASSERT_TRUE(form->FirstPaint());
        form->FetchMusicLists(); // as the program does once the opening screen is up
    }
    // Closes the window (the settings are written) and starts the program again with the
    // settings `change` makes.
    void restart(const std::function<void(TSettings&)>& change) {
        form->close();
        form.reset();
        TSettings s;
        LoadSettings(s, settingsFile(ctx));
        change(s);
        std::ofstream(settingsFile(ctx), std::ios::binary) << SettingsFileBytes(s);
        ctx.musicLog->log.clear();
        start();
    }
    void installRadio(const std::string& settings) {
        TPackWriter pack;
        pack.addRcData("RRADIO_RAMKA", {0x89, 'P', 'N', 'G'});
        ASSERT_TRUE(pack.write(ctx.shared / kRadioPack));
        std::ofstream(ctx.shared / kRadioSettingsFile, std::ios::binary) << settings;
    }
    void playlist(int lines) {
        std::string page;
        for (int i = 1; i <= lines; ++i) page += "A~B_" + std::to_string(i) + ".mp3\n";
        ctx.offlineHttp->reply = {online::THttpFailure::None, 200, page};
    }
    void clickPlayer(int which, int x) {
        TPictureControl* button = form->ImPlayer[which];
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(x, 30), button->mapToGlobal(QPointF(x, 30)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(button, &e);
        }
    }
    Log& log() { return ctx.musicLog->log; }

    test::TTestContext ctx{test::scratchFolder("music-window")};
    std::unique_ptr<TForm1> form;
    QStringList messages;
    bool songPlays = false;
};

TEST_F(MusicWindow, TheSongPlaysInTheMenuStopsForTheGameAndIsDeletedAtTheEnd) {
    if (!songPlays) GTEST_SKIP() << "no General MIDI sound font installed";
    start();
    EXPECT_EQ(log(), Log{"pcm start"});
    EXPECT_TRUE(fs::exists(ctx.temporaryMidi));
    form->LeaveOpeningScreen();
    EXPECT_EQ(log(), Log{"pcm start"}) << "leaving the opening screen keeps the song";
    form->Button6Click(); // a new player: the first round is dealt
    ASSERT_TRUE(form->R.gameRunning);
    EXPECT_EQ(log(), (Log{"pcm start", "pcm stop"}));
    // The once-a-second timer leaves the table quiet.
    form->Timer2Timer();
    EXPECT_EQ(log().size(), 2u);
    form->QuitClick(); // back to the menu
    EXPECT_EQ(log(), (Log{"pcm start", "pcm stop", "pcm start"}));
    // The song ends in the menu: the timer starts it again.
    ctx.musicLog->endSong();
    form->Timer2Timer();
    EXPECT_EQ(log().back(), "pcm start");
    EXPECT_EQ(log().size(), 4u);
    form->close();
    EXPECT_EQ(log().back(), "pcm stop");
    EXPECT_FALSE(fs::exists(ctx.temporaryMidi));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MusicWindow, MusicOffAtStartIsSilentUntilTheOptionsTurnItOn) {
    if (!songPlays) GTEST_SKIP() << "no General MIDI sound font installed";
    start();
    restart([](TSettings& s) { s.MusicOn = false; });
    form->LeaveOpeningScreen();
    form->Timer2Timer();
    EXPECT_TRUE(log().empty());
    ctx.onModal = [](QDialog& d) {
        auto* options = dynamic_cast<TFormOptions*>(&d);
        if (options) {
            options->CheckBox2->click(); // on
            options->CheckBox2->click(); // off
            options->CheckBox2->click(); // on
        }
        return int(QDialog::Accepted);
    };
    form->Button10Click();
    EXPECT_TRUE(form->Settings.MusicOn);
    EXPECT_EQ(log(), (Log{"pcm start", "pcm stop", "pcm start"}));
}

TEST_F(MusicWindow, ARadioOnAtExitPlaysAgainWhenTheOpeningScreenIsLeftAndTheSongStaysOff) {
    start();
    installRadio("Zov Radio\r\n" + std::string(kStation) +
                 "\r\nRussian Federation\r\nRRADIO_LOGO_ZOV\r\n1\r\n40\r\n0\r\n");
    restart([](TSettings& s) { s.RadioListFromServerFirst = false; });
    ASSERT_TRUE(form->Radio.Available());
    EXPECT_TRUE(form->Radio.State.on);
    const std::string st(kStation);
    EXPECT_EQ(std::count(log().begin(), log().end(), "open " + st), 0)
        << "nothing plays on the opening screen";
    form->LeaveOpeningScreen();
    EXPECT_FALSE(form->Settings.MusicOn);
    EXPECT_TRUE(form->MidiSong().Stopped());
    const Log tail(log().end() - 3, log().end());
    EXPECT_EQ(tail, (Log{"open " + st, "volume " + st + " 0.40", "play " + st}));
    // The radio set switches it off, and the settings remember that.
    form->ImRadioClick(false);
    EXPECT_EQ(log().back(), "stop " + st);
    form->close();
    TRadioSettings saved;
    std::ifstream in(ctx.shared / kRadioSettingsFile, std::ios::binary);
    readRadioSettings(std::string(std::istreambuf_iterator<char>(in), {}), saved);
    EXPECT_FALSE(saved.on);
    EXPECT_EQ(saved.volume, 40);
}

TEST_F(MusicWindow, AStationListFromTheServiceThatArrivesAfterTheMenuIsUpSwitchesTheRadioOn) {
    start();
    installRadio("Zov Radio\r\n" + std::string(kStation) +
                 "\r\nRussian Federation\r\nRRADIO_LOGO_ZOV\r\n1\r\n40\r\n0\r\n");
    ctx.offlineHttp->reply = {online::THttpFailure::Network, 0, {}};
    restart([](TSettings& s) { s.RadioListFromServerFirst = true; });
    EXPECT_FALSE(form->Radio.Available()) << "the service's list did not come";
    form->LeaveOpeningScreen();
    const std::string st(kStation);
    EXPECT_EQ(std::count(log().begin(), log().end(), "open " + st), 0);
    // The service answers later: the set comes on in the menu as leaving the opening screen
    // would have switched it on.
    ctx.offlineHttp->reply = {online::THttpFailure::None, 200,
                              shippedStationList("http://127.0.0.1:25680")};
    form->FetchMusicLists();
    ASSERT_TRUE(form->Radio.Available());
    EXPECT_FALSE(form->Settings.MusicOn);
    const Log tail(log().end() - 3, log().end());
    EXPECT_EQ(tail, (Log{"open " + st, "volume " + st + " 0.40", "play " + st}));
}

TEST_F(MusicWindow, WithoutThePackTheRadioSetSaysWhatIsMissing) {
    start();
    form->LeaveOpeningScreen();
    EXPECT_FALSE(form->Radio.Available());
    form->ImRadioClick(false);
    form->MRadioClick();
    EXPECT_EQ(ctx.notices, (QStringList{"Can`t find ZovRadio.rad + ZovRadio02.dll",
                                        "Can`t find ZovRadio.rad + ZovRadio02.dll"}));
    EXPECT_EQ(ctx.modalRuns, 0);
}

TEST_F(MusicWindow, PlayerButtonsNeedFivePlaylistLinesAndALargeWindow) {
    struct Case {
        int lines, windowSize;
        bool shown;
    };
    start();
    for (const Case c : {Case{4, 4, false}, Case{5, 1, false}, Case{5, 4, true}}) {
        playlist(c.lines);
        restart([&](TSettings& s) { s.WindowSize = c.windowSize; });
        EXPECT_FALSE(form->ImPlayer[1]->isVisibleTo(form.get())) << "not on the opening screen";
        form->LeaveOpeningScreen();
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(form->ImPlayer[i]->isVisibleTo(form.get()), c.shown)
                << c.lines << " lines, window size " << c.windowSize;
    }
    // The volume button: its central third changes nothing, its right third adds 5.
    clickPlayer(3, 30);
    EXPECT_EQ(form->Mp3.Volume(), 50);
    clickPlayer(3, 50);
    EXPECT_EQ(form->Mp3.Volume(), 55);
    clickPlayer(1, 30);
    EXPECT_TRUE(form->Mp3.Playing());
    EXPECT_EQ(log().back().rfind("play http://127.0.0.1:25680/music/A~B_", 0), 0u) << log().back();
}

} // namespace
} // namespace vantor
