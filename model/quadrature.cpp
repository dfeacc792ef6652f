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

// The current interval's points and, by integrand, their values. Every element is written
// before it is read, so none is initialised.
template <std::size_t L>
struct Interval {
    EvenPoints x;
    OddPoints xOdd;
    std::array<EvenPoints, L> f;
    std::array<OddPoints, L> fOdd;
};

// By level, the right halves saved for when their turn comes: the points and, by integrand,
// the values and the estimate. Written before read, as the interval's.
template <std::size_t L>
struct SavedHalves {
    std::array<RightHalf, MAX_LEVEL + 1> x;
    std::array<std::array<RightHalf, MAX_LEVEL + 1>, L> f;
    std::array<std::array<double, MAX_LEVEL + 2>, L> estimate;
};

// Where the walk stands: by integrand the running sums, and the level, interval counter,
// deepest level allowed, budget and evaluations. Only scalars, and arrays indexed by the
// integrand, so that all of it can stay in registers.
template <std::size_t L>
struct Progress {
    std::array<double, L> result{};
    std::array<double, L> area{};
    std::array<double, L> correction{};
    std::array<double, L> previous{};
    int level = 0;
    std::int32_t intervals = 1;
    int maxLevel = MAX_LEVEL;
    std::int32_t budget = CQuadrature::EVALUATION_BUDGET;
    std::int32_t evaluations = 0;
};

// The current interval's estimates, by integrand.
template <std::size_t L>
struct Estimates {
    std::array<double, L> left;
    std::array<double, L> current;
    std::array<double, L> change;
    std::array<bool, L> withinTolerance;
};

enum class Verdict { Subdivide, Accept, Parted };

// Where the integrands put their values at a set of points: one array for each.
template <std::size_t L, std::size_t N>
std::array<double*, L> ValuesOf(std::array<std::array<double, N>, L>& values) {
    std::array<double*, L> pointers;
    for (std::size_t k = 0; k < L; ++k) {
        pointers[k] = values[k].data();
    }
    return pointers;
}

// The whole interval's even points, by halving, and the integrands there.
template <std::size_t L, class Values>
void EvaluateFirstPoints(double a, double b, Interval<L>& interval, Progress<L>& progress,
                         Values& values) {
    EvenPoints& x = interval.x;
    x[0] = a;
    x[8] = b;
    x[4] = (x[0] + x[8]) / 2.0;
    x[2] = (x[0] + x[4]) / 2.0;
    x[6] = (x[4] + x[8]) / 2.0;
    x[1] = (x[0] + x[2]) / 2.0;
    x[3] = (x[2] + x[4]) / 2.0;
    x[5] = (x[4] + x[6]) / 2.0;
    x[7] = (x[6] + x[8]) / 2.0;
    values(x.data(), ValuesOf(interval.f), 9);
    progress.evaluations = 9;
}

// Fills in the current interval's odd points and estimates each half of it and its error.
template <std::size_t L, class Values>
Estimates<L> EstimateInterval(Interval<L>& interval, SavedHalves<L>& saved, Progress<L>& progress,
                              Values& values, double levelZeroStep, double absTolerance,
                              double relTolerance) {
    for (int i = 0; i < 8; ++i) {
        interval.xOdd[i] = (interval.x[i] + interval.x[i + 1]) / 2.0;
    }
    values(interval.xOdd.data(), ValuesOf(interval.fOdd), 8);
    progress.evaluations += 8;
    const double step = (interval.x[8] - interval.x[0]) / 16.0;

    Estimates<L> e;
    for (std::size_t k = 0; k < L; ++k) {
        e.left[k] = LeftEstimate(interval.f[k], interval.fOdd[k], step);
        saved.estimate[k][progress.level + 1] =
            RightEstimate(interval.f[k], interval.fOdd[k], step);
        e.current[k] = e.left[k] + saved.estimate[k][progress.level + 1];
        e.change[k] = e.current[k] - progress.previous[k];
        progress.area[k] += e.change[k];
        const double errorEstimate = std::fabs(e.change[k]) / kRichardson;
        const double errorTolerance =
            std::max(absTolerance, relTolerance * std::fabs(progress.area[k])) *
            (step / levelZeroStep);
        e.withinTolerance[k] = errorEstimate <= errorTolerance;
    }
    return e;
}

// The test, in its order: the whole interval is always halved; past the deepest level, or out
// of budget (which finishes coarsely rather than stops), an interval is taken as it is.
template <std::size_t L>
Verdict Judge(Progress<L>& progress, const std::array<bool, L>& withinTolerance) {
    if (progress.level < 1) {
        return Verdict::Subdivide;
    }
    if (progress.level >= progress.maxLevel) {
        return Verdict::Accept;
    }
    if (progress.evaluations > progress.budget) {
        progress.budget *= 2;
        progress.maxLevel = CQuadrature::LEVEL_AFTER_BUDGET;
        return Verdict::Accept;
    }
    for (std::size_t k = 1; k < L; ++k) {
        if (withinTolerance[k] != withinTolerance[0]) {
            return Verdict::Parted;
        }
    }
    return withinTolerance[0] ? Verdict::Accept : Verdict::Subdivide;
}

// Goes on with the left half; the right half waits at the new level.
template <std::size_t L>
void Subdivide(Interval<L>& interval, SavedHalves<L>& saved, Progress<L>& progress,
               const Estimates<L>& e) {
    progress.intervals *= 2;
    ++progress.level;
    saved.x[progress.level] = SaveRightHalf(interval.x, interval.xOdd);
    MoveLeftHalf(interval.x, interval.xOdd);
    for (std::size_t k = 0; k < L; ++k) {
        saved.f[k][progress.level] = SaveRightHalf(interval.f[k], interval.fOdd[k]);
        MoveLeftHalf(interval.f[k], interval.fOdd[k]);
        progress.previous[k] = e.left[k];
    }
}

// Adds the interval to the result, climbs to the level of the next right half waiting and
// goes on with it; false when none waits: the walk is back at the whole interval.
template <std::size_t L>
bool AcceptInterval(Interval<L>& interval, const SavedHalves<L>& saved, Progress<L>& progress,
                    const Estimates<L>& e) {
    for (std::size_t k = 0; k < L; ++k) {
        progress.result[k] += e.current[k];
        progress.correction[k] += e.change[k] / kRichardson;
    }
    while (progress.intervals % 2 != 0) {
        progress.intervals /= 2;
        --progress.level;
    }
    ++progress.intervals;
    if (progress.level <= 0) {
        return false;
    }
    TakeRightHalf(interval.x, saved.x[progress.level]);
    for (std::size_t k = 0; k < L; ++k) {
        TakeRightHalf(interval.f[k], saved.f[k][progress.level]);
        progress.previous[k] = saved.estimate[k][progress.level];
    }
    return true;
}

// QUANC8 from a to b for L integrands at once, on intervals that all of them subdivide alike:
// values(x, f, n) gives integrand k at x[0..n) in f[k][0..n). When the error test of one
// integrand says otherwise than that of another, the walk stops as parted. With one integrand
// it is the routine as published, and each integrand's arithmetic is the same as on its own.
template <std::size_t L, class Values>
Walk<L> WalkIntervals(double a, double b, double absTolerance, double relTolerance, Values values) {
    Interval<L> interval;
    SavedHalves<L> saved;
    Progress<L> progress;
    const double levelZeroStep = (b - a) / 16.0;
    EvaluateFirstPoints(a, b, interval, progress, values);
    for (;;) {
        const Estimates<L> estimates = EstimateInterval(interval, saved, progress, values,
                                                        levelZeroStep, absTolerance, relTolerance);
        const Verdict verdict = Judge(progress, estimates.withinTolerance);
        if (verdict == Verdict::Parted) {
            return {true, {}, progress.evaluations};
        }
        if (verdict == Verdict::Subdivide) {
            Subdivide(interval, saved, progress, estimates);
        } else if (!AcceptInterval(interval, saved, progress, estimates)) {
            break;
        }
    }
    Walk<L> walk{false, {}, progress.evaluations};
    for (std::size_t k = 0; k < L; ++k) {
        walk.integrals[k] = progress.result[k] + progress.correction[k];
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

double CQuadrature::Integrate(const CLineModel& model, std::int32_t weighting) {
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
