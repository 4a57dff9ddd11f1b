// Recording a round: what one tick of the capture timer costs on the main window's thread when
// the table has not changed (a picture and a comparison) and when it has (a frame reduced to
// its palette and written).
#include "records/ui/form_password.h"
#include "table/form1.h"
#include "table/gif_recording.h"
#include "tests/test_context.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {
using namespace vantor;
namespace fs = std::filesystem;

QApplication& gifApp() {
    static int argc = 1;
    static char name[] = "vantor-bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Two pictures of the main window at the table, a few moves apart.
std::pair<QImage, QImage> tablePictures() {
    gifApp();
    const fs::path home = "/tmp/vantor-bench-gif-" + std::to_string(::getpid());
    test::TTestContext context(home);
    TForm1 form(context);
    form.CuePlayer = [](std::string_view, bool) {};
    form.RunPasswordDialog = [](TFormPassword& f) {
        f.Edit1->setText("Bench");
        f.Button1Click();
        return true;
    };
    form.FirstPaint();
    form.LeaveOpeningScreen();
    form.SetShuffleSeed(3);
    form.Button6Click();
    const QImage dealt = form.grab().toImage();
    form.Button7Click(); // "To Begin"
    form.Timer1Timer();
    return {dealt, form.grab().toImage()};
}

// A tick of the capture timer at a table where nothing moved: a picture of the window and a
// comparison with the last frame.
void BM_GifUnchangedTick(benchmark::State& state) {
    gifApp();
    const fs::path home = "/tmp/vantor-bench-gif-tick-" + std::to_string(::getpid());
    test::TTestContext context(home);
    context.settings.SaveGamesAsGif = true;
    TForm1 form(context);
    form.CuePlayer = [](std::string_view, bool) {};
    form.RunPasswordDialog = [](TFormPassword& f) {
        f.Edit1->setText("Bench");
        f.Button1Click();
        return true;
    };
    form.FirstPaint();
    context.settings.SaveGamesAsGif = true;
    form.LeaveOpeningScreen();
    form.Button6Click(); // the deal starts a recording
    for (auto _ : state) form.TimerGIFTimer();
    if (!form.Recording() || form.Recording()->frames() != 1)
        state.SkipWithError("the unchanged table was recorded again");
}
BENCHMARK(BM_GifUnchangedTick)->Unit(benchmark::kMillisecond);

void BM_GifChangedTick(benchmark::State& state) {
    const auto [dealt, played] = tablePictures();
    const fs::path folder = "/tmp/vantor-bench-gif-out-" + std::to_string(::getpid());
    TGifRecording recording;
    recording.start(folder, 100);
    bool odd = false;
    for (auto _ : state) {
        // Restarted before the frame limit, outside the measured time.
        if (recording.frames() >= TGifRecording::kMaxFrames) {
            state.PauseTiming();
            recording.start(folder, 100);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(recording.add(odd ? played : dealt));
        odd = !odd;
    }
    recording.abandon();
    fs::remove_all(folder);
}
BENCHMARK(BM_GifChangedTick)->Unit(benchmark::kMillisecond);

// The longest stall of a recording: the first frame, the whole window, written when the second
// one comes.
void BM_GifWholeFirstFrame(benchmark::State& state) {
    const auto [dealt, played] = tablePictures();
    const fs::path folder = "/tmp/vantor-bench-gif-out-" + std::to_string(::getpid());
    TGifRecording recording;
    for (auto _ : state) {
        state.PauseTiming();
        recording.start(folder, 100);
        recording.add(dealt);
        state.ResumeTiming();
        benchmark::DoNotOptimize(recording.add(played));
    }
    recording.abandon();
    fs::remove_all(folder);
}
BENCHMARK(BM_GifWholeFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
