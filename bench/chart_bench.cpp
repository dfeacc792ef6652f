// The largest chart that tethra-cli draws: 12 fields of the results over 200,000 airspeeds of
// the default case, as SVG (sweep --plot), in a process of its own as a user runs it. The
// figures that count are the size of the SVG and the peak memory of the process; each line is
// thinned to the chart's width, so that neither grows with the points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/child_process.h"
#include "tests/support/files.h"

namespace {

constexpr const char* PLOTTED_FIELDS =
    "timedSpeed,lineReynolds,dynamicPressure,safeLoadPercent,lineTension,lapTime,linesDragArea,"
    "tipDragTangent,projectedOffset,totalAngle,powerRequired,circleRadius";
constexpr double MB = 1e6;

void BM_ChartSvg12Fields200kPoints(benchmark::State& state) {
    const CTempFolder folder;
    const std::string svg = folder.At("chart.svg");
    long peakKiB = 0;
    double bytes = 0;
    for (auto _ : state) {
        const ChildRun run =
            RunChild({TETHRA_CLI, "sweep", "--vary", "airspeed=20:80:200000", "--plot", svg, "--y",
                      PLOTTED_FIELDS, "--output", "/dev/null"},
                     {}, {}, false);
        if (!run.ok) {
            state.SkipWithError("tethra-cli sweep --plot failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        peakKiB = std::max(peakKiB, run.peakKiB);
        std::error_code error;
        bytes = static_cast<double>(std::filesystem::file_size(svg, error));
    }
    state.counters["svg_MB"] = bytes / MB;
    state.counters["peak_rss_MB"] = static_cast<double>(peakKiB) * 1024.0 / MB;
    state.SetLabel("targets: svg_MB under 60, peak_rss_MB under 600");
}
BENCHMARK(BM_ChartSvg12Fields200kPoints)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
