/*
 * Keeps each interval's rise in y, so a lookup is one Locate plus y + t * dy: 2 to 6 at t = 0.25
 * gives 3.
 */
#include "numerics/ord_table.h"

#include <cstdint>

OrdTable::OrdTable(int n, const double* x, const double* y)
    : OrdDvec(static_cast<std::uint32_t>(n), x),
      m_y(static_cast<std::uint32_t>(n), y),
      m_dy(n > 0 ? static_cast<std::uint32_t>(n - 1) : 0, nullptr) {
    for (int i = 0; i + 1 < n; ++i) {
        m_dy.At(i) = m_y.At(i + 1) - m_y.At(i);
    }
}

double OrdTable::Value(double x) const {
    double t = 0.0;
    const int i = Locate(x, t);
    return ValueAt(i, t);
}
