// Adaptive eight-panel Newton-Cotes integration (QUANC8) of the line integrand.
#pragma once

#include <array>
#include <cstdint>

class CLineModel;

class CQuadrature {
public:
    CQuadrature() = default;

    // Values that are not greater than zero (or not a number) become 0.1.
    void SetTolerances(double absTolerance, double relTolerance);
    // Integrates over the exposed part of the line: 0 to the model's exposed fraction.
    void SetLimits(const CLineModel& model);
    // The integral of model.Integrand from A to B; no state carries over from earlier calls.
    double Integrate(const CLineModel& model);

    double LowerLimit() const { return m_a; }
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

    double m_result = 0.0;
    double m_area = 0.0;
    double m_x0 = 0.0;
    double m_f0 = 0.0;
    double m_previous = 0.0;
    double m_correction = 0.0;
    double m_levelZeroStep = 0.0;
    double m_step = 0.0;
    double m_current = 0.0;
    double m_change = 0.0;
    double m_left = 0.0;
    double m_errorEstimate = 0.0;
    double m_errorTolerance = 0.0;
    std::int32_t m_evaluations = 0;
    std::int32_t m_budget = 0;
    std::int32_t m_level = 0;
    std::int32_t m_intervals = 0;
    std::int32_t m_maxLevel = 0;

    // Working arrays, 1-based as the routine numbers them (index 0 unused).
    std::array<double, 17> m_x{};
    std::array<double, 17> m_f{};
    std::array<double, MAX_LEVEL + 2> m_rightEstimate{};
    std::array<std::array<double, 8>, MAX_LEVEL + 1> m_savedX{};
    std::array<std::array<double, 8>, MAX_LEVEL + 1> m_savedF{};
};

// The one integrator of the process; owned by the document, which creates it.
extern CQuadrature* g_pQuadrature;
