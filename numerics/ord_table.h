// A piecewise-linear table over strictly increasing abscissae: linear inside, the end
// intervals continued in a straight line outside.
#pragma once

#include "numerics/ord_dvec.h"

class OrdTable : public OrdDvec {
public:
    OrdTable(int n, const double* x, const double* y);
    ~OrdTable() override = default;

    double Value(double x) const;
    // Value at x given the interval and fraction that Locate found for it.
    double ValueAt(int interval, double t) const {
        return m_y.At(interval) + t * m_dy.At(interval);
    }

private:
    CVec m_y;
    CVec m_dy;
};
