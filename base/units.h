// Unit systems and the factors between display units and SI. Includes only the fixed-width
// integers, so that every layer can use these names.
#pragma once

#include <cstdint>

// The unit system of a case's inputs and results: SI, or US customary units. The case file
// stores it as these numbers.
enum UnitSystem : std::int32_t { UNITS_SI = 0, UNITS_US = 1 };

// Its name in machine-readable output and on the command line.
constexpr const char* UnitSystemKey(UnitSystem units) {
    return units == UNITS_US ? "us" : "si";
}

constexpr double PI = 3.141592653589793;
constexpr double TWO_PI = 6.283185307179586;

constexpr double FT_IN_M = 0.3048;        // metres in one foot
constexpr double LBM_IN_KG = 0.45359237;  // kilograms in one pound mass
constexpr double G_STANDARD = 9.80665;    // standard gravity, m/s^2
constexpr double INHG_IN_PA = 3386.389;   // pascals in one inch of mercury
constexpr double HP_IN_W = 745.69987;     // watts in one horsepower
constexpr double MMHG_IN_PA = INHG_IN_PA / 25.4;
constexpr double DEG_IN_RAD = PI / 180.0;
constexpr double LBF_IN_N = G_STANDARD * LBM_IN_KG;
constexpr double FT2_IN_M2 = FT_IN_M * FT_IN_M;
constexpr double PSF_IN_PA = LBF_IN_N / FT2_IN_M2;
constexpr double SLUG_FT3_IN_KG_M3 = 14.5939029 / (FT_IN_M * FT_IN_M * FT_IN_M);

// Line diameters: millimetres and mils (thousandths of an inch) against metres.
constexpr double M_PER_MM = 0.001;
constexpr double MM_PER_M = 1000.0;
constexpr double M_PER_MIL_OVER_FT = 8.333333333333333e-05;  // times FT_IN_M: metres per mil
constexpr double MILS_PER_FT = 12000.0;                      // divided by FT_IN_M: mils per metre

constexpr double CM_PER_M = 100.0;
constexpr double IN_PER_FT = 12.0;
constexpr double CM2_PER_M2 = 10000.0;
constexpr double IN2_PER_FT2 = 144.0;
constexpr double FT_PER_KM = 3280.839895013123;  // 1000 / FT_IN_M

// Temperatures: kelvin against Celsius and Fahrenheit.
constexpr double KELVIN_AT_0C = 273.15;
constexpr double RANKINE_AT_0F = 459.67;
constexpr double RANKINE_PER_KELVIN = 1.8;

constexpr double PERCENT = 100.0;
constexpr double PER_PERCENT = 0.01;
