#include "atmosphere/standard_atmosphere.h"

#include <gtest/gtest.h>

#include "tests/support/printed.h"

TEST(StandardAtmosphere, ConstructorLeavesTheSeaLevelState) {
    const CStandardAtmosphere atm;
    // These digits hold only with the table's ln(T/M) rounded to 8 decimals.
    EXPECT_TRUE(MatchesPrinted(atm.m_stdPressure, "101324.9989"));
    EXPECT_TRUE(MatchesPrinted(atm.m_stdDensity, "1.2249991"));
    EXPECT_NEAR(atm.m_stdTemperature, 288.15, 288.15 * 2e-8);
    EXPECT_NEAR(atm.m_stdPressure, 101325.0, 101325.0 * 2e-8);
    EXPECT_EQ(atm.m_altitude, 0.0);
}

namespace {

struct StateCase {
    double z;
    const char* pressure;
    const char* density;  // nullptr: not checked
    const char* temperature;
};

const StateCase kStates[] = {
    {5.0, "54051.6", "0.73647", "255.678"},
    // The first row of an isothermal layer still takes the gradient formula of the layer below.
    {11.019, "22632.0", nullptr, "216.65"},
    // Below the table the first interval continues in a straight line.
    {-1.0, "113920.8", nullptr, "294.646"},
};

}  // namespace

TEST(StandardAtmosphere, StateAtAltitude) {
    CStandardAtmosphere atm;
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.z);
        atm.SetAltitude(c.z);
        EXPECT_EQ(atm.m_altitude, c.z);
        EXPECT_TRUE(MatchesPrinted(atm.m_stdPressure, c.pressure));
        EXPECT_TRUE(MatchesPrinted(atm.m_stdTemperature, c.temperature));
        if (c.density != nullptr) {
            EXPECT_TRUE(MatchesPrinted(atm.m_stdDensity, c.density));
        }
    }
}

TEST(StandardAtmosphere, StateAtAnIsothermalLayerFollowsAltitude) {
    CStandardAtmosphere atm;
    atm.SetAltitude(16.0);
    const double p16 = atm.m_stdPressure;
    atm.SetAltitude(13.5);
    const double tMid = atm.m_stdTemperature;
    EXPECT_NEAR(tMid, 216.65, 1e-4);
    // ln p halfway between the rows at 11.019 and 16 km (interval 3 is isothermal).
    EXPECT_NEAR(std::log(atm.m_stdPressure),
                10.02712011 + (9.24501229 - 10.02712011) * (13.5 - 11.019) / (16.0 - 11.019),
                1e-12);
    EXPECT_NEAR(std::log(p16), 9.24501229, 1e-12);
}

namespace {

struct InverseCase {
    bool density;  // true: DensityAltitude, false: PressureAltitude
    double argument;
    const char* altitudeKm;
};

const InverseCase kInverses[] = {
    {true, 1.0, "2.0656"},
    {true, 1.3, "-0.6237"},
    {false, 90000.0, "0.9891"},
    {false, 50000.0, "5.5799"},
};

}  // namespace

TEST(StandardAtmosphere, InverseLookups) {
    CStandardAtmosphere atm;
    for (const InverseCase& c : kInverses) {
        SCOPED_TRACE(c.argument);
        const double h =
            c.density ? atm.DensityAltitude(c.argument) : atm.PressureAltitude(c.argument);
        EXPECT_TRUE(MatchesPrinted(h, c.altitudeKm));
    }
}

TEST(StandardAtmosphere, SeaLevelInversesAreZeroAndDenserAirIsBelow) {
    CStandardAtmosphere atm;
    EXPECT_NEAR(atm.DensityAltitude(1.225), 0.0, 1e-5);
    EXPECT_NEAR(atm.PressureAltitude(101325.0), 0.0, 1e-5);
    EXPECT_LT(atm.DensityAltitude(1.23), 0.0);
}

TEST(StandardAtmosphere, InversionLeavesTheStateAtItsLastEvaluation) {
    CStandardAtmosphere atm;
    atm.SetAltitude(3.0);
    const double h = atm.DensityAltitude(1.0);
    EXPECT_NE(atm.m_altitude, 3.0);
    // The last evaluation is one kilometre above the last-but-one estimate, close to the answer.
    EXPECT_NEAR(atm.m_altitude, h + 1.0, 0.01);
}
