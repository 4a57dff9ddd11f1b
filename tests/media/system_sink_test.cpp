// The system's audio output on this machine, whatever it has: a test run usually has no sound
// server, so every cue is silent; waiting must still last the cue's length (no longer than a
// bounded grace), asynchronous cues must return at once, and timers that fire meanwhile see
// the guard raised.
#include "assets/sounds.h"
#include "media/cues.h"
#include "media_test_util.h"
#include "settings/settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace vantor {
namespace {
using namespace vantor::testing;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "test_media";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

// Only a bound against hanging: how long a cue takes is the machine's business.
constexpr qint64 kHangMs = 20000;

std::uint32_t cueLength(const char* name) {
    return decodeWave(*builtinSound(name))->milliseconds();
}

TEST(SystemSink, WaitingCueLastsItsLengthAndTimersSeeTheGuard) {
    app();
    TSettings Settings;
    Settings.SoundOn = true;
    const std::unique_ptr<TSoundSink> system = makeSystemSoundSink();
    TCuePlayer cues(*system, Settings, false);
    int ticks = 0, guarded = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        guarded += cues.IsCueWaiting() ? 1 : 0;
    });
    tick.start(20);
    for (const char* name : {"WDiPass", "WHodsDo"}) {
        QElapsedTimer clock;
        clock.start();
        cues.PlayCue(name, true);
        const qint64 took = clock.elapsed();
        EXPECT_GE(took, cueLength(name) - 2) << name;
        EXPECT_LT(took, cueLength(name) + kHangMs) << name << " does not hang";
    }
    EXPECT_FALSE(cues.IsCueWaiting());
    EXPECT_GT(ticks, 0) << "timers (and painting) go on during a wait";
    EXPECT_EQ(ticks, guarded) << "every tick during the waits saw the guard";

    // A cue that does not wait returns without running the event loop: a timer that is due
    // whenever the loop runs never fires between.
    int due = 0;
    QTimer always;
    QObject::connect(&always, &QTimer::timeout, [&] { ++due; });
    always.start(0);
    QElapsedTimer clock;
    clock.start();
    cues.PlayCue("WFiBest", false);
    cues.PlayCue("WTasoKo", false);
    EXPECT_EQ(due, 0) << "asynchronous cues return at once";
    EXPECT_LT(clock.elapsed(), kHangMs);
}

TEST(SystemSink, InstantRunsDoNotWait) {
    app();
    TSettings settings;
    settings.SoundOn = true;
    const std::unique_ptr<TSoundSink> system = makeSystemSoundSink();
    TCuePlayer cues(*system, settings, true);
    int due = 0;
    QTimer always;
    QObject::connect(&always, &QTimer::timeout, [&] { ++due; });
    always.start(0);
    QElapsedTimer clock;
    clock.start();
    cues.PlayCue("WFiBest", true);
    EXPECT_EQ(due, 0) << "no wait: the event loop never ran";
    EXPECT_FALSE(cues.IsCueWaiting());
    EXPECT_LT(clock.elapsed(), kHangMs);
}

} // namespace
} // namespace vantor
