// What the field asks of the model: the pull in g, a rated strength of the line, and flight
// above the handle, against the formulas and, level, bit for bit as before.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/units.h"
#include "model/line_model.h"
#include "tests/model/new_case.h"
#include "tests/model/quadrature_fixture.h"
#include "tests/support/same_bits.h"

namespace {

class FieldFigures : public WithQuadrature {};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectRelative(double got, double want, double tolerance = 1e-12) {
    EXPECT_NEAR(got / want, 1.0, tolerance) << got << " against " << want;
}

}  // namespace

// The tension over the weight's pull, N per kg-weight in SI and lbf per lbm in US units: the
// same number either way.
TEST_F(FieldFigures, ThePullInGInBothUnitSystems) {
    struct Case {
        const char* what;
        bool newCase;
        double windspeed;
        double pullG;
    };
    const Case cases[] = {
        {"the new case: 60.999 N on 0.35 kg", true, 0.0, 17.771918416267326},
        {"the fresh model: 67.5 N on 1.5 kg", false, 0.0, 67.5 / (1.5 * G_STANDARD)},
        {"the new case in a wind of 10 m/s, the upwind side", true, 10.0,
         0.35 * 43.0 * 43.0 / 16.117465628432775 / (0.35 * G_STANDARD)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLineModel model;
        if (c.newCase) {
            SetNewCase(model);
        }
        model.SetSpeeds(model.m_speed, c.windspeed);
        const LineResults si = Compute(model, UNITS_SI);
        const LineResults us = Compute(model, UNITS_US);
        ExpectRelative(si.tensionG, c.pullG, 1e-9);
        EXPECT_TRUE(SameBits(si.tensionG, us.tensionG));
        ExpectRelative(si.lineTension / (si.weight * G_STANDARD), si.tensionG);
        ExpectRelative(us.lineTension / us.weight, us.tensionG);
        // Level, the wing lifts the weight.
        ExpectRelative(si.lift, si.weight * G_STANDARD);
        ExpectRelative(us.lift, us.weight);
    }
}

TEST_F(FieldFigures, ARatedStrengthIsWhatTheSafeLoadIsOf) {
    struct Case {
        const char* what;
        UnitSystem units;
        double strength;  // in the units of the case
        double percent;   // of the tension 60.999 N
    };
    const Case cases[] = {
        {"250 N", UNITS_SI, 250.0, 100.0 * 60.99904430791078 / 250.0},
        {"56.25 lbf", UNITS_US, 56.25, 100.0 * 60.99904430791078 / (56.25 * LBF_IN_N)},
        {"not given: the fit for music wire", UNITS_SI, kNaN, 36.11180634308493},
        {"0: not a strength, the fit", UNITS_SI, 0.0, 36.11180634308493},
        {"negative: the fit", UNITS_US, -10.0, 36.11180634308493},
        {"infinite: the fit", UNITS_SI, std::numeric_limits<double>::infinity(), 36.11180634308493},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLineModel model;
        SetNewCase(model);
        model.SetUnits(c.units);
        model.SetLineStrength(c.strength);
        const LineResults r = Compute(model, c.units);
        ExpectRelative(r.safeLoadPercent, c.percent, 1e-9);
        EXPECT_EQ(model.HasLineStrength(), std::isfinite(c.strength) && c.strength > 0.0);
        // The other side of the circle is compared with the same strength.
        model.SetSpeeds(53.0 / (c.units == UNITS_US ? FT_IN_M : 1.0), 0.0);
        ExpectRelative(model.SafeLoadPercent(model.DownwindTension()), c.percent, 1e-9);
        if (model.HasLineStrength()) {
            ExpectRelative(r.lineStrength, c.strength);
        } else {
            EXPECT_TRUE(std::isnan(r.lineStrength));
        }
    }
}

// The level geometry tilted up by e: a horizontal circle of radius R cos e, the tension
// m (V - W)^2 / R - m g sin e, the lap 2 pi R cos e / sqrt(V^2 - W^2), the timed speed on a
// circle of the line's length, the lift (m g + T sin e) / cos e; the line integrals stand, and
// the drag's angles, offsets and power are the drag over T.
TEST_F(FieldFigures, FlightAboveTheHandleAgainstTheFormulas) {
    struct Case {
        const char* what;
        double elevation, airspeed, windspeed;
    };
    const Case cases[] = {
        {"30 degrees", 30.0, 53.0, 0.0},
        {"45 degrees in a wind", 45.0, 53.0, 6.0},
        {"60 degrees against a wind", 60.0, 40.0, -5.0},
        {"a thousandth of a degree", 0.001, 53.0, 0.0},
        {"89 degrees", 89.0, 30.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLineModel model;
        SetNewCase(model);
        model.SetSpeeds(c.airspeed, c.windspeed);
        const LineResults level = Compute(model, UNITS_SI);
        model.SetElevation(c.elevation);
        const LineResults tilted = Compute(model, UNITS_SI);
        const LineResults us = Compute(model, UNITS_US);

        const double e = c.elevation * DEG_IN_RAD;
        const double m = 0.35;
        const double g = G_STANDARD;
        const double R = level.circleRadius;
        const double V = c.airspeed;
        const double W = c.windspeed;
        const double T = m * (V - W) * (V - W) / R - m * g * std::sin(e);
        ExpectRelative(tilted.lineTension, T);
        ExpectRelative(tilted.lapTime, TWO_PI * R * std::cos(e) / std::sqrt(V * V - W * W));
        ExpectRelative(tilted.timedSpeed, TWO_PI * level.lineLength / tilted.lapTime);
        ExpectRelative(tilted.lift, (m * g + T * std::sin(e)) / std::cos(e));
        ExpectRelative(tilted.tensionG, T / (m * g));
        ExpectRelative(model.DownwindTension(), m * (V + W) * (V + W) / R - m * g * std::sin(e));
        // The drag is that of level flight, over the tilted tension.
        EXPECT_TRUE(SameBits(tilted.linesDragArea, level.linesDragArea));
        EXPECT_TRUE(SameBits(tilted.dynamicPressure, level.dynamicPressure));
        EXPECT_EQ(model.m_tipEvaluations, 33);
        ExpectRelative(tilted.tipDragTangent, level.tipDragTangent * level.lineTension / T);
        ExpectRelative(tilted.projectedOffset, level.projectedOffset * level.lineTension / T);
        ExpectRelative(tilted.powerRequired, tilted.totalAngle * T * V);
        ExpectRelative(tilted.safeLoadPercent, level.safeLoadPercent * T / level.lineTension);
        // The elevation is an angle, the same in both systems; the lift a force.
        EXPECT_EQ(tilted.elevation, c.elevation);
        EXPECT_EQ(us.elevation, c.elevation);
        ExpectRelative(us.lift, tilted.lift / LBF_IN_N);
        ExpectRelative(us.lineTension, T / LBF_IN_N);
        EXPECT_TRUE(SameBits(us.tensionG, tilted.tensionG));
    }
}

TEST_F(FieldFigures, OverheadTheCircleIsAPointAndTheTensionThatAtTheTopOfALoop) {
    CLineModel model;
    SetNewCase(model);
    model.SetElevation(90.0);
    const LineResults r = Compute(model, UNITS_SI);
    const double R = r.circleRadius;
    ExpectRelative(r.lineTension, 0.35 * 53.0 * 53.0 / R - 0.35 * G_STANDARD);
    EXPECT_EQ(r.lapTime, 0.0);
    EXPECT_EQ(r.timedSpeed, std::numeric_limits<double>::infinity());
    EXPECT_EQ(r.lift, std::numeric_limits<double>::infinity());
}

TEST_F(FieldFigures, TheElevationIsClampedToLevelAndOverhead) {
    struct Case {
        double typed, used;
    };
    const Case cases[] = {{-5.0, 0.0},  {0.0, 0.0},    {37.5, 37.5},
                          {90.0, 90.0}, {120.0, 90.0}, {kNaN, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CLineModel model;
        model.SetElevation(c.typed);
        EXPECT_EQ(Compute(model, UNITS_SI).elevation, c.used);
    }
}

// Level flight takes the arithmetic it always took: a model brought back to level after a
// flight above the handle gives every bit of one that never left it.
TEST_F(FieldFigures, BackToLevelEveryBitIsAsBefore) {
    for (const double windspeed : {0.0, 7.5, -3.0}) {
        SCOPED_TRACE(windspeed);
        CLineModel never;
        SetNewCase(never);
        never.SetSpeeds(53, windspeed);
        const LineResults before = Compute(never, UNITS_US);
        const double downwind = never.DownwindTension();

        CLineModel back = never;
        back.SetElevation(45.0);
        back.SetLineStrength(250.0);
        Compute(back, UNITS_US);
        back.SetElevation(0.0);
        back.SetLineStrength(kNaN);
        EXPECT_TRUE(SameBits(Compute(back, UNITS_US), before));
        EXPECT_TRUE(SameBits(back.DownwindTension(), downwind));
    }
}
