// Strictly increasing abscissae with bisection lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "numerics/vec.h"

// Whether the abscissae rise strictly from each to the next, as an OrdDvec needs them to (a NaN
// compares false, so a table with one is refused). Constexpr, so that a table that is a
// constant is checked by static_assert where it is written: nothing in the core ends the
// process over a table.
constexpr bool StrictlyIncreasing(std::span<const double> x) {
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        if (!(x[i] < x[i + 1])) {
            return false;
        }
    }
    return true;
}

class OrdDvec : public CVec {
public:
    // x[0..n) must be StrictlyIncreasing; otherwise intervals of zero or negative width make
    // Locate's fractions infinite or not a number.
    OrdDvec(std::uint32_t n, const double* x);
    ~OrdDvec() override = default;

    // Index of the interval that holds x (0..n-2) and x's fraction t within it. An argument
    // equal to an inner abscissa belongs to the interval on its left (t = 1).
    int Locate(double x, double& t) const;

private:
    CVec m_differences;
    // The interval of the last lookup: callers look up nearby arguments in bursts.
    mutable int m_lastInterval = 0;
};
