// The real sound path: the song, a track and the house station of a real service on loopback go
// through Qt Multimedia into a PulseAudio server of the test's own, whose null sink is recorded
// with parec; each recording must hold the music. The server is private to this test (its own
// socket in a scratch folder), so nothing else on the machine hears it. Without pulseaudio and
// parec installed the test is skipped.
#include "assets/midi_song.h"
#include "media/midi_player.h"
#include "media/music_output.h"
#ifdef VANTOR_SERVICE_PROGRAM
#include "tests/service/service_process.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// One private sound server for the whole program, its null sink recorded piece by piece.
class PulseSoundPath : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!installed("pulseaudio") || !installed("parec")) return;
        folder_ = new fs::path(fs::temp_directory_path() /
                               ("vantor-pulse-" + std::to_string(::getpid())));
        fs::remove_all(*folder_);
        fs::create_directories(*folder_ / "pulse");
        socket_ = new std::string((*folder_ / "native").string());
        // Before Qt looks for a sound server: this process talks only to the test's own.
        ::setenv("PULSE_SERVER", ("unix:" + *socket_).c_str(), 1);
        ::setenv("PULSE_SINK", "vantor_null", 1);
        static int argc = 1;
        static char name[] = "test_media_pulse";
        static char* argv[] = {name, nullptr};
        static QCoreApplication* app = new QCoreApplication(argc, argv);
        (void)app;

        env_ = new QProcessEnvironment(QProcessEnvironment::systemEnvironment());
        env_->insert("HOME", QString::fromStdString(folder_->string()));
        env_->insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_->string()));
        env_->insert("PULSE_RUNTIME_PATH", QString::fromStdString((*folder_ / "pulse").string()));
        server_ = new QProcess;
        server_->setProcessEnvironment(*env_);
        server_->setStandardOutputFile(QString::fromStdString((*folder_ / "server.log").string()));
        server_->setStandardErrorFile(QString::fromStdString((*folder_ / "server.log").string()));
        server_->start("pulseaudio",
                       {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                        "--log-target=stderr", "-L", "module-null-sink sink_name=vantor_null", "-L",
                        QString::fromStdString(
                            "module-native-protocol-unix auth-anonymous=1 socket=" + *socket_)});
        if (!server_->waitForStarted(5000)) return;
        QElapsedTimer clock;
        clock.start();
        while (!fs::exists(*socket_) && clock.elapsed() < 10000) QThread::msleep(20);
    }

    static void TearDownTestSuite() {
        if (!server_) return;
        server_->terminate();
        server_->waitForFinished(5000);
        delete server_;
        server_ = nullptr;
        fs::remove_all(*folder_);
    }

    void SetUp() override {
        if (!installed("pulseaudio") || !installed("parec"))
            GTEST_SKIP() << "pulseaudio and parec are not installed";
        ASSERT_TRUE(server_ && fs::exists(*socket_)) << "the sound server did not start";
    }

    // Records the null sink while `play` runs and gives the loudest sample heard.
    static int heardPeak(const std::string& name, const std::function<void()>& play) {
        const QString recording = QString::fromStdString((*folder_ / (name + ".raw")).string());
        QProcess recorder;
        recorder.setProcessEnvironment(*env_);
        recorder.setStandardOutputFile(recording);
        recorder.start("parec", {"--server", QString::fromStdString("unix:" + *socket_), "-d",
                                 "vantor_null.monitor", "--raw", "--format=s16le", "--rate=44100",
                                 "--channels=2", "--latency-msec=50"});
        if (!recorder.waitForStarted(5000)) return -1;
        pump(500);
        play();
        pump(300);
        recorder.terminate();
        recorder.waitForFinished(5000);

        QFile heard(recording);
        if (!heard.open(QIODevice::ReadOnly)) return -1;
        const QByteArray bytes = heard.readAll();
        if (bytes.size() < 2 * 2 * 44100 / 2) return -1; // less than half a second recorded
        const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData());
        int peak = 0;
        for (qsizetype i = 0; i < bytes.size() / 2; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        return peak;
    }

    // Plays a stream of `address` for a few seconds through the program's own output.
    static void playStream(const std::string& address) {
        const std::unique_ptr<TMusicOutput> output = makeSystemMusicOutput();
        std::unique_ptr<TAudioStream> stream = output->openStream(address);
        ASSERT_TRUE(stream) << address;
        stream->setVolume(1.0f);
        stream->play();
        pump(5000);
        stream->stop();
    }

    static fs::path* folder_;
    static std::string* socket_;
    static QProcessEnvironment* env_;
    static QProcess* server_;
};

fs::path* PulseSoundPath::folder_ = nullptr;
std::string* PulseSoundPath::socket_ = nullptr;
QProcessEnvironment* PulseSoundPath::env_ = nullptr;
QProcess* PulseSoundPath::server_ = nullptr;

TEST_F(PulseSoundPath, TheSongIsHeardOnANullSink) {
    const fs::path font = findSoundFont();
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    const int peak = heardPeak("song", [&] {
        const std::unique_ptr<TMusicOutput> output = makeSystemMusicOutput();
        TMidiSong song(*output, *folder_ / "temp92_25.mid", font);
        ASSERT_EQ(song.Prepare(midiSong()), TMidiPrepare::Ready);
        song.Play();
        EXPECT_FALSE(song.Stopped()) << "the output did not take the song";
        pump(3000);
        EXPECT_FALSE(song.Stopped());
        song.Stop();
        EXPECT_TRUE(song.Stopped());
    });
    EXPECT_GT(peak, 2000) << "the null sink heard silence";
}

#ifdef VANTOR_SERVICE_PROGRAM
// A track of the playlist and the house station, streamed from a real service on loopback.
TEST_F(PulseSoundPath, TheServicesTrackAndStationAreHeard) {
    const fs::path data = *folder_ / "service";
    test::TServiceProcess service(data, "sqlite:" + (data / "service.sqlite").string());
    ASSERT_GT(service.port(), 0) << service.readyLine();
    const std::string root = "http://127.0.0.1:" + std::to_string(service.port());

    std::string track;
    for (const auto& entry : fs::directory_iterator(data / "music"))
        if (entry.path().extension() == ".mp3") track = entry.path().filename().string();
    ASSERT_FALSE(track.empty()) << "the service has no music";

    EXPECT_GT(heardPeak("track", [&] { playStream(root + "/music/" + track); }), 2000)
        << "the track was not heard";
    EXPECT_GT(heardPeak("station", [&] { playStream(root + "/radio/stream/LUMORA1"); }), 2000)
        << "the station was not heard";
    // A track that is not there stays silent and nothing waits for it.
    EXPECT_LT(heardPeak("missing", [&] { playStream(root + "/music/None~None.mp3"); }), 50);
}
#endif

} // namespace
} // namespace vantor
