// Benchmarks of the report: a repaint composes it afresh each time, without recomputing.
#include <benchmark/benchmark.h>

#include "document/tethra_doc.h"
#include "report/compose_report.h"
#include "report/text_report.h"

namespace {

void BM_ComposeReport(benchmark::State& state) {
    CTethraDoc doc;
    doc.OnNewDocument();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComposeReport(doc));
    }
}
BENCHMARK(BM_ComposeReport);

void BM_RenderReportText(benchmark::State& state) {
    CTethraDoc doc;
    doc.OnNewDocument();
    const ComposedReport report = ComposeReport(doc);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderReportText(report, true));
    }
}
BENCHMARK(BM_RenderReportText);

}  // namespace
