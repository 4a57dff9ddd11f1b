// The music and the radio against an output that plays nothing and writes down what it was
// asked, and the song itself through FluidSynth; then the system's output as this machine has
// it, which in a test run is usually no sound server at all.
#include "assets/midi_song.h"
#include "media/midi_player.h"
#include "media/mp3_player.h"
#include "media/radio_set.h"
#include "packs/pack_writer.h"
#include "tests/offline_http.h"
#include "tests/qt_wait.h"
#include "tests/quiet_music.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <fluidsynth.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using Log = std::vector<std::string>;

// An empty folder of this test's own under the system's temporary folder.
fs::path scratch(const std::string& name) {
    // The folder name carries the process id and the test's name, so runs side by side never share
    // one. Only old contents are removed, with errors ignored when nothing is there; callers
    // create the folder themselves.
    const fs::path folder =
        fs::temp_directory_path() / ("vantor-" + std::to_string(::getpid()) + "-" + name);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return folder;
}

// One QCoreApplication for the whole program, made on the first call and never deleted. argc and
// argv are static because Qt keeps references to them for the application's life.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test_media_music";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

// Reads `bytes` bytes from `at` as an unsigned big-endian number; for example 00 00 00 06 gives 6.
// b.at throws when the range runs past the end, so a short song fails the test instead of reading
// beyond it.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + i);
    return v;
}

// Parent folders are made first. If the stream cannot open, nothing is written and no error is
// raised.
void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A missing or unreadable file reads as an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---------------------------------------------------------------- the song

TEST(MidiSong, IsAStandardMidiFileOfSixWholeTracks) {
    // The header chunk is checked field by field: its length of 6 at offset 4, the format at 8 and
    // the track count at 10. The first track chunk follows at 14.
    const std::vector<std::uint8_t>& song = midiSong();
    ASSERT_GE(song.size(), 14u);
    EXPECT_EQ(std::string(song.begin(), song.begin() + 4), "MThd");
    EXPECT_EQ(bigEndian(song, 4, 4), 6u);
    EXPECT_EQ(bigEndian(song, 8, 2), 1u); // tracks play together
    const std::uint32_t tracks = bigEndian(song, 10, 2);
    EXPECT_EQ(tracks, 6u);
    // Each chunk is 8 bytes of tag and length, then `length` bytes. The checks before reading keep
    // every slice inside the song.
    std::size_t at = 14;
    for (std::uint32_t t = 0; t < tracks; ++t) {
        ASSERT_LE(at + 8, song.size());
        EXPECT_EQ(std::string(song.begin() + at, song.begin() + at + 4), "MTrk");
        const std::uint32_t length = bigEndian(song, at + 4, 4);
        ASSERT_LE(at + 8 + length, song.size());
        // Every track ends with the end-of-track event.
        EXPECT_EQ(bigEndian(song, at + 8 + length - 3, 3), 0xFF2F00u);
        at += 8 + length;
    }
    // The walk must land exactly on the end, so no bytes follow the last track.
    EXPECT_EQ(at, song.size());
    // The lookup by name gives the very same vector, and only the exact name matches.
    EXPECT_EQ(builtinRawData("midisong"), &song);
    EXPECT_EQ(builtinRawData("MidiSongs"), nullptr);
}

TEST(MidiSong, FluidSynthRendersMinutesOfSoundFromIt) {
    const fs::path font = findSoundFont();
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    const fs::path folder = scratch("song");
    fs::create_directories(folder);
    const fs::path file = folder / "temp92_25.mid";
    writeFile(file, std::string(midiSong().begin(), midiSong().end()));
    ASSERT_TRUE(fluid_is_midifile(file.c_str()));
    TMidiRenderer renderer;
    ASSERT_TRUE(renderer.open(file, font));
    // One block holds 4096 stereo frames interleaved, so it needs twice as many samples.
    std::vector<std::int16_t> block(2 * 4096);
    std::size_t frames = 0;
    int peak = 0;
    double energy = 0;
    // Bounded: the song is about two minutes, so ten minutes of frames means it never ended.
    while (frames < 10u * 60 * kMusicSampleRate) {
        // render gives the number of frames it made; 0 means the song has ended.
        const std::size_t made = renderer.render(block.data(), 4096);
        if (made == 0) break;
        for (std::size_t i = 0; i < 2 * made; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(block[i])));
            energy += static_cast<double>(block[i]) * block[i];
        }
        frames += made;
    }
    const double seconds = static_cast<double>(frames) / kMusicSampleRate;
    EXPECT_GT(seconds, 60.0);
    EXPECT_LT(seconds, 180.0);
    EXPECT_GT(peak, 3000) << "the song is silent";
    // This is the RMS over every sample, left and right, frames × 2 in all. It must exceed 300, so
    // a few loud clicks alone do not pass.
    EXPECT_GT(std::sqrt(energy / (2.0 * static_cast<double>(frames))), 300.0);
    EXPECT_TRUE(renderer.ended());
    // Once ended, further renders keep giving nothing until rewind.
    EXPECT_EQ(renderer.render(block.data(), 4096), 0u);
    // Back to the beginning, it sounds again.
    ASSERT_TRUE(renderer.rewind());
    // After rewind a whole block is filled again.
    EXPECT_EQ(renderer.render(block.data(), 4096), 4096u);
    fs::remove_all(folder);
}

// Each test gets its own folder named after it. The skip comes after the folder is made, and
// TearDown still runs after a skip in SetUp, so the folder is always removed.
class Song : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scratch(
            "midi-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
        file = folder / "temp92_25.mid";
        if (findSoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder, file;
    test::TQuietMusic music;
};

TEST_F(Song, WritesItsFilePlaysStopsAndStartsAgainAfterTheEnd) {
    TMidiSong song(music, file);
    ASSERT_EQ(song.Prepare(midiSong()), TMidiPrepare::Ready);
    EXPECT_EQ(readFile(file), std::string(midiSong().begin(), midiSong().end()));
    EXPECT_TRUE(song.Stopped());
    song.Play();
    // The log below holds one "pcm start" for the two calls, which shows the second Play is
    // ignored.
    song.Play(); // already playing: nothing new
    EXPECT_FALSE(song.Stopped());
    song.Stop();
    EXPECT_TRUE(song.Stopped());
    song.Play();
    EXPECT_EQ(music.log, (Log{"pcm start", "pcm stop", "pcm start"}));
    // The output pulls the song to its end; the next Play starts it from the beginning.
    std::vector<std::int16_t> block(2 * 65536);
    // This drains the song the way an output would, in blocks of 65536 frames. It stops when
    // render gives 0 and is capped at 1000 blocks so a song that never ends cannot loop forever.
    for (int i = 0; i < 1000 && music.pcm->render(block.data(), 65536) > 0; ++i) {
    }
    music.endSong();
    EXPECT_TRUE(song.Stopped());
    song.Play();
    // Play after the end gives the output a fresh source, and a full 1024 frames shows it plays
    // from the beginning.
    ASSERT_NE(music.pcm, nullptr);
    EXPECT_EQ(music.pcm->render(block.data(), 1024), 1024u);
    song.Close();
    EXPECT_TRUE(song.Stopped());
    // After Close, Play no longer reaches the output.
    song.Play(); // closed: nothing
    EXPECT_TRUE(song.Stopped());
}

// Whatever the file held before (the same bytes, a damaged header or nothing), Prepare ends Ready
// with the file holding exactly the song.
TEST_F(Song, AFileLeftBehindIsUsedAndRewrittenWhenItDiffers) {
    struct Case {
        const char* what;
        std::string before;
    };
    const std::string ours(midiSong().begin(), midiSong().end());
    for (const Case& c :
         {Case{"the same song", ours}, Case{"another file", "MThd damaged"}, Case{"empty", ""}}) {
        writeFile(file, c.before);
        // A new song each round shares the fixture's `music`, so its log grows across the cases;
        // the log is not checked here.
        TMidiSong song(music, file);
        EXPECT_EQ(song.Prepare(midiSong()), TMidiPrepare::Ready) << c.what;
        EXPECT_EQ(readFile(file), ours) << c.what;
        song.Play();
        EXPECT_FALSE(song.Stopped()) << c.what;
        song.Close();
    }
}

TEST_F(Song, AnUnwritableFileIsReportedAndStaysSilent) {
    // A folder at the file's path makes writing fail. Prepare reports CantCreate, and nothing is
    // ever sent to the output.
    fs::create_directories(file); // a folder where the file should go
    TMidiSong song(music, file);
    EXPECT_EQ(song.Prepare(midiSong()), TMidiPrepare::CantCreate);
    song.Play();
    EXPECT_TRUE(song.Stopped());
    EXPECT_TRUE(music.log.empty());
}

TEST(SongWithoutFont, StaysSilent) {
    const fs::path folder = scratch("nofont");
    fs::create_directories(folder);
    test::TQuietMusic music;
    // A font path that does not exist gives NoSynth even though the song file can be written.
    TMidiSong song(music, folder / "temp92_25.mid", folder / "missing.sf2");
    EXPECT_EQ(song.Prepare(midiSong()), TMidiPrepare::NoSynth);
    song.Play();
    EXPECT_TRUE(music.log.empty());
    fs::remove_all(folder);
}

// ---------------------------------------------------------------- the MP3 player

std::string playlistOf(int lines) {
    std::string page;
    for (int i = 1; i <= lines; ++i)
        page += "A" + std::to_string(i) + "~B" + std::to_string(i) + ".mp3\n";
    return page;
}

class Player : public ::testing::Test {
protected:
    // The reply is set before Load, which asks the same host for /music/_playlist.html, as the
    // first test checks.
    void load(int lines) {
        http.reply = {online::THttpFailure::None, 200, playlistOf(lines)};
        player.Load(http, "http://127.0.0.1:25680/zov/account");
    }
    // This is the stream address the player is expected to open for playlist line `line`.
    std::string track(int line) const {
        return "http://127.0.0.1:25680/music/A" + std::to_string(line) + "~B" +
               std::to_string(line) + ".mp3";
    }
    test::TQuietMusic music;
    test::TOfflineHttp http;
    std::uint64_t nextRandom = 0;
    // The player draws its random numbers from `nextRandom`, so a test picks the line. With six
    // lines, 3 % 6 + 1 = 4 and 4 % 6 + 1 = 5, as the Next test expects.
    TMp3Player player{music, [this] { return nextRandom; }};
};

// Four lines are too few, and a failed request leaves no playlist. Either way the player stays
// unavailable, and its controls do nothing.
TEST_F(Player, FourLinesOrNoPageLeaveItUnavailable) {
    load(4);
    EXPECT_FALSE(player.Available());
    http.reply = {online::THttpFailure::Network, 0, {}};
    player.Load(http, "http://127.0.0.1:25680/zov/account");
    EXPECT_FALSE(player.Available());
    player.PlayPause();
    player.Next();
    EXPECT_TRUE(music.log.empty());
    // Both Loads asked the server, the failed one included.
    ASSERT_EQ(http.asked.size(), 2u);
    EXPECT_EQ(http.asked[0].url, "http://127.0.0.1:25680/music/_playlist.html");
}

TEST_F(Player, PlayPausePlayContinuesTheSameTrack) {
    nextRandom = 7; // line 7 % 6 + 1 = 2
    load(6);
    ASSERT_TRUE(player.Available());
    EXPECT_EQ(player.CurrentLine(), 2);
    EXPECT_EQ(player.Current().first, "A2");
    EXPECT_FALSE(player.Playing());
    // Play, pause, play: the log has one "open", so a pause is logged as "stop" and resuming does
    // not reopen the track.
    player.PlayPause();
    player.PlayPause();
    player.PlayPause();
    EXPECT_TRUE(player.Playing());
    const std::string t = track(2);
    EXPECT_EQ(music.log,
              (Log{"open " + t, "volume " + t + " 0.50", "play " + t, "stop " + t, "play " + t}));
}

TEST_F(Player, NextAndTheEndOfATrackChooseAnotherAndPlayIt) {
    load(6);
    // The resulting 55 reappears as "0.55" when the next track opens.
    player.VolumeClick(50);
    EXPECT_EQ(player.Volume(), 55);
    EXPECT_FALSE(player.Tick()); // not playing: the timer waits
    nextRandom = 3;
    player.Next();
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(player.CurrentLine(), 4);
    EXPECT_FALSE(player.Tick()); // the track goes on
    music.trackEnded = true;
    nextRandom = 4;
    // Tick returns true only when the track has ended and another has been started.
    EXPECT_TRUE(player.Tick());
    EXPECT_EQ(player.CurrentLine(), 5);
    // Only the last three entries are checked; earlier ones belong to the previous track.
    const Log tail(music.log.end() - 3, music.log.end());
    EXPECT_EQ(tail, (Log{"open " + track(5), "volume " + track(5) + " 0.55", "play " + track(5)}));
}

// ---------------------------------------------------------------- the radio

class Radio : public ::testing::Test {
protected:
    void SetUp() override {
        root =
            scratch("radio-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The home folder sits inside `root`. installedPacks starts empty; a later test fills it.
        places = {root / "vantor4", root, "http://127.0.0.1:25680/zov/account", {}};
        fs::create_directories(places.home);
    }
    void TearDown() override { fs::remove_all(root); }
    void writePack() {
        TPackWriter writer;
        // This makes a minimal pack holding one resource under the name the radio looks for.
        writer.addRcData("RRADIO_RAMKA", {0x89, 'P', 'N', 'G'});
        ASSERT_TRUE(writer.write(root / kRadioPack));
    }
    fs::path root;
    TRadioPlaces places;
    test::TQuietMusic music;
    test::TOfflineHttp http;
    // This is one station as a '#'-separated line ended by CRLF. Its stream is on port 1, where
    // nothing listens.
    const std::string list = "RUS#ZOVRAD1#Zov Radio#Russian Federation#http://127.0.0.1:1/z#\r\n";
};

TEST_F(Radio, AvailableOnlyWithThePackAndAStationList) {
    struct Case {
        const char* what;
        bool pack, diskList, fromServer, serverAnswers, available;
    };
    // In the last case a list is on disk, yet a silent service still leaves the radio unavailable.
    // The disk list is not used when the list is to come from the service.
    const Case cases[] = {
        {"pack and disk list", true, true, false, false, true},
        {"disk list, no pack", false, true, false, false, false},
        {"pack, no disk list", true, false, false, false, false},
        {"pack and the service's list", true, false, true, true, true},
        {"pack, the service silent", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty root, so files from the case before cannot count.
        fs::remove_all(root);
        fs::create_directories(places.home);
        if (c.pack) writePack();
        if (c.diskList) writeFile(root / kStationListFile, list);
        http.reply = c.serverAnswers ? online::THttpReply{online::THttpFailure::None, 200, list}
                                     : online::THttpReply{online::THttpFailure::Network, 0, {}};
        TRadioSet radio(music);
        radio.Prepare(places, c.fromServer, &http);
        EXPECT_EQ(radio.Available(), c.available) << c.what;
        if (c.available) {
            EXPECT_EQ(radio.StationList(), list) << c.what;
        }
        if (c.fromServer) {
            ASSERT_FALSE(http.asked.empty());
            // The service's list is asked for under /radio/ on the account's host.
            EXPECT_EQ(http.asked.back().url, "http://127.0.0.1:25680/radio/ZovRadio.ser");
        }
        if (c.fromServer && c.serverAnswers) {
            // A list received from the service is saved to its own file.
            EXPECT_EQ(readFile(root / kServerStationListFile), list);
        }
    }
}

TEST_F(Radio, ThePackInstalledWithTheProgramCounts) {
    writeFile(root / kStationListFile, list);
    const fs::path installed = root / "usr/share/vantor-lumora/packs";
    fs::create_directories(installed);
    TPackWriter writer;
    writer.addRcData("RRADIO_RAMKA", {0x89, 'P', 'N', 'G'});
    // The pack exists only in the install folder, not in `root`.
    ASSERT_TRUE(writer.write(installed / kRadioPack));
    TRadioSet without(music);
    without.Prepare(places, false, &http);
    EXPECT_FALSE(without.Available());
    // A folder without the pack may come first; the later folder is still searched.
    places.installedPacks = {root / "elsewhere", installed};
    TRadioSet with(music);
    with.Prepare(places, false, &http);
    EXPECT_TRUE(with.Available());
}

TEST_F(Radio, SettingsAreReadSwitchingStreamsAndTheyAreSavedBack) {
    writePack();
    writeFile(root / kStationListFile, list);
    // These are seven CRLF lines. The log shows the radio opening at volume 0.30, and State.on
    // reads true.
    writeFile(root / kRadioSettingsFile,
              "Zov Radio\r\nhttp://127.0.0.1:1/z\r\nRussian Federation\r\nRRADIO_LOGO_ZOV\r\n1\r\n"
              "30\r\n0\r\n");
    TRadioSet radio(music);
    radio.Prepare(places, false, &http);
    ASSERT_TRUE(radio.Available());
    EXPECT_TRUE(radio.State.on);
    // Prepare alone plays nothing, even with the radio on.
    EXPECT_TRUE(music.log.empty()); // nothing plays before the opening screen is left
    radio.SwitchOn();
    // The steps go 30, 20, 10, 0, 0. The volume stops at zero, yet each press still sends a volume
    // to the stream.
    for (int i = 0; i < 4; ++i) radio.VolumeDown();
    radio.SwitchOff();
    const std::string a = "http://127.0.0.1:1/z";
    EXPECT_EQ(music.log, (Log{"open " + a, "volume " + a + " 0.30", "play " + a,
                              "volume " + a + " 0.20", "volume " + a + " 0.10",
                              "volume " + a + " 0.00", "volume " + a + " 0.00", "stop " + a}));
    EXPECT_EQ(radio.State.volume, 0);
    // Saving and reading back gives the same state, including "off" after SwitchOff.
    radio.SaveSettings();
    TRadioSettings read;
    readRadioSettings(readFile(root / kRadioSettingsFile), read);
    EXPECT_EQ(read, radio.State);
    EXPECT_FALSE(read.on);
}

TEST_F(Radio, WithoutTheRadioThePlayersSettingsFileIsLeftAlone) {
    writeFile(root / kRadioSettingsFile, "My station\r\n");
    TRadioSet radio(music);
    radio.Prepare(places, false, &http);
    EXPECT_FALSE(radio.Available());
    EXPECT_FALSE(radio.State.on);
    // With no radio, SaveSettings leaves the existing file untouched.
    radio.SaveSettings();
    EXPECT_EQ(readFile(root / kRadioSettingsFile), "My station\r\n");
}

// ---------------------------------------------------------------- this machine's output

TEST(SystemMusicOutput, WithoutASoundServerEverythingIsSilentAndNothingHangs) {
    // The Qt application must exist before the system output is made.
    app();
    const fs::path font = findSoundFont();
    const fs::path folder = scratch("system-music");
    fs::create_directories(folder);
    QElapsedTimer clock;
    clock.start();
    {
        // The output lives in this block, so its creation and destruction both fall inside the
        // 20-second bound checked below.
        const std::unique_ptr<TMusicOutput> output = makeSystemMusicOutput();
        // `font` may be empty here; Prepare's result is not checked, because on this machine any
        // outcome is allowed.
        TMidiSong song(*output, folder / "temp92_25.mid", font);
        song.Prepare(midiSong());
        song.Play();
        // A stopped song is required only when Qt reports no default output device.
        if (QMediaDevices::defaultAudioOutput().isNull()) {
            EXPECT_TRUE(song.Stopped());
        }
        test::waitFor([] { return false; }, 300);
        song.Stop();
        EXPECT_TRUE(song.Stopped());
        // A scheme other than http and text that is not an address both give no stream. The port-1
        // address below does give a stream object.
        EXPECT_EQ(output->openStream("ftp://127.0.0.1/x.mp3"), nullptr);
        EXPECT_EQ(output->openStream("not an address"), nullptr);
        // Nobody listens on port 1: the stream fails and stays silent.
        const std::unique_ptr<TAudioStream> stream =
            output->openStream("http://127.0.0.1:1/radio/stream/LUMORA1");
        ASSERT_NE(stream, nullptr);
        stream->setVolume(0.3f);
        stream->play();
        test::waitFor([] { return false; }, 500);
        EXPECT_NE(stream->position(), stream->length()); // a failed stream never "ends"
        stream->stop();
        song.Close();
    }
    // This bounds the whole block, so a hang in making, playing or closing any output fails the
    // test.
    EXPECT_LT(clock.elapsed(), 20000);
    fs::remove_all(folder);
}

} // namespace
} // namespace vantor
