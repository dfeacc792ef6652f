// Cases computed from given inputs without a document's time stamp, flags or record: what a
// sweep or a solver evaluates, point after point. Each point is bit for bit what the
// document's recalculation gives after the same values are typed into its input sheet.
#pragma once

#include <cstdint>
#include <optional>

#include "document/case_inputs.h"
#include "document/case_view.h"
#include "model/line_model.h"
#include "model/line_results.h"
#include "model/quadrature.h"

class CTethraDoc;

// What one evaluation gives: the results in the display units of the base case, and the air
// the case was computed in.
struct CaseEvaluation {
    LineResults results;
    CaseAir air;
};

// Evaluates cases on the model of a base case, in the base case's unit system. Holds its own
// copy of the model and its own integrator, so that evaluators on several threads share
// nothing; reuse one for many points.
class CCaseEvaluator {
public:
    explicit CCaseEvaluator(const CTethraDoc& base);

    // Computes the inputs as typed into the base case's input sheet; the results stay valid
    // until the next call. The air is worked out only when it differs from the last call's.
    const LineResults& Evaluate(const CaseInputs& inputs);

    // The model as the last evaluation left it: its air, clamped inputs and evaluation counts.
    const CLineModel& Model() const { return m_model; }
    UnitSystem Units() const { return m_units; }

private:
    CLineModel m_model;
    CQuadrature m_quadrature;
    UnitSystem m_units;
    LineResults m_results;
    // The inputs whose air the model holds; none before the first evaluation, since the base
    // case's air may come from another road (a new case recomputes it without a push).
    std::optional<CaseInputs> m_airPushed;
};

// One evaluation on a base case.
CaseEvaluation Evaluate(const CTethraDoc& base, const CaseInputs& inputs);
