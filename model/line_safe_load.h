// Fitted safe load of one control line.
#pragma once

// Safe load in pounds-force of one line of the given diameter in mils. A polynomial fit with
// no bounds: it peaks near 53.35 mils and turns negative above about 66.9 mils.
double LineSafeLoad(double diameterMils);

// Where the fit stops rising; above it the fitted load falls and means nothing.
constexpr double SAFE_LOAD_FIT_PEAK_MILS = 53.35;
