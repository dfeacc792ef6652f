/*
 * Computes single sweep points and blanks the figures of those without a meaningful result.
 * EvaluateSweepPoint fills a point on the caller's evaluator, WhyPointHasNoResult recomputes one
 * on its own to get the full reason, and NoResultCount tallies the marked points.
 */
#include "analysis/sweep_point.h"

#include <limits>

#include "document/case_evaluator.h"
#include "document/case_inputs.h"
#include "document/tethra_doc.h"

void EvaluateSweepPoint(CCaseEvaluator& evaluator, const CaseInputs& inputs, SweepPoint& point) {
    // Evaluate comes first, because the model read below must hold this point's case.
    point.results = evaluator.Evaluate(inputs);
    const CLineModel& model = evaluator.Model();
    point.downwind = DownwindTensionOf(model, evaluator.Units());
    point.noResult = NoResultKindOf(model);
    if (!point.noResult) {
        return;
    }
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    for (const ResultField& field : RESULT_FIELDS) {
        if (!IsInputAsUsed(field.member)) {
            point.results.*field.member = kNone;
        }
    }
    point.downwind = {kNone, kNone};
}

std::optional<NoResult> WhyPointHasNoResult(const CTethraDoc& base, const SweepGrid& grid,
                                            std::int64_t index) {
    CCaseEvaluator evaluator(base);
    CaseInputs inputs = base.Inputs();
    grid.TypeValues(grid.ValuesAt(index), inputs);
    evaluator.Evaluate(inputs);
    return WhyNoResult(evaluator.Model(), evaluator.Units());
}

bool AnyPointHasWind(const CTethraDoc& base, const SweepGrid& grid) {
    for (const SweepAxis& axis : grid.axes) {
        // The varied windspeed replaces the base case's, so this axis alone decides.
        if (axis.input == InputId::Windspeed) {
            // Both ends are points of the axis, and every point lies between them.
            return axis.from != 0.0 || axis.to != 0.0;
        }
    }
    return base.Inputs().m_dWindspeed != 0.0;
}

void NoResultCount::Add(std::span<const SweepPoint> handedOver) {
    for (const SweepPoint& point : handedOver) {
        if (point.noResult) {
            ++points;
            // Set once, so it is the lowest index as long as points are added in order, chunk
            // after chunk.
            if (!first) {
                first = point.index;
            }
        }
    }
}
