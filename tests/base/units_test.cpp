#include "base/units.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(c.value, c.expected) << c.name;
    }
    EXPECT_EQ(UNITS_SI, 0);
    EXPECT_EQ(UNITS_US, 1);
}
