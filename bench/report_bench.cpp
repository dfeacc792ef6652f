// Benchmarks of the report: a repaint composes it afresh each time, without recomputing.
#include <benchmark/benchmark.h>

#include "document/event_classes.h"
#include "document/tethra_doc.h"
#include "report/compose_report.h"
#include "report/text_report.h"
#include "resources/event_classes_text.h"

namespace {

void BM_ComposeReport(benchmark::State& state) {
    CTethraDoc doc;
    doc.OnNewDocument();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComposeReport(doc));
    }
}
BENCHMARK(BM_ComposeReport);

// The same with the case checked against a class of five rules and a pull test.
void BM_ComposeReportWithClass(benchmark::State& state) {
    CTethraDoc doc;
    doc.OnNewDocument();
    doc.ConfirmEventClass("nw-speed");
    const EventClassTable& classes = BuiltInEventClasses();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComposeReport(doc, classes));
    }
}
BENCHMARK(BM_ComposeReportWithClass);

// The built-in table of classes as each start of a program reads it.
void BM_ReadBuiltInClasses(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseEventClasses(BuiltInEventClassesText(), {}));
    }
}
BENCHMARK(BM_ReadBuiltInClasses);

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
