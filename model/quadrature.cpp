#include "model/quadrature.h"

#include <algorithm>
#include <cmath>

#include "model/line_integrand.h"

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
    CLineIntegrand integrand(model);
    return Integrate(integrand);
}

double CQuadrature::Integrate(CLineIntegrand& integrand) {
    // The current interval's points X0..X16 as the routine numbers them, the even ones
    // (X0, X2, ..., X16) apart from the odd ones (X1, X3, ..., X15), so that each set goes to
    // the integrand as it lies. Every element is written before it is read, so the arrays are
    // left uninitialised.
    std::array<double, 9> xEven;
    std::array<double, 9> fEven;
    std::array<double, 8> xOdd;
    std::array<double, 8> fOdd;
    // By level: the estimate of the right half and the right half's points X9..X16, saved for
    // when its turn comes.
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

    xEven[0] = m_a;
    xEven[8] = m_b;
    const double levelZeroStep = (m_b - m_a) / 16.0;
    xEven[4] = (xEven[0] + xEven[8]) / 2.0;
    xEven[2] = (xEven[0] + xEven[4]) / 2.0;
    xEven[6] = (xEven[4] + xEven[8]) / 2.0;
    xEven[1] = (xEven[0] + xEven[2]) / 2.0;
    xEven[3] = (xEven[2] + xEven[4]) / 2.0;
    xEven[5] = (xEven[4] + xEven[6]) / 2.0;
    xEven[7] = (xEven[6] + xEven[8]) / 2.0;
    integrand.Values(xEven.data(), fEven.data(), 9);
    std::int32_t evaluations = 9;

    for (;;) {
        // Fill in the odd points of the current interval.
        for (int i = 0; i < 8; ++i) {
            xOdd[i] = (xEven[i] + xEven[i + 1]) / 2.0;
        }
        integrand.Values(xOdd.data(), fOdd.data(), 8);
        evaluations += 8;
        const double step = (xEven[8] - xEven[0]) / 16.0;

        const double left =
            (W0 * (fEven[0] + fEven[4]) + W1 * (fOdd[0] + fOdd[3]) + W2 * (fEven[1] + fEven[3]) +
             W3 * (fOdd[1] + fOdd[2]) + W4 * fEven[2]) *
            step;
        rightEstimate[level + 1] =
            (W0 * (fEven[4] + fEven[8]) + W1 * (fOdd[4] + fOdd[7]) + W2 * (fEven[5] + fEven[7]) +
             W3 * (fOdd[5] + fOdd[6]) + W4 * fEven[6]) *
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
            // Save X9..X16 and go on with X0..X8 as the even points of the left half.
            for (int i = 0; i < 4; ++i) {
                savedX[level][2 * i] = xOdd[4 + i];
                savedF[level][2 * i] = fOdd[4 + i];
                savedX[level][2 * i + 1] = xEven[5 + i];
                savedF[level][2 * i + 1] = fEven[5 + i];
            }
            previous = left;
            for (int i = 4; i >= 1; --i) {
                xEven[2 * i] = xEven[i];
                fEven[2 * i] = fEven[i];
                xEven[2 * i - 1] = xOdd[i - 1];
                fEven[2 * i - 1] = fOdd[i - 1];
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
        // Go on with the right half saved at this level: it starts where this interval ends.
        previous = rightEstimate[level];
        xEven[0] = xEven[8];
        fEven[0] = fEven[8];
        for (int i = 0; i < 8; ++i) {
            xEven[i + 1] = savedX[level][i];
            fEven[i + 1] = savedF[level][i];
        }
    }
    m_evaluations = evaluations;
    return result + correction;
}
