// Opening the answers table in the program itself: the largest series loaded
// into a real main window on the offscreen platform, and the table built,
// measured and laid out as the menu command does it.
#include "bench/Benchmarks.h"

#if TARMELIK_BENCH_UI

#include "app/MainWindow.h"
#include "app/Program.h"
#include "formula/VariantSweep.h"
#include "bench/TempDir.h"
#include "platform/Kernel.h"
#include "platform/TestSupport.h"
#include "platform/Window.h"
#include "resources/ProgramResources.h"
#include "table/AnswersTable.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

int argumentCount = 1;
char programName[] = "tarmelik-bench";
char* arguments[] = {programName, nullptr};

// The program started once, with the largest series loaded; null when it would not load.
MainWindow* programWithLargestSeries(const std::string& seriesPath)
{
    // No display is needed, and none is wanted in the middle of a measurement.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    instanceHandle = StartPlatform(argumentCount, arguments);
    RegisterProgramResources();
    registerMainWindowClass();
    platform::test::SetModalHandler([seriesPath](const platform::test::ModalRequest& request) {
        platform::test::ModalReply reply;
        reply.path = seriesPath;
        reply.cancel = request.kind != platform::test::ModalKind::OpenFile;
        return reply;
    });
    if (!createMainWindow(SW_SHOWNORMAL))
        return nullptr;
    platform::test::ProcessPendingMessages();
    MainWindow* window = mainWindow;
    if (window == nullptr || window->variantTable() == nullptr)
        return nullptr;
    MoveWindow(window->windowHandle(), 0, 0, 800, 600, TRUE);
    platform::test::ProcessPendingMessages();
    return window;
}

}  // namespace

void registerAnswersTableBenchmarks()
{
    auto dir = std::make_shared<TempDir>();
    const std::string seriesPath = dir->write("suur.rvk", largestSeriesText());
    benchmark::RegisterBenchmark("AnswersTable/250x64/Open", [dir, seriesPath](benchmark::State& state) {
        static MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        for (auto _ : state) {
            // The menu command: the table built from every variant, measured and laid out.
            window->toggleAnswersTable();
            state.PauseTiming();
            if (window->answersTable() == nullptr)
                state.SkipWithError("the table did not open");
            window->toggleAnswersTable();
            platform::test::ProcessPendingMessages();
            state.ResumeTiming();
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AnswersTable/250x64/Build", [dir, seriesPath](benchmark::State& state) {
        static MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        // While the table is shown, the question view is hidden and new elements are not registered.
        window->toggleAnswersTable();
        for (auto _ : state) {
            // Every variant computed and every cell made, without measuring them.
            AnswersTable table(*window);
            table.create();
            benchmark::DoNotOptimize(table.firstRow());
        }
        window->toggleAnswersTable();
        platform::test::ProcessPendingMessages();
    })->Unit(benchmark::kMicrosecond);
    // The two ways of computing every variant: the formulas stepping on their own, and the
    // selection sent through the (hidden) question view, as the table once did.
    benchmark::RegisterBenchmark("AnswersTable/250x64/Sweep", [dir, seriesPath](benchmark::State& state) {
        static MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        const int count = 64;
        for (auto _ : state) {
            VariantSweep sweep(window->formulaPool(), window->variantTable());
            sweep.start();
            for (int i = 1; i <= count; ++i)
                sweep.select(i);
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("AnswersTable/250x64/SelectThroughView", [dir, seriesPath](benchmark::State& state) {
        static MainWindow* window = programWithLargestSeries(seriesPath);
        if (window == nullptr) {
            state.SkipWithError("the generated series does not load in the program");
            return;
        }
        window->toggleAnswersTable();
        for (auto _ : state) {
            for (int i = 1; i <= 64; ++i)
                window->handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(i), 0);
        }
        window->toggleAnswersTable();
        platform::test::ProcessPendingMessages();
    })->Unit(benchmark::kMicrosecond);
}

#else

void registerAnswersTableBenchmarks() {}

#endif
