// One point of a sweep as `report` takes a case: computed on an evaluator, then checked as a
// case is checked before its report, so that no point passes off a figure that `report` would
// refuse to give.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/sweep.h"
#include "analysis/sweep_grid.h"
#include "document/case_notes.h"

class CCaseEvaluator;
class CTethraDoc;
struct CaseInputs;

// Computes `inputs` on `evaluator` into `point`: its results, the tension on the other side of
// the circle, and why it has no meaningful result, if so. Such a point keeps the inputs as
// used; every computed figure is NaN.
void EvaluateSweepPoint(CCaseEvaluator& evaluator, const CaseInputs& inputs, SweepPoint& point);

// Why point `index` of the grid has no meaningful result, in the sentence that `report` gives
// for that case; nothing when it has one. It computes the point again, so call it for the
// points a front end names, not for every point.
std::optional<NoResult> WhyPointHasNoResult(const CTethraDoc& base, const SweepGrid& grid,
                                            std::int64_t index);

// Whether the windspeed of any point of the grid is not zero, so that the tension on the other
// side of the circle differs from the results' tension.
bool AnyPointHasWind(const CTethraDoc& base, const SweepGrid& grid);

// The points without a meaningful result among those handed over so far.
struct NoResultCount {
    std::int64_t points = 0;
    std::optional<std::int64_t> first;  // the index of the first such point

    void Add(std::span<const SweepPoint> handedOver);
};
