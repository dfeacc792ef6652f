// Adaptive eight-panel Newton-Cotes integration (QUANC8) of the line integrand.
#pragma once

#include <array>
#include <cstdint>

class CLineModel;

// Both line integrals of one computation, each with its integrand evaluations, and the drag
// terms that they computed between them.
struct LineIntegrals {
    double tip = 0.0;
    double handle = 0.0;
    std::int32_t tipEvaluations = 0;
    std::int32_t handleEvaluations = 0;
    std::int32_t dragTerms = 0;
};

// Each case owns its integrator: it holds only its limits, tolerances and the count of the
// last call, so two cases or two threads never share working state.
class CQuadrature {
public:
    CQuadrature() = default;

    // Values that are not greater than zero (or not a number) become 0.1.
    void SetTolerances(double absTolerance, double relTolerance);
    // Integrates over the exposed part of the line: 0 to the model's exposed fraction.
    void SetLimits(const CLineModel& model);
    // The integral of the model's integrand in `weighting` (WEIGHT_TIP or WEIGHT_HANDLE) from
    // 0 to the upper limit, computing every point itself; no state carries over from earlier
    // calls.
    double Integrate(const CLineModel& model, std::int32_t weighting);
    // The tip- and the handle-weighted integral, each bit for bit what Integrate gives, with the
    // same counts. While the two subdivide alike they share one walk over the intervals and
    // each point's drag term; should they part, each walks again on its own, taking back the
    // drag terms computed so far.
    LineIntegrals IntegrateBoth(const CLineModel& model);

    double UpperLimit() const { return m_b; }
    double AbsTolerance() const { return m_absTolerance; }
    double RelTolerance() const { return m_relTolerance; }
    // Integrand evaluations of the last Integrate (of the handle-weighted integral after
    // IntegrateBoth).
    std::int32_t Evaluations() const { return m_evaluations; }

    static constexpr int MAX_LEVEL = 30;
    static constexpr int LEVEL_AFTER_BUDGET = 6;
    static constexpr std::int32_t EVALUATION_BUDGET = 2760;

private:
    double m_a = 0.0;
    double m_b = 1.0;
    double m_absTolerance = 0.01;
    double m_relTolerance = 0.01;
    std::int32_t m_evaluations = 0;
};
