// Strictly increasing abscissae with bisection lookup.
#pragma once

#include <cstdint>

#include "numerics/vec.h"

class OrdDvec : public CVec {
public:
    // Stops the process through FatalError when the abscissae are not strictly increasing.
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
