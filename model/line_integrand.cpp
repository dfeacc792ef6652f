#include "model/line_integrand.h"

#include <algorithm>
#include <cstring>

void CLineIntegrand::Values(const double* x, double* f, int n) {
    double g[CLineModel::MAX_INTEGRAND_BATCH];
    if (m_model.m_weightingMode == WEIGHT_TIP) {
        m_model.DragTerms(x, g, n);
        m_computed += n;
        Keep(x, g, n);
        for (int i = 0; i < n; ++i) {
            f[i] = g[i] * x[i] * LINE_TIP_WEIGHT;
        }
        return;
    }
    if (const Batch* kept = FindKept(x, n)) {
        std::copy_n(kept->g, n, g);
        m_reused += n;
    } else {
        m_model.DragTerms(x, g, n);
        m_computed += n;
    }
    for (int i = 0; i < n; ++i) {
        f[i] = g[i] * (1.0 - x[i]) * LINE_HANDLE_WEIGHT;
    }
}

void CLineIntegrand::Keep(const double* x, const double* g, int n) {
    if (m_keptCount == KEPT_BATCHES) {
        return;
    }
    Batch& batch = m_kept[m_keptCount++];
    batch.n = n;
    std::copy_n(x, n, batch.x);
    std::copy_n(g, n, batch.g);
}

const CLineIntegrand::Batch* CLineIntegrand::FindKept(const double* x, int n) {
    for (int i = m_nextKept; i < m_keptCount; ++i) {
        const Batch& batch = m_kept[i];
        // The same bits, not merely equal values: 0 and -0 are different abscissae here.
        if (batch.n == n && std::memcmp(batch.x, x, sizeof(double) * n) == 0) {
            m_nextKept = i + 1;
            return &batch;
        }
    }
    return nullptr;
}
