// Benchmarks of a sweep: 1,000,000 and 10,000,000 airspeed points of the default case as CSV,
// the text made and handed over in point order (into a sink that only reads it), on one thread
// and on every core; and the parts of one point alone: its evaluation and its row. The
// benchmarks' reporter prints each size's rate on every core over its rate on one thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "analysis/sweep.h"
#include "analysis/sweep_table.h"
#include "document/case_evaluator.h"
#include "document/tethra_doc.h"

namespace {

constexpr std::int64_t kPoints = 1'000'000;

SweepGrid AirspeedGrid(std::int64_t points) {
    return SweepGrid{{SweepAxis{InputId::Airspeed, 20.0, 80.0, points}}};
}

int EveryCore() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Arguments: the number of points and of threads.
void BM_SweepCsv(benchmark::State& state) {
    const std::int64_t points = state.range(0);
    const int jobs = static_cast<int>(state.range(1));
    CTethraDoc doc;
    doc.OnNewDocument();
    const SweepGrid grid = AirspeedGrid(points);
    const CSweepTable table(SweepTableFormat::Csv, grid, doc.Units());
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        bytes += table.Head().size();
        RunSweep(
            doc, grid, {jobs},
            [&table](std::span<const SweepPoint> computed, std::string& text) {
                table.AppendRows(computed, text);
            },
            [&bytes](const SweepChunk& chunk) {
                // Reads the text as a writer would, so that none of it can be left unmade.
                bytes += chunk.text.size() + static_cast<unsigned char>(chunk.text.back());
                return true;
            });
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(points),
                                                    benchmark::Counter::kIsIterationInvariantRate);
    state.counters["points"] = static_cast<double>(points);
    state.counters["threads"] = jobs;
}
// One thread first, then every core, for each size: the reporter pairs them by their counters.
BENCHMARK(BM_SweepCsv)
    ->ArgNames({"points", "threads"})
    ->Args({kPoints, 1})
    ->Args({kPoints, EveryCore()})
    ->Args({10 * kPoints, 1})
    ->Args({10 * kPoints, EveryCore()})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// One point of an airspeed sweep: the evaluation in the same air as the point before.
void BM_SweepPointEvaluation(benchmark::State& state) {
    CTethraDoc doc;
    doc.OnNewDocument();
    CCaseEvaluator evaluator(doc);
    CaseInputs inputs = doc.Inputs();
    const SweepAxis axis{InputId::Airspeed, 20.0, 80.0, kPoints};
    std::int64_t k = 0;
    for (auto _ : state) {
        inputs.m_dAirspeed = axis.At(k);
        k = k + 1 == kPoints ? 0 : k + 1;
        benchmark::DoNotOptimize(evaluator.Evaluate(inputs));
    }
}
BENCHMARK(BM_SweepPointEvaluation);

// The CSV rows of a chunk of an airspeed sweep, as a thread formats them; time per row.
void BM_SweepRows(benchmark::State& state) {
    CTethraDoc doc;
    doc.OnNewDocument();
    const SweepGrid grid = AirspeedGrid(kPoints);
    const CSweepTable table(SweepTableFormat::Csv, grid, doc.Units());
    const std::vector<SweepPoint> points = EvaluateSweep(doc, AirspeedGrid(512), 1);
    std::string text;
    for (auto _ : state) {
        text.clear();
        table.AppendRows(points, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_SweepRows);

}  // namespace
