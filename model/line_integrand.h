// The line integrand of one computation, in either weighting or in both at once. The drag term
// Cd(|u| Re0) |u| u at a point is the same for both weightings; only the weight differs. So
// every drag term computed is kept with its abscissa, and wherever the integrand is asked for
// exactly the same abscissae again (the same bits) it takes the kept terms back instead of
// computing them: the values are those of the direct computation, bit for bit.
#pragma once

#include <array>
#include <cstdint>

#include "model/line_model.h"

class CLineIntegrand {
public:
    explicit CLineIntegrand(const CLineModel& model) : m_model(model) {}

    // The integrand in `weighting` (WEIGHT_TIP or WEIGHT_HANDLE) at n points (n at most
    // CLineModel::MAX_INTEGRAND_BATCH).
    void Values(std::int32_t weighting, const double* x, double* f, int n);
    // Both weightings at n points, from one drag term at each.
    void BothValues(const double* x, double* tip, double* handle, int n);
    // The integrand in `weighting` from the drag terms g at x[0..n).
    static void Weigh(std::int32_t weighting, const double* g, const double* x, double* f, int n);

    // Drag terms computed and drag terms taken back so far.
    int ComputedTerms() const { return m_computed; }
    int ReusedTerms() const { return m_reused; }

    // A smooth integral asks for 4 batches (9 points, then 8 at a time); room for a good many
    // more subdivisions. Past these the terms are computed and not kept.
    static constexpr int KEPT_BATCHES = 32;

private:
    struct Batch {
        int n;
        double x[CLineModel::MAX_INTEGRAND_BATCH];
        double g[CLineModel::MAX_INTEGRAND_BATCH];
    };

    // The drag terms at x[0..n): kept ones when there are, else computed (and kept if there is
    // room). Valid until the next call.
    const double* DragTerms(const double* x, int n);
    const Batch* FindKept(const double* x, int n);

    const CLineModel& m_model;
    // In the order in which they were computed; only the first m_keptCount are written.
    std::array<Batch, KEPT_BATCHES> m_kept;
    int m_keptCount = 0;
    // The integrals walk their intervals in the same order, so a look-up starts after the
    // batch found last.
    int m_nextKept = 0;
    // Terms that found no room.
    double m_unkept[CLineModel::MAX_INTEGRAND_BATCH];
    int m_computed = 0;
    int m_reused = 0;
};
