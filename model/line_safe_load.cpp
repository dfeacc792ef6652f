/*
 * Evaluates the fit as diameter squared times a quartic in diameter minus 8.
 */
#include "model/line_safe_load.h"

double LineSafeLoad(double diameterMils) {
    const double x = diameterMils;
    const double b = x - 8.0;
    return x * x *
           (0.275183 + b * (-0.000415296 + b * (-0.000115605 + b * (5.62666e-6 - b * 8.31087e-8))));
}
