/*
 * Runs the whole calculation on a few models and checks the results against printed figures,
 * closed formulas and the limits of the fits. Each test sets up a model through its setters,
 * computes it in SI or US units and looks at the returned LineResults. One table of member
 * pointers lets a single loop compare the same fields across several runs. The last test ties each
 * result field to its unit names by comparing the two systems with each other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/units.h"
#include "model/line_model.h"
#include "tests/model/new_case.h"
#include "tests/model/quadrature_fixture.h"
#include "tests/support/printed.h"

namespace {

// One result field with its expected figure in three runs. The figures are text, so that trailing
// zeros such as those of 52.2310 and 60.9990 keep the number of printed digits, which a double
// would lose.
struct Row {
    const char* field;
    double LineResults::*member;
    const char* newCaseSI;
    const char* newCaseUS;
    const char* freshSI;
};

// The rows hang together, which helps when a figure has to change. For the fresh model the tension
// is 1.5 * 30 * 30 / 20 = 67.5 N and the lap 2 pi * 20 / 30 = 4.18879 s. The projected offset is
// in cm in SI but in feet in US units: 41.2315 / 30.48 = 1.35274.
const Row kRows[] = {
    {"weight", &LineResults::weight, "0.35", "0.771618", "1.5"},
    {"coverLength", &LineResults::coverLength, "0.337", "1.10564", "0"},
    {"handleRadius", &LineResults::handleRadius, "0.361", "1.18438", "0"},
    {"lineLength", &LineResults::lineLength, "15.92", "52.2310", "20"},
    {"circleRadius", &LineResults::circleRadius, "16.1175", "52.8788", "20"},
    {"handleAngle", &LineResults::handleAngle, "56.3", "56.3", "0"},
    {"lineDiameter", &LineResults::lineDiameter, "0.3", "11.8110", "0.1"},
    {"windSpeed", &LineResults::windSpeed, "0", "0", "0"},
    {"airSpeed", &LineResults::airSpeed, "53", "173.885", "30"},
    {"timedSpeed", &LineResults::timedSpeed, "52.3507", "171.754", "30"},
    {"lineReynolds", &LineResults::lineReynolds, "1088.50", "1088.50", "205.378"},
    {"dynamicPressure", &LineResults::dynamicPressure, "1720.51", "35.9336", "551.250"},
    {"safeLoadPercent", &LineResults::safeLoadPercent, "36.1118", "36.1118", "356.570"},
    {"lineTension", &LineResults::lineTension, "60.9990", "13.7131", "67.5"},
    {"lapTime", &LineResults::lapTime, "1.91074", "1.91074", "4.18879"},
    {"linesDragArea", &LineResults::linesDragArea, "0.00231221", "0.0248884", "0.00153546"},
    {"tipDragTangent", &LineResults::tipDragTangent, "0.0652170", "0.0652170", "0.0125396"},
    {"projectedOffset", &LineResults::projectedOffset, "41.2315", "1.35274", "9.06370"},
    {"totalAngle", &LineResults::totalAngle, "0.0839912", "0.0839912", "0.0125389"},
    {"powerRequired", &LineResults::powerRequired, "271.539", "0.364140", "25.3914"},
};

class Calculate : public WithQuadrature {};

}  // namespace

TEST_F(Calculate, NewCaseAndFreshModelInBothOutputSystems) {
    CLineModel newCase;
    SetNewCase(newCase);
    const LineResults si = Compute(newCase, UNITS_SI);
    const LineResults us = Compute(newCase, UNITS_US);
    CLineModel fresh;
    const LineResults freshSI = Compute(fresh, UNITS_SI);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.field);
        EXPECT_TRUE(MatchesPrinted(si.*row.member, row.newCaseSI));
        EXPECT_TRUE(MatchesPrinted(us.*row.member, row.newCaseUS));
        EXPECT_TRUE(MatchesPrinted(freshSI.*row.member, row.freshSI));
    }
    // The number of lines has no row in the table, so it is compared here; it is a count and the
    // same in both systems.
    EXPECT_EQ(si.numLines, 2);
    EXPECT_EQ(us.numLines, 2);
    EXPECT_EQ(freshSI.numLines, 2);
}

TEST_F(Calculate, EveryCallRecomputesSoConversionsNeverCompound) {
    CLineModel model;
    SetNewCase(model);
    const LineResults first = Compute(model, UNITS_US);
    // The SI run between the two US runs is the point: had a conversion been applied to figures
    // already converted, the third run would differ from the first. The comparison below is exact
    // for the same reason.
    const LineResults si = Compute(model, UNITS_SI);
    const LineResults again = Compute(model, UNITS_US);
    for (const Row& row : kRows) {
        EXPECT_EQ(first.*row.member, again.*row.member) << row.field;
    }
    EXPECT_TRUE(MatchesPrinted(si.lineTension, "60.9990"));
}

TEST_F(Calculate, WindEqualToAirspeed) {
    CLineModel model;
    SetNewCase(model);
    // The upwind speed is 53 - 53 = 0, so the tension is 0 and figures that divide by it become
    // infinite. The lap divides by sqrt(V^2 - W^2), also 0, and an infinite lap makes the timed
    // speed 0.
    model.SetSpeeds(53, 53);
    const LineResults r = Compute(model, UNITS_SI);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(r.lapTime, inf);
    EXPECT_EQ(r.tipDragTangent, inf);
    EXPECT_EQ(r.projectedOffset, inf);
    EXPECT_EQ(r.timedSpeed, 0.0);
    EXPECT_EQ(r.lineTension, 0.0);
    EXPECT_EQ(r.safeLoadPercent, 0.0);
    EXPECT_EQ(r.powerRequired, 0.0);
    // The arctangent of an infinite tangent is pi / 2, and the line angle is added to it. That is
    // finite, so the power, which is this angle times the tension times the speed, comes out as 0
    // and not as NaN.
    EXPECT_DOUBLE_EQ(r.totalAngle, PI / 2 + model.m_lineAngle);
}

TEST_F(Calculate, ThickLineHasANegativeSafeLoadPercentage) {
    CLineModel model;
    SetNewCase(model);
    model.SetLineDiameter(2.0);  // 78.7 mils, past the fit's zero
    EXPECT_LT(Compute(model, UNITS_SI).safeLoadPercent, 0.0);
}

TEST_F(Calculate, CoveredLineTakesTheSmallestDragCoefficient) {
    CLineModel model;
    model.SetGeometry(10, 0, 12, 0);
    const LineResults r = Compute(model, UNITS_SI);
    // 0.125 is the lower limit of the effective drag coefficient, taken here because the cover of
    // 12 m leaves none of the 10 m line bare. The area is 2 * 0.0001 * 0.125 * 10 * 0.25 = 6.25e-5
    // m^2.
    EXPECT_DOUBLE_EQ(r.linesDragArea, 2 * 0.0001 * 0.125 * 10 * 0.25);
    // Both integrals are clamped alike: the handle's slope is a third of the tip's tangent
    // (weights 1/12 against 1/4), and the offset in cm is L times it.
    EXPECT_DOUBLE_EQ(r.projectedOffset, 10 * r.tipDragTangent / 3 * 100);
}

TEST_F(Calculate, FreshModelLineIsOverloaded) {
    CLineModel model;
    const LineResults r = Compute(model, UNITS_SI);
    // 0.1 mm is under 4 mils: a fitted safe load of about 4.26 lbf.
    EXPECT_NEAR(67.5 / LBF_IN_N * 100.0 / r.safeLoadPercent, 4.26, 0.005);
}

TEST_F(Calculate, EveryResultFieldNamesTheUnitItComesIn) {
    // One quantity in either system, so SI value times its unit's size equals the US one's.
    struct UnitSize {
        std::string_view unit;
        double inSI;
    };
    // A size matters only relative to the unit the other system uses for the same field, so deg
    // can stand at 1. A mil is a thousandth of an inch, hence a foot over 12000.
    const UnitSize sizes[] = {
        {"", 1.0},       {"%", 1.0},        {"s", 1.0},         {"rad", 1.0},
        {"deg", 1.0},    {"kg", 1.0},       {"lbm", LBM_IN_KG}, {"m", 1.0},
        {"ft", FT_IN_M}, {"cm", 0.01},      {"mm", 0.001},      {"mils", FT_IN_M / 12000.0},
        {"m/s", 1.0},    {"ft/s", FT_IN_M}, {"Pa", 1.0},        {"lbf/ft^2", PSF_IN_PA},
        {"N", 1.0},      {"lbf", LBF_IN_N}, {"m^2", 1.0},       {"ft^2", FT2_IN_M2},
        {"W", 1.0},      {"HP", HP_IN_W},   {"g", 1.0},
    };
    const auto sizeOf = [&](std::string_view unit) {
        for (const UnitSize& s : sizes) {
            if (s.unit == unit) {
                return s.inSI;
            }
        }
        // ADD_FAILURE does not end the test, so a value still has to be returned; a new unit in
        // the field table needs a row above.
        ADD_FAILURE() << "no size for the unit '" << unit << "'";
        return 0.0;
    };
    CLineModel model;
    SetNewCase(model);
    model.SetSpeeds(53, 5);  // no field zero
    const LineResults si = Compute(model, UNITS_SI);
    const LineResults us = Compute(model, UNITS_US);
    for (const ResultField& field : RESULT_FIELDS) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(field.Unit(UNITS_SI), field.unitSI);
        EXPECT_EQ(field.Unit(UNITS_US), field.unitUS);
        // The line length, for example, gives 15.92 * 1 / (52.2310 * 0.3048) = 1. A field that is
        // 0 in both systems would give 0 / 0, a NaN that no tolerance accepts, which is why the
        // wind is set to 5.
        EXPECT_NEAR(
            si.*field.member * sizeOf(field.unitSI) / (us.*field.member * sizeOf(field.unitUS)),
            1.0, 1e-12);
        // Addresses are compared, so the lookup must return the table's own entry, and two fields
        // with one name would fail here.
        EXPECT_EQ(FindResultField(field.name), &field);
    }
    EXPECT_EQ(FindResultField("nothing"), nullptr);
}
