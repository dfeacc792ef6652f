#include "model/quadrature.h"

#include <algorithm>
#include <cmath>

#include "model/line_model.h"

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
    // Working arrays, 1-based as the routine numbers them (index 0 unused). Every element is
    // written before it is read, so they are left uninitialised.
    std::array<double, 17> x;
    std::array<double, 17> f;
    std::array<double, MAX_LEVEL + 2> rightEstimate;
    std::array<std::array<double, 8>, MAX_LEVEL + 1> savedX;
    std::array<std::array<double, 8>, MAX_LEVEL + 1> savedF;

    double result = 0.0;
    double area = 0.0;
    double correction = 0.0;
    double previous = 0.0;
    int level = 0;
    std::int32_t intervals = 1;
    int maxLevel = MAX_LEVEL;
    std::int32_t budget = EVALUATION_BUDGET;

    double x0 = m_a;
    x[16] = m_b;
    const double levelZeroStep = (m_b - m_a) / 16.0;
    x[8] = (x0 + x[16]) / 2.0;
    x[4] = (x0 + x[8]) / 2.0;
    x[12] = (x[8] + x[16]) / 2.0;
    x[2] = (x0 + x[4]) / 2.0;
    x[6] = (x[4] + x[8]) / 2.0;
    x[10] = (x[8] + x[12]) / 2.0;
    x[14] = (x[12] + x[16]) / 2.0;
    double f0 = 0.0;
    {
        const double points[9] = {x0, x[2], x[4], x[6], x[8], x[10], x[12], x[14], x[16]};
        double values[9];
        model.Integrands(points, values, 9);
        f0 = values[0];
        for (int j = 2; j <= 16; j += 2) {
            f[j] = values[j / 2];
        }
    }
    std::int32_t evaluations = 9;

    for (;;) {
        // Fill in the odd points of the current interval.
        x[1] = (x0 + x[2]) / 2.0;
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
        evaluations += 8;
        const double step = (x[16] - x0) / 16.0;

        const double left = (W0 * (f0 + f[8]) + W1 * (f[1] + f[7]) + W2 * (f[2] + f[6]) +
                             W3 * (f[3] + f[5]) + W4 * f[4]) *
                            step;
        rightEstimate[level + 1] = (W0 * (f[8] + f[16]) + W1 * (f[9] + f[15]) +
                                    W2 * (f[10] + f[14]) + W3 * (f[11] + f[13]) + W4 * f[12]) *
                                   step;
        const double current = left + rightEstimate[level + 1];
        const double change = current - previous;
        area += change;

        const double errorEstimate = std::fabs(change) / kRichardson;
        const double errorTolerance =
            std::max(m_absTolerance, m_relTolerance * std::fabs(area)) * (step / levelZeroStep);

        bool accept = false;
        if (level < 1) {
            accept = false;
        } else if (level >= maxLevel) {
            accept = true;
        } else if (evaluations > budget) {
            // Out of budget: finish coarsely rather than stop.
            budget *= 2;
            maxLevel = LEVEL_AFTER_BUDGET;
            accept = true;
        } else {
            accept = errorEstimate <= errorTolerance;
        }

        if (!accept) {
            intervals *= 2;
            ++level;
            for (int i = 0; i < 8; ++i) {
                savedX[level][i] = x[9 + i];
                savedF[level][i] = f[9 + i];
            }
            previous = left;
            for (int j = 8; j >= 1; --j) {
                f[2 * j] = f[j];
                x[2 * j] = x[j];
            }
            continue;
        }

        result += current;
        correction += change / kRichardson;
        while (intervals % 2 != 0) {
            intervals /= 2;
            --level;
        }
        ++intervals;
        if (level <= 0) {
            break;
        }
        // Go on with the right half saved at this level.
        previous = rightEstimate[level];
        x0 = x[16];
        f0 = f[16];
        for (int i = 1; i <= 8; ++i) {
            x[2 * i] = savedX[level][i - 1];
            f[2 * i] = savedF[level][i - 1];
        }
    }
    m_evaluations = evaluations;
    return result + correction;
}
