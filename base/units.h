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
constexpr double MM_PER_MIL =
    FT_IN_M * M_PER_MIL_OVER_FT * MM_PER_M;  // for figures of the fit in mils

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

// Each input's one conversion between its display unit in either system and SI. The line
// model's setters and getters, its results and the notes all convert through these, so that the
// arithmetic (and with it every bit of a result) is the same wherever an input is converted.
constexpr double LengthToSI(double length, UnitSystem units) {  // m or ft to m
    return units == UNITS_US ? length * FT_IN_M : length;
}
constexpr double LengthFromSI(double metres, UnitSystem units) {
    return units == UNITS_US ? metres / FT_IN_M : metres;
}
constexpr double SpeedToSI(double speed, UnitSystem units) {  // m/s or ft/s to m/s
    return units == UNITS_US ? speed * FT_IN_M : speed;
}
constexpr double SpeedFromSI(double metresPerSecond, UnitSystem units) {
    return units == UNITS_US ? metresPerSecond / FT_IN_M : metresPerSecond;
}
constexpr double WeightToSI(double weight, UnitSystem units) {  // kg or lbm to kg
    return units == UNITS_US ? weight * LBM_IN_KG : weight;
}
constexpr double WeightFromSI(double kilograms, UnitSystem units) {
    return units == UNITS_US ? kilograms / LBM_IN_KG : kilograms;
}
constexpr double DiameterToSI(double diameter, UnitSystem units) {  // mm or mils to m
    return units == UNITS_US ? diameter * FT_IN_M * M_PER_MIL_OVER_FT : diameter * M_PER_MM;
}
constexpr double DiameterFromSI(double metres, UnitSystem units) {
    return units == UNITS_US ? metres * MILS_PER_FT / FT_IN_M : metres * MM_PER_M;
}
constexpr double TemperatureToSI(double temperature, UnitSystem units) {  // C or F to K
    return units == UNITS_US ? (temperature + RANKINE_AT_0F) / RANKINE_PER_KELVIN
                             : temperature + KELVIN_AT_0C;
}
constexpr double TemperatureFromSI(double kelvin, UnitSystem units) {
    return units == UNITS_US ? kelvin * RANKINE_PER_KELVIN - RANKINE_AT_0F : kelvin - KELVIN_AT_0C;
}
constexpr double PressureToSI(double pressure, UnitSystem units) {  // mmHg or inHg to Pa
    return units == UNITS_US ? pressure * INHG_IN_PA : pressure * MMHG_IN_PA;
}
constexpr double PressureFromSI(double pascals, UnitSystem units) {
    return units == UNITS_US ? pascals / INHG_IN_PA : pascals / MMHG_IN_PA;
}
constexpr double ForceToSI(double force, UnitSystem units) {  // N or lbf to N
    return units == UNITS_US ? force * LBF_IN_N : force;
}
constexpr double ForceFromSI(double newtons, UnitSystem units) {
    return units == UNITS_US ? newtons / LBF_IN_N : newtons;
}
