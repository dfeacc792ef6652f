/*
 * Sets temperature, pressure and humidity on a CAtmosphere and compares its fields with printed
 * digits, exact values or the fields of another air. AirAt builds an air through the three setters
 * followed by ComputeUSUnits, and tests of derived values start from it. AirBits turns an air into
 * a list of integers, so that the last test can compare an air with a past against a fresh one.
 */
#include "atmosphere/atmosphere.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/support/printed.h"

TEST(SaturationVapourPressure, IsExactlyTheReferenceAtTheReferencePoint) {
    // The comparison has no tolerance: at 273.11 K the result has to be 611.0 to the last bit.
    EXPECT_EQ(SaturationVapourPressure(273.11), 611.0);
}

TEST(Atmosphere, ConstructorTakesTheStandardSeaLevelAir) {
    const CAtmosphere air;
    EXPECT_NEAR(air.m_temperature, 288.15, 1e-6);
    EXPECT_TRUE(MatchesPrinted(air.m_pressure, "101324.9989"));
    EXPECT_TRUE(MatchesPrinted(air.m_density, "1.2249991"));
    EXPECT_EQ(air.m_relHumidity, 0.0);
    // At zero humidity the vapour may not add even a rounding error, so the two densities must be
    // identical.
    EXPECT_EQ(air.m_humidDensity, air.m_density);
}

namespace {

// Humidity is a fraction, 0.5 for half saturated. ComputeUSUnits comes after the setters, so that
// it works from the final air and not from a mix of old and new inputs.
CAtmosphere AirAt(double temperatureK, double pressurePa, double humidity) {
    CAtmosphere air;
    air.SetTemperatureK(temperatureK);
    air.SetPressurePa(pressurePa);
    air.SetHumidityFraction(humidity);
    air.ComputeUSUnits();
    return air;
}

}  // namespace

TEST(Atmosphere, HumidSeaLevelAir) {
    const CAtmosphere air = AirAt(288.15, 101325.0, 0.5);
    EXPECT_TRUE(MatchesPrinted(air.m_satPressure, "1706.44"));
    // Humidity times saturation pressure: 0.5 * 1706.44 = 853.22 Pa.
    EXPECT_TRUE(MatchesPrinted(air.m_vapourPressure, "853.22"));
    EXPECT_TRUE(MatchesPrinted(air.m_density, "1.224999"));
    // Vapour is lighter than the dry air it displaces, so the density drops below the 1.224999
    // above and the density altitude becomes positive although the pressure altitude is zero.
    EXPECT_TRUE(MatchesPrinted(air.m_humidDensity, "1.221100"));
    // 1.2211 kg/m3 / 515.3788 = 0.0023693 slug/ft3.
    EXPECT_TRUE(MatchesPrinted(air.m_humidDensityUS, "0.0023693"));
    EXPECT_TRUE(MatchesPrinted(air.m_humidDensityAltitude, "0.0332"));
    EXPECT_NEAR(air.m_pressureAltitude, 0.0, 1e-6);
    EXPECT_TRUE(MatchesPrinted(air.m_viscosity * 1e5, "1.78938"));
    // The divisor is the dry density: 1.78938 / 1.224999 = 1.46072, while the humid density would
    // give about 1.4654.
    EXPECT_TRUE(MatchesPrinted(air.m_kinViscosity * 1e5, "1.46072"));
}

TEST(Atmosphere, WarmHumidAirAtAltitude) {
    const CAtmosphere air = AirAt(303.15, 95000.0, 0.8);
    EXPECT_TRUE(MatchesPrinted(air.m_humidDensity, "1.07698"));
    EXPECT_TRUE(MatchesPrinted(air.m_humidDensityAltitude, "1.3222"));
    EXPECT_TRUE(MatchesPrinted(air.m_pressureAltitude, "0.5407"));
    EXPECT_TRUE(MatchesPrinted(air.m_pressureAltitudeFt, "1773.9"));
}

TEST(Atmosphere, DryAndSaturatedAir) {
    const CAtmosphere dry = AirAt(288.15, 101325.0, 0.0);
    EXPECT_EQ(dry.m_vapourPressure, 0.0);
    EXPECT_EQ(dry.m_humidDensity, dry.m_density);
    const CAtmosphere saturated = AirAt(288.15, 101325.0, 1.0);
    // Full humidity must hand the saturation pressure through unchanged, hence the exact
    // comparison.
    EXPECT_EQ(saturated.m_vapourPressure, saturated.m_satPressure);
}

TEST(Atmosphere, HumidityIsClamped) {
    struct Case {
        double given;
        double stored;
    };
    // NaN needs its own row because it compares false with both limits, so a clamp made of
    // comparisons alone can let it through; it has to be stored as 0.
    const Case cases[] = {
        {1.7, 1.0}, {-0.2, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}, {0.25, 0.25}};
    for (const Case& c : cases) {
        CAtmosphere air;
        air.SetHumidityFraction(c.given);
        EXPECT_EQ(air.m_relHumidity, c.stored) << c.given;
    }
}

TEST(Atmosphere, HumiditySetterDoesNotRecomputeTheDryAir) {
    CAtmosphere air;
    air.SetTemperatureK(300.0);
    // Taken after the temperature is set, so that only the humidity call lies between these values
    // and the checks.
    const double viscosity = air.m_viscosity;
    const double pressureAltitude = air.m_pressureAltitude;
    air.SetHumidityFraction(0.6);
    EXPECT_EQ(air.m_viscosity, viscosity);
    EXPECT_EQ(air.m_pressureAltitude, pressureAltitude);
    EXPECT_LT(air.m_humidDensity, air.m_density);
}

namespace {

// Every field of the air, as bits.
std::vector<std::uint64_t> AirBits(const CAtmosphere& a) {
    std::vector<std::uint64_t> bits;
    for (double v :
         {a.m_pressure, a.m_pressureAltitude, a.m_density, a.m_temperature, a.m_viscosity,
          a.m_kinViscosity, a.m_relHumidity, a.m_vapourPressure, a.m_satPressure, a.m_humidDensity,
          a.m_humidDensityAltitude, a.m_pressureAltitudeFt, a.m_humidDensityUS, a.m_stdPressure,
          a.m_stdDensity, a.m_stdTemperature, a.m_altitude}) {
        // Comparing bits tells 0.0 from -0.0 and lets a NaN equal an identical NaN, which == on
        // doubles does not. A field left out of the list above would go unchecked.
        bits.push_back(std::bit_cast<std::uint64_t>(v));
    }
    return bits;
}

}  // namespace

// The air remembers what it worked out for the last temperature and altitudes; whatever came
// before, the same values must give the bits of an air set to them afresh.
TEST(Atmosphere, AnAirSetAgainIsBitForBitAFreshOne) {
    struct Step {
        double temperatureK, pressurePa, humidity;
    };
    struct Case {
        const char* what;
        std::vector<Step> before;
    };
    // The rows differ in what the last step leaves behind: the target air itself, another
    // temperature, the same temperature with other pressure and humidity, or an air that differs
    // in all three.
    const Case cases[] = {
        {"the same air again", {{303.15, 95000.0, 0.8}, {303.15, 95000.0, 0.8}}},
        {"another temperature in between", {{303.15, 95000.0, 0.8}, {250.0, 95000.0, 0.8}}},
        {"another pressure and humidity in between", {{303.15, 60000.0, 0.1}}},
        {"cold dry air before", {{210.0, 150000.0, 0.0}}},
    };
    const CAtmosphere fresh = AirAt(303.15, 95000.0, 0.8);
    // What follows from the temperature alone is that of 303.15 K, not of the air before.
    EXPECT_TRUE(MatchesPrinted(fresh.m_viscosity * 1e5, "1.860869"));
    EXPECT_EQ(fresh.m_satPressure, SaturationVapourPressure(303.15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAtmosphere air;
        for (const Step& s : c.before) {
            air.SetTemperatureK(s.temperatureK);
            air.SetPressurePa(s.pressurePa);
            air.SetHumidityFraction(s.humidity);
        }
        // The same calls in the same order as in AirAt, so that the past of the air is the only
        // difference from the fresh one.
        air.SetTemperatureK(303.15);
        air.SetPressurePa(95000.0);
        air.SetHumidityFraction(0.8);
        air.ComputeUSUnits();
        EXPECT_EQ(AirBits(air), AirBits(fresh));
    }
}
