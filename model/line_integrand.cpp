#include "model/line_integrand.h"

#include <cstring>

namespace {

void TipWeighted(const double* g, const double* x, double* f, int n) {
    for (int i = 0; i < n; ++i) {
        f[i] = g[i] * x[i] * LINE_TIP_WEIGHT;
    }
}

void HandleWeighted(const double* g, const double* x, double* f, int n) {
    for (int i = 0; i < n; ++i) {
        f[i] = g[i] * (1.0 - x[i]) * LINE_HANDLE_WEIGHT;
    }
}

}  // namespace

void CLineIntegrand::Values(std::int32_t weighting, const double* x, double* f, int n) {
    const double* g = DragTerms(x, n);
    if (weighting == WEIGHT_TIP) {
        TipWeighted(g, x, f, n);
    } else {
        HandleWeighted(g, x, f, n);
    }
}

void CLineIntegrand::BothValues(const double* x, double* tip, double* handle, int n) {
    const double* g = DragTerms(x, n);
    TipWeighted(g, x, tip, n);
    HandleWeighted(g, x, handle, n);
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
        // The same bits, not merely equal values: 0 and -0 are different abscissae here.
        if (batch.n == n && std::memcmp(batch.x, x, sizeof(double) * n) == 0) {
            m_nextKept = i + 1;
            return &batch;
        }
    }
    return nullptr;
}
