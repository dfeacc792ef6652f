#include "model/quadrature.h"

#include <algorithm>
#include <cmath>

#include "model/line_model.h"

CQuadrature* g_pQuadrature = nullptr;

namespace {

// The closed nine-point Newton-Cotes rule.
constexpr double W0 = 3956.0 / 14175.0;
constexpr double W1 = 23552.0 / 14175.0;
constexpr double W2 = -3712.0 / 14175.0;
constexpr double W3 = 41984.0 / 14175.0;
constexpr double W4 = -18160.0 / 14175.0;

// The error of the nine-point rule falls by 2^10 per halving: the estimate is |change| / 1023.
constexpr double kRichardson = 1023.0;

constexpr double kFallbackTolerance = 0.1;

}  // namespace

void CQuadrature::SetTolerances(double absTolerance, double relTolerance) {
    m_absTolerance = absTolerance > 0.0 ? absTolerance : kFallbackTolerance;
    m_relTolerance = relTolerance > 0.0 ? relTolerance : kFallbackTolerance;
}

void CQuadrature::SetLimits(const CLineModel& model) {
    m_a = 0.0;
    m_b = model.m_exposedFraction;
}

double CQuadrature::Integrate(const CLineModel& model) {
    auto& x = m_x;
    auto& f = m_f;

    m_result = 0.0;
    m_area = 0.0;
    m_correction = 0.0;
    m_previous = 0.0;
    m_level = 0;
    m_intervals = 1;
    m_maxLevel = MAX_LEVEL;
    m_budget = EVALUATION_BUDGET;

    m_x0 = m_a;
    x[16] = m_b;
    m_levelZeroStep = (m_b - m_a) / 16.0;
    x[8] = (m_x0 + x[16]) / 2.0;
    x[4] = (m_x0 + x[8]) / 2.0;
    x[12] = (x[8] + x[16]) / 2.0;
    x[2] = (m_x0 + x[4]) / 2.0;
    x[6] = (x[4] + x[8]) / 2.0;
    x[10] = (x[8] + x[12]) / 2.0;
    x[14] = (x[12] + x[16]) / 2.0;
    {
        const double points[9] = {m_x0, x[2], x[4], x[6], x[8], x[10], x[12], x[14], x[16]};
        double values[9];
        model.Integrands(points, values, 9);
        m_f0 = values[0];
        for (int j = 2; j <= 16; j += 2) {
            f[j] = values[j / 2];
        }
    }
    m_evaluations = 9;

    for (;;) {
        // Fill in the odd points of the current interval.
        x[1] = (m_x0 + x[2]) / 2.0;
        for (int j = 3; j <= 15; j += 2) {
            x[j] = (x[j - 1] + x[j + 1]) / 2.0;
        }
        {
            double points[8];
            double values[8];
            for (int i = 0; i < 8; ++i) {
                points[i] = x[2 * i + 1];
            }
            model.Integrands(points, values, 8);
            for (int i = 0; i < 8; ++i) {
                f[2 * i + 1] = values[i];
            }
        }
        m_evaluations += 8;
        m_step = (x[16] - m_x0) / 16.0;

        m_left = (W0 * (m_f0 + f[8]) + W1 * (f[1] + f[7]) + W2 * (f[2] + f[6]) +
                  W3 * (f[3] + f[5]) + W4 * f[4]) *
                 m_step;
        m_rightEstimate[m_level + 1] = (W0 * (f[8] + f[16]) + W1 * (f[9] + f[15]) +
                                        W2 * (f[10] + f[14]) + W3 * (f[11] + f[13]) + W4 * f[12]) *
                                       m_step;
        m_current = m_left + m_rightEstimate[m_level + 1];
        m_change = m_current - m_previous;
        m_area += m_change;

        m_errorEstimate = std::fabs(m_change) / kRichardson;
        m_errorTolerance = std::max(m_absTolerance, m_relTolerance * std::fabs(m_area)) *
                           (m_step / m_levelZeroStep);

        bool accept = false;
        if (m_level < 1) {
            accept = false;
        } else if (m_level >= m_maxLevel) {
            accept = true;
        } else if (m_evaluations > m_budget) {
            // Out of budget: finish coarsely rather than stop.
            m_budget *= 2;
            m_maxLevel = LEVEL_AFTER_BUDGET;
            accept = true;
        } else {
            accept = m_errorEstimate <= m_errorTolerance;
        }

        if (!accept) {
            m_intervals *= 2;
            ++m_level;
            for (int i = 0; i < 8; ++i) {
                m_savedX[m_level][i] = x[9 + i];
                m_savedF[m_level][i] = f[9 + i];
            }
            m_previous = m_left;
            for (int j = 8; j >= 1; --j) {
                f[2 * j] = f[j];
                x[2 * j] = x[j];
            }
            continue;
        }

        m_result += m_current;
        m_correction += m_change / kRichardson;
        while (m_intervals % 2 != 0) {
            m_intervals /= 2;
            --m_level;
        }
        ++m_intervals;
        if (m_level <= 0) {
            break;
        }
        // Go on with the right half saved at this level.
        m_previous = m_rightEstimate[m_level];
        m_x0 = x[16];
        m_f0 = f[16];
        for (int i = 1; i <= 8; ++i) {
            x[2 * i] = m_savedX[m_level][i - 1];
            f[2 * i] = m_savedF[m_level][i - 1];
        }
    }
    return m_result + m_correction;
}
