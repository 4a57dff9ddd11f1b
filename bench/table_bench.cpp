// The main window's drawing: a full redraw of the table, one step of a flying card, and the
// start-up to the first painted opening screen.
#include "records/ui/form_password.h"
#include "settings/settings.h"
#include "table/form1.h"
#include "tests/test_context.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {
using namespace vantor;

// One application for the whole process, made on the first call. Overwrite 0 keeps a platform
// already set in the environment, and offscreen is used otherwise.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vantor-bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// A main window at the table, with the context it runs in.
struct TBenchTable {
    std::unique_ptr<test::TTestContext> context;
    std::unique_ptr<TForm1> form;
};

// A home named by process id is cleared first, so no settings from an earlier run are read. The
// password dialog is answered with "Bench" without showing it.
TBenchTable tableAt(int windowSize) {
    app();
    const std::string home = "/tmp/vantor-bench-home-" + std::to_string(::getpid());
    std::filesystem::remove_all(home);
    TBenchTable table;
    table.context = std::make_unique<test::TTestContext>(home);
    table.form = std::make_unique<TForm1>(*table.context);
    std::unique_ptr<TForm1>& form = table.form;
    form->CuePlayer = [](std::string_view, bool) {};
    form->RunPasswordDialog = [](TFormPassword& f) {
        f.Edit1->setText("Bench");
        f.Button1Click();
        return true;
    };
    form->FirstPaint();
    // The window size goes into the settings the form reads, after the first paint and before the
    // table is laid out.
    table.context->settings.WindowSize = windowSize;
    form->LeaveOpeningScreen();
    // A fixed seed gives the same deal on every run, so results compare across runs.
    form->SetShuffleSeed(3);
    form->Button6Click();
    form->Button7Click(); // "To Begin"
    form->Timer1Timer();  // a few moves, so the table holds cards
    return table;
}

void BM_TableRedraw(benchmark::State& state) {
    TBenchTable table = tableAt(static_cast<int>(state.range(0)));
    std::unique_ptr<TForm1>& form = table.form;
    for (auto _ : state) {
        // Each iteration redraws all four hands, the table, a speech note for each seat and the
        // round panel.
        for (int s = 1; s <= 4; ++s) form->DrawHand(s, s == 4);
        form->DrawTable();
        for (int s = 1; s <= 4; ++s) form->Say(s, "Vice-Vantor", 'b');
        form->DrawRoundPanel();
    }
}
BENCHMARK(BM_TableRedraw)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_FlightStep(benchmark::State& state) {
    TBenchTable table = tableAt(static_cast<int>(state.range(0)));
    std::unique_ptr<TForm1>& form = table.form;
    // Instant mode is turned off so FlyCard really walks its steps.
    table.context->instant = false;
    table.context->settings.Speed = 5; // no waits: only the drawing is measured
    form->show();
    const int steps = 300;
    for (auto _ : state) form->FlyCard(0, 0, steps, 40, cardOfNumber(12), true, true);
    state.SetItemsProcessed(state.iterations() * steps);
    // The iteration-invariant rate gives steps per second; kInvert turns it into seconds per step.
    state.counters["per step"] = benchmark::Counter(static_cast<double>(steps),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_FlightStep)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// Each iteration starts on an emptied home. Removing it and making the context are left out of the
// timing, which covers building the form, its first paint and one grab of the window.
void BM_StartUpToOpeningScreen(benchmark::State& state) {
    app();
    const std::string home = "/tmp/vantor-bench-start-" + std::to_string(::getpid());
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(home);
        test::TTestContext context(home);
        state.ResumeTiming();
        TForm1 form(context);
        form.FirstPaint();
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_StartUpToOpeningScreen)->Unit(benchmark::kMillisecond);

} // namespace
