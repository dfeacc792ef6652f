// The desktop program's start: from the process's start to the first painted report, offscreen,
// and the peak memory of that run. The program is started as a user starts it, with a home and
// settings of its own, and ends right after its first paint.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/child_process.h"
#include "tests/support/files.h"

namespace {

void BM_StartToFirstPaint(benchmark::State& state) {
    const CTempFolder home;
    const std::string runtime = home.At("runtime");
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const std::vector<std::string> environment = {
        "QT_QPA_PLATFORM=offscreen", "TETHRA_EXIT_AFTER_FIRST_PAINT=1",
        "HOME=" + home.Path().string(), "XDG_CONFIG_HOME=" + home.At(".config"),
        "XDG_RUNTIME_DIR=" + runtime};
    long peakKiB = 0;
    for (auto _ : state) {
        const ChildRun run =
            RunChild({TETHRA_PROGRAM}, environment, {"DISPLAY", "WAYLAND_DISPLAY"}, true);
        if (!run.ok || run.firstLine != "painted\n") {
            state.SkipWithError("tethra did not start and paint");
            break;
        }
        state.SetIterationTime(run.seconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}

// The machine is shared: the median of repeated runs says more than one.
BENCHMARK(BM_StartToFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
