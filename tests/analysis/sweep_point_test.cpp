// The points of a sweep that `report` would refuse: they keep the inputs as used, carry NaN in
// every computed figure and give the reason in the report's own words; every other point is
// the document's recalculation, with the tension on the other side of the circle.
#include "analysis/sweep_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/case_notes.h"
#include "document/case_view.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/support/doc_access.h"
#include "tests/support/same_bits.h"

namespace {

// Runs small grids, most of which hold points without a meaningful result, and compares every
// point with a second case that recalculates the same inputs by itself. A row of the table is
// typed into the base case, its grid is evaluated on one thread, the points are checked one by
// one, and the evaluation is repeated on three threads. A second test asks, without evaluating a
// grid, whether some point of it has a wind.
struct Case {
    const char* what;
    UnitSystem units;
    // Empty leaves the base case as created; the test checks for that first, since calling an
    // empty std::function throws.
    std::function<void(CaseInputs&)> base;  // typed into the base case before the sweep
    std::vector<SweepAxis> axes;
    // Counted over the whole grid. A row with 0 here leaves kind empty; any other number needs a
    // kind.
    std::int64_t refused;  // points without a meaningful result
    std::optional<NoResultKind> kind;
};

const Case kCases[] = {
    {"air at no pressure",
     UNITS_SI,
     [](CaseInputs& in) {
         in.m_dTemperature = 30;
         in.m_dRelHumidity = 80;
     },
     {{InputId::Pressure, 0, 30, 7}},
     6,
     NoResultKind::ImpossibleAir},
    {"air past boiling",
     UNITS_SI,
     [](CaseInputs& in) { in.m_dRelHumidity = 100; },
     {{InputId::Temperature, 80, 130, 6}},
     3,
     NoResultKind::ImpossibleAir},
    // From 60 deg on the handle cannot reach the lines; from 150 deg it is behind the centre.
    {"the handle swung round",
     UNITS_SI,
     [](CaseInputs& in) {
         // Seven points from 0 to 180 lie 30 degrees apart, so 60, 90, 120, 150 and 180 are the
         // five refused.
         in.m_dLineLength = 0.5;
         in.m_dHandleRadius = 0.6;
     },
     {{InputId::HandleAngle, 0, 180, 7}},
     5,
     NoResultKind::NoFlightCircle},
    // At 0.5 m the radius is the rounding of cos(90 deg); beyond it there is no reach.
    {"a handle square to the line",
     UNITS_SI,
     [](CaseInputs& in) {
         // Three radii by two winds make six points; 0.5 and 0.6 are refused at both winds, which
         // gives 4.
         in.m_dLineLength = 0.5;
         in.m_dHandleAngle = 90;
     },
     {{InputId::HandleRadius, 0.4, 0.6, 3}, {InputId::Windspeed, 0, 5, 2}},
     4,
     NoResultKind::NoFlightCircle},
    {"in US units",
     UNITS_US,
     [](CaseInputs& in) {
         // About 0.5 m and 0.6 m in feet, the lengths of the SI row with the handle swung round.
         in.m_dLineLength = 1.64;
         in.m_dHandleRadius = 1.97;
     },
     {{InputId::HandleAngle, 160, 180, 3}},
     3,
     NoResultKind::NoFlightCircle},
    {"every point has a result, with a wind",
     UNITS_US,
     {},
     {{InputId::Windspeed, -20, 20, 5}, {InputId::Airspeed, 100, 200, 3}},
     0,
     std::nullopt},
};

}  // namespace

TEST(SweepPoint, PointsThatReportRefusesKeepTheirInputsAndNoFigure) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto base = NewCaseIn(c.units);
        CaseInputs baseInputs = base->Inputs();
        if (c.base) {
            c.base(baseInputs);
        }
        // baseInputs is a copy, so the row's values reach the base case through this call. It has
        // to come before the sweep and before base->Inputs() is read again below.
        Recalculated(*base, baseInputs);
        const auto typed = NewCaseIn(c.units);
        const SweepGrid grid{c.axes};
        ASSERT_FALSE(CheckSweepGrid(grid));
        const std::vector<SweepPoint> points = EvaluateSweep(*base, grid, 1);
        ASSERT_EQ(static_cast<std::int64_t>(points.size()), grid.Points());
        NoResultCount count;
        count.Add(points);
        EXPECT_EQ(count.points, c.refused);
        for (const SweepPoint& point : points) {
            SCOPED_TRACE(point.index);
            CaseInputs inputs = base->Inputs();
            grid.TypeValues(point.values, inputs);
            const LineResults expected = Recalculated(*typed, inputs);
            // Reads the state that the recalculation just above left in typed, so the two must
            // keep this order.
            const std::optional<NoResult> problem = CCaseView(*typed).WhyNoResult();
            const std::optional<NoResult> why = WhyPointHasNoResult(*base, grid, point.index);
            ASSERT_EQ(point.noResult.has_value(), problem.has_value());
            if (!problem) {
                EXPECT_TRUE(SameBits(point.results, expected));
                const DownwindTension downwind =
                    DownwindTensionOf(LineModelOf(*typed), typed->Units());
                EXPECT_TRUE(SameBits(point.downwind.tension, downwind.tension));
                EXPECT_TRUE(SameBits(point.downwind.safeLoadPercent, downwind.safeLoadPercent));
                EXPECT_FALSE(why);
                continue;
            }
            // Both sides are optional, so a refused point in the row whose kind is empty fails
            // here too.
            EXPECT_EQ(point.noResult, c.kind);
            ASSERT_TRUE(why);
            EXPECT_EQ(why->kind, c.kind);
            EXPECT_EQ(why->text, problem->text);
            // An integer cannot hold NaN, so the count of lines is compared apart from the fields
            // below.
            EXPECT_EQ(point.results.numLines, expected.numLines);
            for (const ResultField& field : RESULT_FIELDS) {
                SCOPED_TRACE(field.name);
                if (IsInputAsUsed(field.member)) {
                    EXPECT_TRUE(SameBits(point.results.*field.member, expected.*field.member));
                } else {
                    EXPECT_TRUE(std::isnan(point.results.*field.member));
                }
            }
            EXPECT_TRUE(std::isnan(point.downwind.tension));
            EXPECT_TRUE(std::isnan(point.downwind.safeLoadPercent));
        }
        if (c.refused > 0) {
            ASSERT_TRUE(count.first);
            EXPECT_TRUE(points[static_cast<std::size_t>(*count.first)].noResult);
            // With the check above, this pins first to the lowest refused index and not just to
            // some refused point.
            for (std::int64_t k = 0; k < *count.first; ++k) {
                EXPECT_FALSE(points[static_cast<std::size_t>(k)].noResult) << k;
            }
        }
        // The same on several threads.
        const std::vector<SweepPoint> threaded = EvaluateSweep(*base, grid, 3);
        ASSERT_EQ(threaded.size(), points.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(threaded[k].noResult, points[k].noResult) << k;
            // Refused points are compared as well, so NaN has to match NaN here, which == would
            // deny.
            EXPECT_TRUE(SameBits(threaded[k].results, points[k].results)) << k;
        }
    }
}

TEST(SweepPoint, TheOtherSidesTensionIsTabledWhereAnyPointHasAWind) {
    struct WindCase {
        const char* what;
        double baseWindspeed;
        std::vector<SweepAxis> axes;
        bool wind;
    };
    // A varied windspeed replaces the base one: with a base of 5, an axis from 0 to 0 leaves no
    // wind at either point, while -5 to 0 has one at its first point.
    const WindCase cases[] = {
        {"still air", 0, {{InputId::Airspeed, 40, 60, 3}}, false},
        {"a wind at every point", 5, {{InputId::Airspeed, 40, 60, 3}}, true},
        {"a wind varied from still air", 0, {{InputId::Windspeed, 0, 5, 3}}, true},
        {"a wind varied to still air", 5, {{InputId::Windspeed, -5, 0, 2}}, true},
        {"a wind varied at nought", 5, {{InputId::Windspeed, 0, 0, 2}}, false},
        {"the second axis",
         0,
         {{InputId::Airspeed, 40, 60, 3}, {InputId::Windspeed, 0, 1, 2}},
         true},
    };
    for (const WindCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto base = NewCaseIn(UNITS_SI);
        CaseInputs inputs = base->Inputs();
        inputs.m_dWindspeed = c.baseWindspeed;
        Recalculated(*base, inputs);
        EXPECT_EQ(AnyPointHasWind(*base, SweepGrid{c.axes}), c.wind);
    }
}
