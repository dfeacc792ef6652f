// Benchmarks of the computation: a recalculation, a new case, one line integral and one
// standard-atmosphere evaluation, and the floor of a recalculation: its libm calls alone, as
// the code makes them now and as a frozen baseline to weigh the recalculation against.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bench/libm_calls.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"
#include "tests/support/doc_access.h"

namespace {

// The input sheet confirmed without a change, then the repaint: the air is as before.
void BM_Recalculate(benchmark::State& state) {
    CTethraDoc doc;
    doc.OnNewDocument();
    for (auto _ : state) {
        doc.ConfirmInputSheet(doc.Inputs());
        doc.UpdateForDrawing();
        benchmark::DoNotOptimize(doc.Results());
    }
    state.counters["evaluations"] =
        CCaseView(doc).Evaluations().tip + CCaseView(doc).Evaluations().handle;
}
BENCHMARK(BM_Recalculate);

// A new temperature at every recalculation: the air is worked out afresh each time.
void BM_RecalculateNewAir(benchmark::State& state) {
    CTethraDoc doc;
    doc.OnNewDocument();
    bool warm = false;
    CaseInputs inputs = doc.Inputs();
    for (auto _ : state) {
        inputs.m_dTemperature = warm ? 16.0 : 15.0;
        warm = !warm;
        doc.ConfirmInputSheet(inputs);
        doc.UpdateForDrawing();
        benchmark::DoNotOptimize(doc.Results());
    }
}
BENCHMARK(BM_RecalculateNewAir);

void BM_NewCase(benchmark::State& state) {
    CTethraDoc doc;
    for (auto _ : state) {
        doc.OnNewDocument();
        benchmark::DoNotOptimize(doc.Results());
    }
}
BENCHMARK(BM_NewCase);

void BM_TipIntegral(benchmark::State& state) {
    CTethraDoc doc;
    doc.OnNewDocument();
    CLineModel model = LineModelOf(doc);
    model.PrepareIntegrand();
    CQuadrature quadrature = doc.Quadrature();
    for (auto _ : state) {
        benchmark::DoNotOptimize(quadrature.Integrate(model, WEIGHT_TIP));
    }
    state.counters["evaluations"] = quadrature.Evaluations();
}
BENCHMARK(BM_TipIntegral);

void BM_StandardAtmosphere(benchmark::State& state) {
    CStandardAtmosphere atm;
    double z = 0.0;
    for (auto _ : state) {
        atm.SetAltitude(z);
        benchmark::DoNotOptimize(atm.m_stdDensity);
        z = z < 20.0 ? z + 0.37 : 0.0;
    }
}
BENCHMARK(BM_StandardAtmosphere);

// The libm calls of a recalculation alone, replayed.
void LibmFloor(benchmark::State& state, const char* tracePath) {
    const std::vector<LibmCall> calls = ReadLibmCalls(tracePath);
    if (calls.empty()) {
        state.SkipWithError((std::string("no libm trace at ") + tracePath).c_str());
        return;
    }
    const CLibmReplay replay(calls);
    for (auto _ : state) {
        benchmark::DoNotOptimize(replay.Run());
    }
    state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK_CAPTURE(LibmFloor, Recalculate, TETHRA_LIBM_TRACE);
BENCHMARK_CAPTURE(LibmFloor, RecalculateNewAir, TETHRA_LIBM_TRACE_AIR);
// The 145 calls of a recalculation of the new case before its two line integrals shared their
// drag terms: a fixed amount of work, whatever the recalculation does now.
BENCHMARK_CAPTURE(LibmFloor, Baseline, TETHRA_LIBM_BASELINE);

// The reporter that --benchmark_format chooses, and after it each recalculation's cost over its
// floor: below the console's table, or on standard error when standard output carries JSON or
// CSV for a program to read. The CSV reporter takes its columns from the first runs that it is
// given, and the benchmarks here have counters of different names, so a reporter other than
// the console's is given all runs at once, at the end. Each sweep's rate on every core over its
// rate on one thread is told there too.
class CRatioReporter : public benchmark::BenchmarkReporter {
public:
    explicit CRatioReporter(benchmark::BenchmarkReporter& display)
        : m_display(display),
          m_console(dynamic_cast<benchmark::ConsoleReporter*>(&display) != nullptr) {}

    bool ReportContext(const Context& context) override { return m_display.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
                if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end()) {
                    m_ratios[run.benchmark_name()] = ratio->second.value;
                }
                NoteSweepRate(run);
            }
        }
        if (m_console) {
            m_display.ReportRuns(runs);
        } else {
            m_runs.insert(m_runs.end(), runs.begin(), runs.end());
        }
    }
    void Finalize() override {
        if (!m_runs.empty()) {
            m_display.ReportRuns(m_runs);
        }
        m_display.Finalize();
        std::ostream& out = m_console ? m_display.GetOutputStream() : m_display.GetErrorStream();
        PrintRatio("Recalculate", "Recalculate", "its libm floor", 1.3, out);
        PrintRatio("RecalculateNewAir", "RecalculateNewAir", "its libm floor", 1.3, out);
        if (!PrintTurnAbout(out)) {
            PrintRatio("Recalculate", "Baseline", "the baseline libm calls", 1.0, out);
        }
        PrintSweepRatios(out);
    }

private:
    // A sweep's points per second by its points and threads; with repetitions, the median.
    struct SweepRate {
        double pointsPerSecond = 0.0;
        bool median = false;
    };
    using SweepKey = std::pair<double, double>;  // points, threads

    void NoteSweepRate(const Run& run) {
        const auto rate = run.counters.find("points/s");
        const auto points = run.counters.find("points");
        const auto threads = run.counters.find("threads");
        if (rate == run.counters.end() || points == run.counters.end() ||
            threads == run.counters.end()) {
            return;
        }
        const bool median = run.run_type == Run::RT_Aggregate;
        if (median && run.aggregate_name != "median") {
            return;
        }
        SweepRate& noted = m_sweepRates[{points->second.value, threads->second.value}];
        if (median || !noted.median) {
            noted = {rate->second.value, median};
        }
    }

    // For each size, the rate on the most threads over the rate on one.
    void PrintSweepRatios(std::ostream& out) const {
        for (const auto& [key, one] : m_sweepRates) {
            const auto [points, threads] = key;
            const auto next = m_sweepRates.upper_bound(key);
            const bool lastOfSize = next == m_sweepRates.end() || next->first.first != points;
            const auto single = m_sweepRates.find({points, 1.0});
            if (threads <= 1.0 || !lastOfSize || single == m_sweepRates.end()) {
                continue;
            }
            char line[200];
            std::snprintf(line, sizeof line,
                          "Sweep of %.0f points as CSV: %.3f M points/s on 1 thread, %.3f M "
                          "points/s on %.0f threads = %.2f times one thread (target at least 6)",
                          points, single->second.pointsPerSecond / 1e6, one.pointsPerSecond / 1e6,
                          threads, one.pointsPerSecond / single->second.pointsPerSecond);
            out << line << std::endl;
        }
    }

    // With repetitions, the medians; else the single runs.
    void PrintRatio(const std::string& name, const std::string& floorName, const char* floorText,
                    double target, std::ostream& out) const {
        for (const char* suffix : {"_median", ""}) {
            const auto work = m_times.find("BM_" + name + suffix);
            const auto floor = m_times.find("LibmFloor/" + floorName + suffix);
            if (work != m_times.end() && floor != m_times.end() && floor->second > 0.0) {
                char line[160];
                std::snprintf(line, sizeof line, "%s / %s = %.3f (target at most %.1f)",
                              name.c_str(), floorText, work->second / floor->second, target);
                out << line << std::endl;
                return;
            }
        }
    }

    // The recalculation over the baseline as timed turn about, which a busy machine disturbs
    // far less than two benchmarks run one after the other.
    bool PrintTurnAbout(std::ostream& out) const {
        for (const char* suffix : {"_median", ""}) {
            const auto ratio = m_ratios.find(std::string("BM_RecalculateOverBaseline") + suffix);
            if (ratio != m_ratios.end()) {
                char line[160];
                std::snprintf(line, sizeof line,
                              "Recalculate / the baseline libm calls, timed turn about = %.3f "
                              "(target at most 1.0)",
                              ratio->second);
                out << line << std::endl;
                return true;
            }
        }
        return false;
    }

    benchmark::BenchmarkReporter& m_display;
    const bool m_console;
    std::vector<Run> m_runs;
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_ratios;
    std::map<SweepKey, SweepRate> m_sweepRates;
};

}  // namespace

int main(int argc, char** argv) {
    // Counters in columns of the console's table unless the command line says otherwise: a
    // flag given later wins.
    std::vector<char*> args(argv, argv + argc);
    char tabular[] = "--benchmark_counters_tabular=true";
    args.insert(args.begin() + 1, tabular);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    // The library's own reporter for the format asked for; the library keeps it.
    CRatioReporter reporter(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
