#include "model/quadrature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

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

constexpr int MAX_LEVEL = CQuadrature::MAX_LEVEL;

// An interval's points X0..X16 (or their values) as the routine numbers them, the even ones
// (X0, X2, ..., X16) apart from the odd ones (X1, X3, ..., X15), so that each set goes to the
// integrand as it lies.
using EvenPoints = std::array<double, 9>;
using OddPoints = std::array<double, 8>;
// X9..X16 of an interval, saved for when the right half's turn comes.
using RightHalf = std::array<double, 8>;

RightHalf SaveRightHalf(const EvenPoints& even, const OddPoints& odd) {
    RightHalf half;
    for (int i = 0; i < 4; ++i) {
        half[2 * i] = odd[4 + i];
        half[2 * i + 1] = even[5 + i];
    }
    return half;
}

// X0..X8 become the even points of the left half.
void MoveLeftHalf(EvenPoints& even, const OddPoints& odd) {
    for (int i = 4; i >= 1; --i) {
        even[2 * i] = even[i];
        even[2 * i - 1] = odd[i - 1];
    }
}

// The right half starts where the current interval ends.
void TakeRightHalf(EvenPoints& even, const RightHalf& half) {
    even[0] = even[8];
    for (int i = 0; i < 8; ++i) {
        even[i + 1] = half[i];
    }
}

double LeftEstimate(const EvenPoints& f, const OddPoints& g, double step) {
    return (W0 * (f[0] + f[4]) + W1 * (g[0] + g[3]) + W2 * (f[1] + f[3]) + W3 * (g[1] + g[2]) +
            W4 * f[2]) *
           step;
}

double RightEstimate(const EvenPoints& f, const OddPoints& g, double step) {
    return (W0 * (f[4] + f[8]) + W1 * (g[4] + g[7]) + W2 * (f[5] + f[7]) + W3 * (g[5] + g[6]) +
            W4 * f[6]) *
           step;
}

// What one walk over the intervals gives for each of its integrands, or that they parted.
template <std::size_t L>
struct Walk {
    bool parted = false;
    std::array<double, L> integrals{};
    std::int32_t evaluations = 0;
};

// QUANC8 from a to b for L integrands at once, on intervals that all of them subdivide alike:
// values(x, f, n) gives integrand k at x[0..n) in f[k][0..n). When the error test of one
// integrand says otherwise than that of another, the walk stops as parted. With one integrand
// it is the routine as published, and each integrand's arithmetic is the same as on its own.
template <std::size_t L, class Values>
Walk<L> WalkIntervals(double a, double b, double absTolerance, double relTolerance, Values values) {
    // Every element is written before it is read, so the arrays are left uninitialised.
    EvenPoints x;
    OddPoints xOdd;
    std::array<EvenPoints, L> f;
    std::array<OddPoints, L> fOdd;
    std::array<double*, L> evenValues;
    std::array<double*, L> oddValues;
    for (std::size_t k = 0; k < L; ++k) {
        evenValues[k] = f[k].data();
        oddValues[k] = fOdd[k].data();
    }
    // By level: the right half's points, and by integrand and level its values and estimate.
    std::array<RightHalf, MAX_LEVEL + 1> savedX;
    std::array<std::array<RightHalf, MAX_LEVEL + 1>, L> savedF;
    std::array<std::array<double, MAX_LEVEL + 2>, L> rightEstimate;

    std::array<double, L> result{};
    std::array<double, L> area{};
    std::array<double, L> correction{};
    std::array<double, L> previous{};
    int level = 0;
    std::int32_t intervals = 1;
    int maxLevel = MAX_LEVEL;
    std::int32_t budget = CQuadrature::EVALUATION_BUDGET;

    x[0] = a;
    x[8] = b;
    const double levelZeroStep = (b - a) / 16.0;
    x[4] = (x[0] + x[8]) / 2.0;
    x[2] = (x[0] + x[4]) / 2.0;
    x[6] = (x[4] + x[8]) / 2.0;
    x[1] = (x[0] + x[2]) / 2.0;
    x[3] = (x[2] + x[4]) / 2.0;
    x[5] = (x[4] + x[6]) / 2.0;
    x[7] = (x[6] + x[8]) / 2.0;
    values(x.data(), evenValues, 9);
    std::int32_t evaluations = 9;

    for (;;) {
        // Fill in the odd points of the current interval.
        for (int i = 0; i < 8; ++i) {
            xOdd[i] = (x[i] + x[i + 1]) / 2.0;
        }
        values(xOdd.data(), oddValues, 8);
        evaluations += 8;
        const double step = (x[8] - x[0]) / 16.0;

        std::array<double, L> left;
        std::array<double, L> current;
        std::array<double, L> change;
        std::array<bool, L> withinTolerance;
        for (std::size_t k = 0; k < L; ++k) {
            left[k] = LeftEstimate(f[k], fOdd[k], step);
            rightEstimate[k][level + 1] = RightEstimate(f[k], fOdd[k], step);
            current[k] = left[k] + rightEstimate[k][level + 1];
            change[k] = current[k] - previous[k];
            area[k] += change[k];
            const double errorEstimate = std::fabs(change[k]) / kRichardson;
            const double errorTolerance =
                std::max(absTolerance, relTolerance * std::fabs(area[k])) * (step / levelZeroStep);
            withinTolerance[k] = errorEstimate <= errorTolerance;
        }

        bool accept = false;
        if (level < 1) {
            accept = false;
        } else if (level >= maxLevel) {
            accept = true;
        } else if (evaluations > budget) {
            // Out of budget: finish coarsely rather than stop.
            budget *= 2;
            maxLevel = CQuadrature::LEVEL_AFTER_BUDGET;
            accept = true;
        } else {
            accept = withinTolerance[0];
            for (std::size_t k = 1; k < L; ++k) {
                if (withinTolerance[k] != accept) {
                    return {true, {}, evaluations};
                }
            }
        }

        if (!accept) {
            intervals *= 2;
            ++level;
            savedX[level] = SaveRightHalf(x, xOdd);
            MoveLeftHalf(x, xOdd);
            for (std::size_t k = 0; k < L; ++k) {
                savedF[k][level] = SaveRightHalf(f[k], fOdd[k]);
                MoveLeftHalf(f[k], fOdd[k]);
                previous[k] = left[k];
            }
            continue;
        }

        for (std::size_t k = 0; k < L; ++k) {
            result[k] += current[k];
            correction[k] += change[k] / kRichardson;
        }
        while (intervals % 2 != 0) {
            intervals /= 2;
            --level;
        }
        ++intervals;
        if (level <= 0) {
            break;
        }
        // Go on with the right half saved at this level.
        TakeRightHalf(x, savedX[level]);
        for (std::size_t k = 0; k < L; ++k) {
            TakeRightHalf(f[k], savedF[k][level]);
            previous[k] = rightEstimate[k][level];
        }
    }
    Walk<L> walk{false, {}, evaluations};
    for (std::size_t k = 0; k < L; ++k) {
        walk.integrals[k] = result[k] + correction[k];
    }
    return walk;
}

// One integral with `integrand` in `weighting`.
Walk<1> WalkOne(CLineIntegrand& integrand, std::int32_t weighting, double a, double b,
                double absTolerance, double relTolerance) {
    return WalkIntervals<1>(a, b, absTolerance, relTolerance,
                            [&](const double* x, const std::array<double*, 1>& f, int n) {
                                integrand.Values(weighting, x, f[0], n);
                            });
}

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
    const std::int32_t weighting = model.m_weightingMode;
    const Walk<1> walk =
        WalkIntervals<1>(m_a, m_b, m_absTolerance, m_relTolerance,
                         [&](const double* x, const std::array<double*, 1>& f, int n) {
                             double g[CLineModel::MAX_INTEGRAND_BATCH];
                             model.DragTerms(x, g, n);
                             CLineIntegrand::Weigh(weighting, g, x, f[0], n);
                         });
    m_evaluations = walk.evaluations;
    return walk.integrals[0];
}

LineIntegrals CQuadrature::IntegrateBoth(const CLineModel& model) {
    CLineIntegrand integrand(model);
    const Walk<2> both = WalkIntervals<2>(m_a, m_b, m_absTolerance, m_relTolerance,
                                          [&](const double* x, const std::array<double*, 2>& f,
                                              int n) { integrand.BothValues(x, f[0], f[1], n); });
    LineIntegrals integrals;
    if (!both.parted) {
        integrals = {both.integrals[0], both.integrals[1], both.evaluations, both.evaluations, 0};
    } else {
        const Walk<1> tip =
            WalkOne(integrand, WEIGHT_TIP, m_a, m_b, m_absTolerance, m_relTolerance);
        const Walk<1> handle =
            WalkOne(integrand, WEIGHT_HANDLE, m_a, m_b, m_absTolerance, m_relTolerance);
        integrals = {tip.integrals[0], handle.integrals[0], tip.evaluations, handle.evaluations, 0};
    }
    integrals.dragTerms = integrand.ComputedTerms();
    m_evaluations = integrals.handleEvaluations;
    return integrals;
}
