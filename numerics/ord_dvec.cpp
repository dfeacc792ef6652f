#include "numerics/ord_dvec.h"

// A table of no rows has no differences; n - 1 would wrap around.
OrdDvec::OrdDvec(std::uint32_t n, const double* x)
    : CVec(n, x), m_differences(n > 0 ? n - 1 : 0, nullptr) {
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        m_differences.At(static_cast<int>(i)) =
            At(static_cast<int>(i) + 1) - At(static_cast<int>(i));
    }
}

int OrdDvec::Locate(double x, double& t) const {
    const int last = static_cast<int>(Count()) - 1;
    // The interval that bisection would find: (x[i], x[i+1]], open below for the first interval
    // and above for the last.
    const int hint = m_lastInterval;
    if (hint + 1 <= last && (hint == 0 || x > At(hint)) &&
        (hint + 1 == last || x <= At(hint + 1))) {
        t = (x - At(hint)) / m_differences.At(hint);
        return hint;
    }
    int lo = 0;
    int hi = last;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        // Selects rather than branches: the comparisons are unpredictable.
        const bool above = x > At(mid);
        lo = above ? mid : lo;
        hi = above ? hi : mid;
    }
    t = (x - At(lo)) / m_differences.At(lo);
    m_lastInterval = lo;
    return lo;
}
