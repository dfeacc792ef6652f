#include "charts/sweep_results.h"

#include "analysis/sweep.h"
#include "document/tethra_doc.h"

ResultsGrid SweepResults(const CTethraDoc& base, const SweepAxis& first,
                         const std::optional<SweepAxis>& second, int jobs) {
    ResultsGrid grid;
    grid.first = first.input;
    grid.units = base.m_nUnits;
    grid.caseName = base.m_strCaseName;
    for (std::int64_t i = 0; i < first.count; ++i) {
        grid.firstValues.push_back(first.At(i));
    }
    // A sweep varies its last axis fastest and the chart's grid its first input, so the second
    // input goes first: point j * firstValues.size() + i of both is the same.
    SweepGrid sweep;
    if (second) {
        grid.second = second->input;
        for (std::int64_t j = 0; j < second->count; ++j) {
            grid.secondValues.push_back(second->At(j));
        }
        sweep.axes.push_back(*second);
    }
    sweep.axes.push_back(first);
    for (SweepPoint& point : EvaluateSweep(base, sweep, jobs)) {
        grid.results.push_back(point.results);
    }
    return grid;
}
