// The sweep of the browser's build, on the page's one thread: analysis/sweep.cpp shares a sweep
// out among threads, which this build has not. Point for point what RunSweep hands over.
#include <cstdint>
#include <vector>

#include "analysis/sweep.h"
#include "analysis/sweep_point.h"
#include "document/case_evaluator.h"
#include "document/tethra_doc.h"

std::vector<SweepPoint> EvaluateSweep(const CTethraDoc& base, const SweepGrid& grid, int) {
    CCaseEvaluator evaluator(base);
    CaseInputs inputs = base.m_inputs;
    std::vector<SweepPoint> points(static_cast<std::size_t>(grid.Points()));
    for (std::size_t k = 0; k < points.size(); ++k) {
        SweepPoint& point = points[k];
        point.index = static_cast<std::int64_t>(k);
        point.values = grid.ValuesAt(point.index);
        grid.TypeValues(point.values, inputs);
        EvaluateSweepPoint(evaluator, inputs, point);
    }
    return points;
}
