// A piecewise-linear table over strictly increasing abscissae.
#pragma once

#include "numerics/ord_dvec.h"

// The one interpolation rule: linear inside, the end intervals continued outside.
constexpr int TABLE_EXTRAPOLATE = 4;

class OrdTable : public OrdDvec {
public:
    OrdTable(int n, const double* x, const double* y, int mode);
    ~OrdTable() override = default;

    int Interval(double x) const;
    double Value(double x) const;
    // Value at x given the interval and fraction that Locate found for it.
    double ValueAt(int interval, double t) const {
        return m_y.At(interval) + t * m_dy.At(interval);
    }

    int Mode() const { return m_mode; }
    const CVec& Ordinates() const { return m_y; }

private:
    CVec m_y;
    CVec m_dy;
    int m_mode;
};
