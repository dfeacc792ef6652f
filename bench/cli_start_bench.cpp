// tethra-cli's start against /bin/true's, each run side by side with the other, turn about, so
// that a busy machine slows both alike: a script that calls tethra-cli a thousand times waits
// for a thousand starts. The target: at most 3 times /bin/true for the commands that draw
// nothing. The medians of the runs, and their ratio, are the counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/child_process.h"

namespace {

constexpr double TARGET_TIMES_TRUE = 3.0;
constexpr int RUNS = 300;

// Seconds from the spawn to the end of a program whose output goes nowhere; negative when it
// did not run or did not succeed.
double RunToEnd(const std::vector<std::string>& args) {
    const ChildRun run = RunChild(args, {}, {}, false);
    return run.ok ? run.seconds : -1;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void BM_CliStart(benchmark::State& state, std::vector<std::string> args) {
    args.insert(args.begin(), TETHRA_CLI);
    std::vector<double> cli;
    std::vector<double> truth;
    for (auto _ : state) {
        // Turn about, so that neither always follows the other.
        const bool trueFirst = cli.size() % 2 == 0;
        const double before = trueFirst ? RunToEnd({"/bin/true"}) : 0.0;
        const double seconds = RunToEnd(args);
        const double after = trueFirst ? 0.0 : RunToEnd({"/bin/true"});
        if (seconds < 0 || before < 0 || after < 0) {
            state.SkipWithError("the program did not run to a successful end");
            return;
        }
        state.SetIterationTime(seconds);
        cli.push_back(seconds);
        truth.push_back(before + after);
    }
    const double times = Median(cli) / Median(truth);
    state.counters["cli_ms"] = Median(cli) * 1e3;
    state.counters["true_ms"] = Median(truth) * 1e3;
    state.counters["x_true"] = times;
    state.SetLabel(times <= TARGET_TIMES_TRUE ? "within 3 x /bin/true"
                                              : "OVER the target of 3 x /bin/true");
}

BENCHMARK_CAPTURE(BM_CliStart, report_json, std::vector<std::string>{"report", "--format", "json"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(RUNS);
BENCHMARK_CAPTURE(BM_CliStart, report_text, std::vector<std::string>{"report"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(RUNS);
BENCHMARK_CAPTURE(BM_CliStart, sweep_31_points,
                  std::vector<std::string>{"sweep", "--vary", "airspeed=40:70:31"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(RUNS);
BENCHMARK_CAPTURE(BM_CliStart, solve,
                  std::vector<std::string>{"solve", "--for", "airspeed", "--target", "lapTime=5.2"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(RUNS);

}  // namespace
