#include "model/line_integrand.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// The integrand from the drag term g at x, in each weighting.
double TipWeighted(double g, double x) {
    return g * x * LINE_TIP_WEIGHT;
}

double HandleWeighted(double g, double x) {
    return g * (1.0 - x) * LINE_HANDLE_WEIGHT;
}

// The same bits, not merely equal values: 0 and -0 are different abscissae here. Inline and
// from the first point, which almost always tells batches apart, rather than a call to memcmp.
bool SameBits(const double* a, const double* b, int n) {
    for (int i = 0; i < n; ++i) {
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void CLineIntegrand::Weigh(std::int32_t weighting, const double* g, const double* x, double* f,
                           int n) {
    for (int i = 0; i < n; ++i) {
        f[i] = weighting == WEIGHT_TIP ? TipWeighted(g[i], x[i]) : HandleWeighted(g[i], x[i]);
    }
}

void CLineIntegrand::Values(std::int32_t weighting, const double* x, double* f, int n) {
    Weigh(weighting, DragTerms(x, n), x, f, n);
}

void CLineIntegrand::BothValues(const double* x, double* tip, double* handle, int n) {
    const double* g = DragTerms(x, n);
    for (int i = 0; i < n; ++i) {
        tip[i] = TipWeighted(g[i], x[i]);
        handle[i] = HandleWeighted(g[i], x[i]);
    }
}

const double* CLineIntegrand::DragTerms(const double* x, int n) {
    if (const Batch* kept = FindKept(x, n)) {
        m_reused += n;
        return kept->g;
    }
    m_computed += n;
    if (m_keptCount == KEPT_BATCHES) {
        m_model.DragTerms(x, m_unkept, n);
        return m_unkept;
    }
    Batch& batch = m_kept[m_keptCount++];
    batch.n = n;
    std::memcpy(batch.x, x, sizeof(double) * n);
    m_model.DragTerms(x, batch.g, n);
    return batch.g;
}

const CLineIntegrand::Batch* CLineIntegrand::FindKept(const double* x, int n) {
    // From the batch after the last one found to the end, then from the start.
    for (int k = 0; k < m_keptCount; ++k) {
        const int i = (m_nextKept + k) % m_keptCount;
        const Batch& batch = m_kept[i];
        if (batch.n == n && SameBits(batch.x, x, n)) {
            m_nextKept = i + 1;
            return &batch;
        }
    }
    return nullptr;
}
