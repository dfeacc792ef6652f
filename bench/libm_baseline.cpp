// The recalculation of the new case weighed against the frozen baseline of libm calls, both
// timed turn about in one benchmark. On a machine that other work shares, two benchmarks run
// one after the other can meet different speeds; slices taken in turn meet the same ones, and
// the quickest slice of each is the least disturbed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "bench/libm_calls.h"
#include "document/tethra_doc.h"

namespace {

using Clock = std::chrono::steady_clock;

// Repetitions in one timed slice: long enough that reading the clock does not count.
constexpr int kSlice = 64;

template <class Work>
double SliceNanoseconds(Work work) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kSlice; ++i) {
        work();
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kSlice;
}

// Counters: the quickest slice of each, in ns, and their ratio (target at most 1.0).
void BM_RecalculateOverBaseline(benchmark::State& state) {
    const std::vector<LibmCall> calls = ReadLibmCalls(TETHRA_LIBM_BASELINE);
    if (calls.empty()) {
        state.SkipWithError("no libm trace at " TETHRA_LIBM_BASELINE);
        return;
    }
    const CLibmReplay baseline(calls);
    CTethraDoc doc;
    doc.OnNewDocument();
    double recalculate = std::numeric_limits<double>::infinity();
    double replay = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        recalculate = std::min(recalculate, SliceNanoseconds([&] {
                                   doc.ConfirmInputSheet(doc.Inputs());
                                   doc.UpdateForDrawing();
                                   benchmark::DoNotOptimize(doc.Results());
                               }));
        replay =
            std::min(replay, SliceNanoseconds([&] { benchmark::DoNotOptimize(baseline.Run()); }));
    }
    state.counters["recalculate_ns"] = recalculate;
    state.counters["baseline_ns"] = replay;
    state.counters["ratio"] = recalculate / replay;
}
BENCHMARK(BM_RecalculateOverBaseline);

}  // namespace
