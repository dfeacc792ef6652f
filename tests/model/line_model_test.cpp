/*
 * Checks how the model takes in its inputs: the defaults of a fresh model, the conversion and
 * clamping in each setter, and the geometry derived from the lengths and the handle angle. Setters
 * read their arguments in the units currently set and store SI values, and getters convert back.
 * Most setter checks are rows of one table, each run on a fresh model. The last tests cover
 * geometries that have no solution and the angles remembered from one geometry to the next.
 */
#include "model/line_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "base/units.h"
#include "tests/support/printed.h"

TEST(LineModel, FreshModelHoldsTheDefaultCase) {
    const CLineModel model;
    // With no handle radius the circle is as large as the line is long, 20 m, and with no cover
    // the whole line is exposed.
    EXPECT_EQ(model.m_circleRadius, 20.0);
    EXPECT_EQ(model.m_exposedFraction, 1.0);
    EXPECT_EQ(model.m_speed, 30.0);
    EXPECT_EQ(model.m_wind, 0.0);
    // Stored in metres, though the setter takes mm: this is the 0.1 mm line.
    EXPECT_EQ(model.m_lineDiameter, 0.0001);
    EXPECT_EQ(model.m_numLines, 2);
    EXPECT_EQ(model.m_weight, 1.5);
    EXPECT_EQ(model.m_units, UNITS_SI);
}

namespace {

// One call of a setter and one value to read afterwards. Reading through a function lets a row
// look at a stored member, a getter or a reported result alike; counts are converted to double on
// the way.
struct SetterCase {
    const char* what;
    // The system in which the row's setter arguments are given. The stored members that are read
    // back are in SI whichever system is chosen.
    UnitSystem units;
    std::function<void(CLineModel&)> set;
    std::function<double(const CLineModel&)> read;
    double expected;
    // Rows that end on a limit or store the value unchanged can be exact; conversions that round
    // need some room.
    double tolerance;  // 0: exact
};

// Values outside a range are moved to its nearest limit, such as an airspeed of 0.5 to 1 or 400 to
// 150. The handle angle is the exception: 200 degrees becomes 0, not 180, while 180 and -180
// themselves pass. The stored angle is in radians and the reported one in degrees. For the circle
// radius row, 0.361 * sin(56.3 deg) = 0.3003 and 0.361 * cos(56.3 deg) = 0.2003, so the radius is
// sqrt(15.92^2 - 0.3003^2) + 0.2003 = 16.1175.
const SetterCase kSetters[] = {
    // Speeds: a wind stronger than the airspeed becomes a tailwind equal to it.
    {"tailwind equal to airspeed", UNITS_SI, [](CLineModel& m) { m.SetSpeeds(30, 40); },
     [](const CLineModel& m) { return m.m_wind; }, 30.0, 0},
    {"no upwind speed", UNITS_SI, [](CLineModel& m) { m.SetSpeeds(30, 40); },
     [](const CLineModel& m) { return m.m_upwindSpeed; }, 0.0, 0},
    {"strong headwind turns", UNITS_SI, [](CLineModel& m) { m.SetSpeeds(30, -40); },
     [](const CLineModel& m) { return m.m_wind; }, 30.0, 0},
    {"moderate headwind stays", UNITS_SI, [](CLineModel& m) { m.SetSpeeds(30, -10); },
     [](const CLineModel& m) { return m.m_upwindSpeed; }, 40.0, 0},
    {"wind ratio", UNITS_SI, [](CLineModel& m) { m.SetSpeeds(30, -10); },
     [](const CLineModel& m) { return m.m_windRatio; }, -1.0 / 3.0, 1e-15},
    {"slowest airspeed", UNITS_SI, [](CLineModel& m) { m.SetSpeeds(0.5, 0); },
     [](const CLineModel& m) { return m.m_speed; }, 1.0, 0},
    {"airspeed not a number", UNITS_SI,
     [](CLineModel& m) { m.SetSpeeds(std::numeric_limits<double>::quiet_NaN(), 0); },
     [](const CLineModel& m) { return m.m_speed; }, 1.0, 0},
    {"fastest airspeed", UNITS_SI, [](CLineModel& m) { m.SetSpeeds(400, 0); },
     [](const CLineModel& m) { return m.m_speed; }, 150.0, 0},
    {"airspeed in ft/s", UNITS_US, [](CLineModel& m) { m.SetSpeeds(100, 0); },
     [](const CLineModel& m) { return m.m_speed; }, 30.48, 1e-12},
    // Diameter
    {"10 mils", UNITS_US, [](CLineModel& m) { m.SetLineDiameter(10); },
     [](const CLineModel& m) { return m.m_lineDiameter; }, 0.000254, 1e-18},
    {"thinnest line", UNITS_SI, [](CLineModel& m) { m.SetLineDiameter(0.01); },
     [](const CLineModel& m) { return m.m_lineDiameter; }, 0.000025, 0},
    {"thickest line", UNITS_SI, [](CLineModel& m) { m.SetLineDiameter(5); },
     [](const CLineModel& m) { return m.m_lineDiameter; }, 0.0035, 0},
    // Weight
    {"one pound", UNITS_US, [](CLineModel& m) { m.SetWeight(1); },
     [](const CLineModel& m) { return m.m_weight; }, 0.45359237, 0},
    {"lightest", UNITS_SI, [](CLineModel& m) { m.SetWeight(0); },
     [](const CLineModel& m) { return m.m_weight; }, 0.05, 0},
    {"heaviest", UNITS_SI, [](CLineModel& m) { m.SetWeight(31); },
     [](const CLineModel& m) { return m.m_weight; }, 30.0, 0},
    // Geometry
    {"angle past 180 resets", UNITS_SI, [](CLineModel& m) { m.SetGeometry(20, 0, 0, 200); },
     [](const CLineModel& m) { return m.m_handleAngle; }, 0.0, 0},
    {"reset angle reported", UNITS_SI, [](CLineModel& m) { m.SetGeometry(20, 0, 0, 200); },
     [](const CLineModel& m) { return m.m_results.handleAngle; }, 0.0, 0},
    {"angle of 180 passes", UNITS_SI, [](CLineModel& m) { m.SetGeometry(20, 0, 0, 180); },
     [](const CLineModel& m) { return m.m_handleAngle; }, PI, 0},
    {"angle of -180 reported", UNITS_SI, [](CLineModel& m) { m.SetGeometry(20, 0, 0, -180); },
     [](const CLineModel& m) { return m.m_results.handleAngle; }, -180.0, 0},
    {"line angle", UNITS_SI, [](CLineModel& m) { m.SetGeometry(15.92, 0.361, 0.337, 56.3); },
     [](const CLineModel& m) { return m.m_lineAngle; }, 0.018866, 5e-7},
    {"handle projection", UNITS_SI, [](CLineModel& m) { m.SetGeometry(15.92, 0.361, 0.337, 56.3); },
     [](const CLineModel& m) { return m.m_handleProjection; }, 0.012223, 5e-7},
    {"circle radius", UNITS_SI, [](CLineModel& m) { m.SetGeometry(15.92, 0.361, 0.337, 56.3); },
     [](const CLineModel& m) { return m.m_circleRadius; }, 16.1175, 5e-5},
    {"exposed fraction", UNITS_SI, [](CLineModel& m) { m.SetGeometry(15.92, 0.361, 0.337, 56.3); },
     [](const CLineModel& m) { return m.m_exposedFraction; }, 0.978832, 5e-7},
    {"shortest line", UNITS_SI, [](CLineModel& m) { m.SetGeometry(0.01, 0, 0, 0); },
     [](const CLineModel& m) { return m.m_lineLength; }, 0.03625, 0},
    {"line fully covered", UNITS_SI, [](CLineModel& m) { m.SetGeometry(10, 0, 10, 0); },
     [](const CLineModel& m) { return m.m_exposedFraction; }, 0.0, 0},
    {"largest handle radius", UNITS_SI, [](CLineModel& m) { m.SetGeometry(20, 10, 0, 0); },
     [](const CLineModel& m) { return m.m_handleRadius; }, 8.0, 0},
    {"lengths in feet", UNITS_US, [](CLineModel& m) { m.SetGeometry(60, 1, 1, 0); },
     [](const CLineModel& m) { return m.m_lineLength; }, 18.288, 1e-12},
    // Air
    {"15 C", UNITS_SI, [](CLineModel& m) { m.SetTemperature(15); },
     [](const CLineModel& m) { return m.m_caseAir.m_temperature; }, 288.15, 1e-12},
    {"coldest", UNITS_SI, [](CLineModel& m) { m.SetTemperature(-100); },
     [](const CLineModel& m) { return m.m_caseAir.m_temperature; }, 203.15, 1e-12},
    {"hottest", UNITS_SI, [](CLineModel& m) { m.SetTemperature(500); },
     [](const CLineModel& m) { return m.m_caseAir.m_temperature; }, 403.15, 1e-12},
    {"59 F", UNITS_US, [](CLineModel& m) { m.SetTemperature(59); },
     [](const CLineModel& m) { return m.m_caseAir.m_temperature; }, 288.15, 1e-12},
    {"760 mmHg", UNITS_SI, [](CLineModel& m) { m.SetPressure(760); },
     [](const CLineModel& m) { return m.m_caseAir.m_pressure; }, 101325.03, 0.005},
    {"29.92 inHg", UNITS_US, [](CLineModel& m) { m.SetPressure(29.92); },
     [](const CLineModel& m) { return m.m_caseAir.m_pressure; }, 101320.8, 0.05},
    {"lowest pressure", UNITS_SI, [](CLineModel& m) { m.SetPressure(1); },
     [](const CLineModel& m) { return m.m_caseAir.m_pressure; }, 500.0, 0},
    {"humidity above 100", UNITS_SI, [](CLineModel& m) { m.SetRelativeHumidity(150); },
     [](const CLineModel& m) { return m.m_caseAir.m_relHumidity; }, 1.0, 0},
    {"humidity read back", UNITS_SI, [](CLineModel& m) { m.SetRelativeHumidity(150); },
     [](const CLineModel& m) { return m.GetRelativeHumidity(); }, 100.0, 0},
    {"humidity below 0", UNITS_SI, [](CLineModel& m) { m.SetRelativeHumidity(-5); },
     [](const CLineModel& m) { return m.m_caseAir.m_relHumidity; }, 0.0, 0},
    // Counts
    {"no lines", UNITS_SI, [](CLineModel& m) { m.SetNumLines(0); },
     [](const CLineModel& m) { return m.m_numLines; }, 1.0, 0},
    {"seven lines", UNITS_SI, [](CLineModel& m) { m.SetNumLines(7); },
     [](const CLineModel& m) { return m.m_results.numLines; }, 5.0, 0},
};

}  // namespace

TEST(LineModel, SettersConvertAndClamp) {
    for (const SetterCase& c : kSetters) {
        SCOPED_TRACE(c.what);
        // A new model for each row, so that a limit reached in one row cannot leak into the next.
        CLineModel model;
        // The units must be set before the setter runs, since they decide how its argument is
        // read: 10 is 0.000254 m in mils, but taken as mm it would be cut to the thickest line,
        // 0.0035 m.
        model.SetUnits(c.units);
        c.set(model);
        // A tolerance of 0 selects EXPECT_EQ, which reports a plain mismatch instead of a
        // distance.
        if (c.tolerance == 0) {
            EXPECT_EQ(c.read(model), c.expected);
        } else {
            EXPECT_NEAR(c.read(model), c.expected, c.tolerance);
        }
    }
}

TEST(LineModel, EffectiveLineCdStaysInTheModelsRange) {
    struct Case {
        double integral;
        double cd;
    };
    // The result is held between 0.125 and 4, both limits included. A negative integral, which a
    // headwind can cause, and a NaN both give the lower limit, so figures computed from the
    // coefficient stay finite in that factor. DragCoefficient differs here: it sends a NaN to its
    // top range.
    const Case cases[] = {
        {0.0, 0.125},   {-0.3, 0.125}, {std::numeric_limits<double>::quiet_NaN(), 0.125},
        {0.125, 0.125}, {1.2, 1.2},    {4.0, 4.0},
        {10.0, 4.0},
    };
    for (const Case& c : cases) {
        // Exact, because a value inside the range must pass through unchanged and a limit is
        // returned as it is.
        EXPECT_EQ(CLineModel::EffectiveLineCd(c.integral), c.cd) << c.integral;
    }
}

TEST(LineModel, SetUnitsConvertsNothing) {
    CLineModel model;
    model.SetTemperature(20);
    // Changes how numbers are read and returned from here on, not what is stored: the 20 C set
    // before comes back as 20 * 9 / 5 + 32 = 68 F.
    model.SetUnits(UNITS_US);
    EXPECT_NEAR(model.GetTemperature(), 68.0, 1e-12);
    model.SetPressure(29.92);
    EXPECT_NEAR(model.GetPressure(), 29.92, 1e-12);
    model.SetUnits(UNITS_SI);
    // The pressure given in inHg is now returned in mmHg: 29.92 * 25.4 is about 759.97.
    EXPECT_NEAR(model.GetPressure(), 29.92 * INHG_IN_PA / MMHG_IN_PA, 1e-9);
}

TEST(LineModel, GeometryWithoutAFlightCircleIsNotANumber) {
    CLineModel model;
    // The setter's limits let this through, but a handle of 2 m at 90 degrees reaches 2 m sideways
    // and a line of 1 m cannot make up for that. The sine of the line angle would have to be 2 /
    // 1, and the arcsine of 2 is NaN.
    model.SetGeometry(1.0, 2.0, 0.0, 90.0);
    EXPECT_TRUE(std::isnan(model.m_lineAngle));
    // The NaN carries on into the circle radius, so it can be recognised there too and is not
    // replaced by a default.
    EXPECT_TRUE(std::isnan(model.m_circleRadius));
}

// The model remembers the angles of its last geometry; whatever came before, the same geometry
// must give the bits of a model set to it afresh.
TEST(LineModel, AGeometrySetAgainIsBitForBitAFreshOne) {
    struct Case {
        const char* what;
        double lineLength, handleRadius, handleAngle;
    };
    // Each row leaves a different memory behind. Two of them change just the angle or just the
    // radius ratio, so a lookup that compared one of the two would return stale angles. The last
    // row doubles both lengths: 0.722 / 31.84 equals 0.361 / 15.92, so the angles may be reused,
    // but the circle radius is a length and must be computed anew.
    const Case cases[] = {
        {"the same geometry", 15.92, 0.361, 56.3},
        {"the same radius ratio, another angle", 15.92, 0.361, -30.0},
        {"the same angle, another radius ratio", 15.92, 0.5, 56.3},
        {"a longer line and a wider handle in proportion", 31.84, 0.722, 56.3},
    };
    // The reference is set once from the default state and is not changed in the loop.
    CLineModel fresh;
    fresh.SetGeometry(15.92, 0.361, 0.337, 56.3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLineModel model;
        // This first geometry is there to fill the memory; the one that follows is the one
        // checked.
        model.SetGeometry(c.lineLength, c.handleRadius, 0.337, c.handleAngle);
        model.SetGeometry(15.92, 0.361, 0.337, 56.3);
        // Bits are compared because angles recomputed along another path could agree to many
        // digits and still differ in the last one.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(model.m_lineAngle),
                  std::bit_cast<std::uint64_t>(fresh.m_lineAngle));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(model.m_handleProjection),
                  std::bit_cast<std::uint64_t>(fresh.m_handleProjection));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(model.m_circleRadius),
                  std::bit_cast<std::uint64_t>(fresh.m_circleRadius));
    }
}
