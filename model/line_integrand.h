// The line integrand of one computation, in the model's current weighting. The drag term
// Cd(|u| Re0) |u| u at a point is the same for both weightings, and the two integrals ask for
// the same abscissae in the same order for as long as their subdivisions agree. So the
// tip-weighted integral keeps the terms it computes, and the handle-weighted one takes them
// back wherever it asks for exactly the same abscissae (the same bits); elsewhere it computes
// its own. Either way every value is the one the direct computation gives.
#pragma once

#include <array>

#include "model/line_model.h"

class CLineIntegrand {
public:
    explicit CLineIntegrand(const CLineModel& model) : m_model(model) {}

    // The integrand at n points (n at most CLineModel::MAX_INTEGRAND_BATCH), in the model's
    // weighting at the time of the call.
    void Values(const double* x, double* f, int n);

    // Drag terms computed and drag terms taken back so far.
    int ComputedTerms() const { return m_computed; }
    int ReusedTerms() const { return m_reused; }

    // A smooth integral asks for 4 batches (9 points, then 8 at a time); room for a good many
    // more subdivisions. Past these the handle-weighted integral computes its own terms.
    static constexpr int KEPT_BATCHES = 32;

private:
    struct Batch {
        int n;
        double x[CLineModel::MAX_INTEGRAND_BATCH];
        double g[CLineModel::MAX_INTEGRAND_BATCH];
    };

    void Keep(const double* x, const double* g, int n);
    // The batch kept at exactly the abscissae x[0..n), or null.
    const Batch* FindKept(const double* x, int n);

    const CLineModel& m_model;
    // In the order in which the tip-weighted integral asked for them; only the first
    // m_keptCount are written.
    std::array<Batch, KEPT_BATCHES> m_kept;
    int m_keptCount = 0;
    // Both integrals walk their intervals in the same order, so a look-up starts after the
    // batch found last.
    int m_nextKept = 0;
    int m_computed = 0;
    int m_reused = 0;
};
