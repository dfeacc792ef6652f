// Benchmarks of a solve on the default case: the time of a whole run and the evaluations it
// spends, for a plain root, a pair either side of a turn between samples and a share of the
// safe load out to the edge of its fit. The Solve dialog shows its progress only for a run
// slower than 200 ms; these show how far below that a run stays.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/solve.h"
#include "document/tethra_doc.h"

namespace {

struct Target {
    InputId input;
    const char* field;
    double value;
};

constexpr Target kTargets[] = {
    {InputId::Airspeed, "lapTime", 2.2},
    {InputId::Windspeed, "lapTime", 1.9108},
    {InputId::LineDiameter, "safeLoadPercent", 3.0},
};

void BM_Solve(benchmark::State& state) {
    const Target& target = kTargets[state.range(0)];
    CTethraDoc doc;
    doc.OnNewDocument();
    const SolveRequest request{target.input, FindResultField(target.field), target.value,
                               std::nullopt};
    std::int32_t evaluations = 0;
    for (auto _ : state) {
        const SolveResult result = Solve(doc, request);
        evaluations = result.evaluations;
        benchmark::DoNotOptimize(result.input);
    }
    state.SetLabel(std::string(InputInfoOf(target.input).key) + " for " + target.field);
    state.counters["evaluations"] = evaluations;
}
BENCHMARK(BM_Solve)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
