// Adaptive eight-panel Newton-Cotes integration (QUANC8) of the line integrand.
#pragma once

#include <array>
#include <cstdint>

class CLineModel;

// Each case owns its integrator: it holds only its limits, tolerances and the count of the
// last call, so two cases or two threads never share working state.
class CQuadrature {
public:
    CQuadrature() = default;

    // Values that are not greater than zero (or not a number) become 0.1.
    void SetTolerances(double absTolerance, double relTolerance);
    // Integrates over the exposed part of the line: 0 to the model's exposed fraction.
    void SetLimits(const CLineModel& model);
    // The integral of the model's integrand from 0 to the upper limit; no state carries over
    // from earlier calls.
    double Integrate(const CLineModel& model);

    double UpperLimit() const { return m_b; }
    double AbsTolerance() const { return m_absTolerance; }
    double RelTolerance() const { return m_relTolerance; }
    // Integrand evaluations of the last Integrate.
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
