// The real sound path: the song goes through Qt Multimedia into a PulseAudio server of the
// test's own, whose null sink is recorded with parec; the recording must hold the music. The
// server is private to this test (its own socket in a scratch folder), so nothing else on the
// machine hears it. Without pulseaudio and parec installed the test is skipped.
#include "assets/midi_song.h"
#include "media/midi_player.h"
#include "media/music_output.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vantor {
namespace {
namespace fs = std::filesystem;

bool installed(const char* program) {
    for (const char* folder : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
        if (::access((std::string(folder) + program).c_str(), X_OK) == 0) return true;
    return false;
}

void pump(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

TEST(PulseSoundPath, TheSongIsHeardOnANullSink) {
    if (!installed("pulseaudio") || !installed("parec"))
        GTEST_SKIP() << "pulseaudio and parec are not installed";
    const fs::path font = findSoundFont();
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    const fs::path folder =
        fs::temp_directory_path() / ("vantor-pulse-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "pulse");
    const std::string socket = (folder / "native").string();
    // Before Qt looks for a sound server: this process talks only to the test's own.
    ::setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    ::setenv("PULSE_SINK", "vantor_null", 1);
    static int argc = 1;
    static char name[] = "test_media_pulse";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(folder.string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.string()));
    env.insert("PULSE_RUNTIME_PATH", QString::fromStdString((folder / "pulse").string()));
    QProcess server;
    server.setProcessEnvironment(env);
    server.setStandardOutputFile(QString::fromStdString((folder / "server.log").string()));
    server.setStandardErrorFile(QString::fromStdString((folder / "server.log").string()));
    server.start(
        "pulseaudio",
        {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=stderr",
         "-L", "module-null-sink sink_name=vantor_null", "-L",
         QString::fromStdString("module-native-protocol-unix auth-anonymous=1 socket=" + socket)});
    ASSERT_TRUE(server.waitForStarted(5000));
    QElapsedTimer clock;
    clock.start();
    while (!fs::exists(socket) && clock.elapsed() < 10000) QThread::msleep(20);
    ASSERT_TRUE(fs::exists(socket)) << "the sound server did not start";

    const QString recording = QString::fromStdString((folder / "heard.raw").string());
    QProcess recorder;
    recorder.setProcessEnvironment(env);
    recorder.setStandardOutputFile(recording);
    recorder.start("parec", {"--server", QString::fromStdString("unix:" + socket), "-d",
                             "vantor_null.monitor", "--raw", "--format=s16le", "--rate=44100",
                             "--channels=2", "--latency-msec=50"});
    ASSERT_TRUE(recorder.waitForStarted(5000));
    pump(500);

    {
        const std::unique_ptr<TMusicOutput> output = makeSystemMusicOutput();
        TMidiSong song(*output, folder / "temp92_25.mid", font);
        ASSERT_EQ(song.Prepare(midiSong()), TMidiPrepare::Ready);
        song.Play();
        EXPECT_FALSE(song.Stopped()) << "the output did not take the song";
        pump(3000);
        EXPECT_FALSE(song.Stopped());
        song.Stop();
        EXPECT_TRUE(song.Stopped());
        pump(300);
    }
    recorder.terminate();
    recorder.waitForFinished(5000);
    server.terminate();
    server.waitForFinished(5000);

    QFile heard(recording);
    ASSERT_TRUE(heard.open(QIODevice::ReadOnly));
    const QByteArray bytes = heard.readAll();
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
    const qsizetype count = bytes.size() / 2;
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_GT(count, 44100) << "less than half a second was recorded";
    EXPECT_GT(peak, 2000) << "the null sink heard silence";
    fs::remove_all(folder);
}

} // namespace
} // namespace vantor
