/*
 * Checks the conversion factors as exact doubles, then sends sample inputs through the conversion
 * functions to SI and back in both unit systems.
 */
#include "base/units.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Units, FactorsHaveTheirExactValues) {
    struct Case {
        const char* name;
        double value;
        double expected;
    };
    const Case cases[] = {
        {"FT_IN_M", FT_IN_M, 0.3048},
        {"LBM_IN_KG", LBM_IN_KG, 0.45359237},
        {"G_STANDARD", G_STANDARD, 9.80665},
        {"INHG_IN_PA", INHG_IN_PA, 3386.389},
        {"MMHG_IN_PA", MMHG_IN_PA, 133.32240157480317},
        {"HP_IN_W", HP_IN_W, 745.69987},
        {"DEG_IN_RAD", DEG_IN_RAD, 0.017453292519943295},
        {"LBF_IN_N", LBF_IN_N, 4.4482216152605},
        {"FT2_IN_M2", FT2_IN_M2, 0.09290304},
        {"PSF_IN_PA", PSF_IN_PA, 47.88025898033584},
        {"SLUG_FT3_IN_KG_M3", SLUG_FT3_IN_KG_M3, 515.3788170792658},
        {"FT_PER_KM", FT_PER_KM, 1000.0 / FT_IN_M},
    };
    for (const Case& c : cases) {
        // No tolerance is allowed, so a factor derived from others must also round to the listed
        // double. The mercury units agree with each other: 3386.389 / 25.4 = 133.3224.
        EXPECT_EQ(c.value, c.expected) << c.name;
    }
    // The numbers behind the enumerators are pinned as well, so reordering them fails here.
    EXPECT_EQ(UNITS_SI, 0);
    EXPECT_EQ(UNITS_US, 1);
}

TEST(Units, EachInputConvertsToSIAndBack) {
    using Conversion = double (*)(double, UnitSystem);
    struct Case {
        const char* what;
        Conversion toSI;
        Conversion fromSI;
        UnitSystem units;
        double display;
        double si;
    };
    // UNITS_SI does not mean that the value passes unchanged: diameters are shown in mm,
    // temperatures in Celsius and pressures in mmHg. For -40 F the path is (-40 - 32) / 1.8 +
    // 273.15 = 233.15 K.
    const Case cases[] = {
        {"20 m", LengthToSI, LengthFromSI, UNITS_SI, 20.0, 20.0},
        {"100 ft", LengthToSI, LengthFromSI, UNITS_US, 100.0, 30.48},
        {"53 m/s", SpeedToSI, SpeedFromSI, UNITS_SI, 53.0, 53.0},
        {"100 ft/s", SpeedToSI, SpeedFromSI, UNITS_US, 100.0, 30.48},
        {"1.5 kg", WeightToSI, WeightFromSI, UNITS_SI, 1.5, 1.5},
        {"1 lbm", WeightToSI, WeightFromSI, UNITS_US, 1.0, 0.45359237},
        {"0.3 mm", DiameterToSI, DiameterFromSI, UNITS_SI, 0.3, 0.0003},
        {"10 mils", DiameterToSI, DiameterFromSI, UNITS_US, 10.0, 0.000254},
        {"15 C", TemperatureToSI, TemperatureFromSI, UNITS_SI, 15.0, 288.15},
        {"59 F", TemperatureToSI, TemperatureFromSI, UNITS_US, 59.0, 288.15},
        {"-40 F", TemperatureToSI, TemperatureFromSI, UNITS_US, -40.0, 233.15},
        {"760 mmHg", PressureToSI, PressureFromSI, UNITS_SI, 760.0, 101325.02519685039},
        {"29.92 inHg", PressureToSI, PressureFromSI, UNITS_US, 29.92, 101320.75888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance is relative, which suits both 0.000254 m and 101325 Pa; it relies on the
        // SI values being positive.
        EXPECT_NEAR(c.toSI(c.display, c.units), c.si, 1e-12 * c.si);
        // The display value can be negative, as with -40 F, and without fabs the tolerance would
        // be negative and the check could not pass.
        EXPECT_NEAR(c.fromSI(c.toSI(c.display, c.units), c.units), c.display,
                    1e-12 * std::fabs(c.display));
    }
    EXPECT_NEAR(MM_PER_MIL, 0.0254, 1e-15);
}
