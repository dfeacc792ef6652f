/*
 * Checks the numbers behind the flight circle drawing in two stages. FlightCircleGeometryOf takes
 * the true geometry and its formatted texts from the document, and LayOutFlightCircle turns that
 * geometry into what is drawn, with small radii, lengths and angles enlarged and flagged. The
 * aircraft sits on the x axis at the circle's radius. Geometry is taken after the sheet is
 * confirmed, so it belongs to the edited case.
 */
#include "charts/flight_circle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/units.h"
#include "tests/support/doc_fixture.h"

namespace {

double Distance(PlanePoint a, PlanePoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class FlightCircle : public NewDocument {};

}  // namespace

TEST_F(FlightCircle, TheHandleTheLineAndTheAircraftCloseTheTriangle) {
    // Covers a lagging handle, a leading one, one in line with the aircraft and one nearly
    // opposite it. At 0 both sign checks below compare false with false.
    for (const double angle : {56.3, -40.0, 0.0, 170.0}) {
        SCOPED_TRACE(angle);
        ConfirmSheet([&](CaseInputs& in) { in.m_dHandleAngle = angle; });
        const FlightCircleGeometry g = FlightCircleGeometryOf(*doc);
        ASSERT_TRUE(g.drawable);
        EXPECT_EQ(g.aircraft.x, g.circleRadius);
        EXPECT_EQ(g.aircraft.y, 0.0);
        // Only the handle angle was edited, so the handle radius of 0.361 and the line length of
        // 15.92 are still those of the new case.
        EXPECT_NEAR(Distance(g.centre, g.handle), 0.361, 1e-12);
        EXPECT_NEAR(Distance(g.handle, g.aircraft), 15.92, 1e-12);
        // A lagging handle lies behind the aircraft, which flies towards +y.
        EXPECT_EQ(g.handle.y<0.0, angle> 0.0);
        EXPECT_EQ(g.handle.y > 0.0, angle < 0.0);
        // The line angle is the one at the aircraft between the centre and the handle. At 56.3°
        // the handle is at (0.200, -0.300) and the radius is 16.117, so it is atan(0.300 /
        // 15.917), or 1.08°.
        EXPECT_NEAR(std::atan2(-g.handle.y, g.circleRadius - g.handle.x), g.lineAngle, 1e-12);
        EXPECT_DOUBLE_EQ(g.totalAngle, g.lineAngle + g.tipDragAngle);
    }
}

TEST_F(FlightCircle, ValuesAreTheReportsInTheUnitsInForce) {
    struct Case {
        bool si;
        FlightCircleGeometry::Texts texts;
    };
    // The texts fill the struct by position, so they have to follow the order in which it declares
    // its members.
    const Case cases[] = {
        {true,
         {"16.12 m", "15.92 m", "0.361 m", "0.337 m", "56.3°, lag", "1.08°", "4.81°", "41.23 cm",
          "2.20 cm"}},
        {false,
         {"52.88 ft", "52.23 ft", "1.184 ft", "1.106 ft", "56.3°, lag", "1.08°", "4.81°",
          "16.23 in", "0.87 in"}},
    };
    for (const Case& c : cases) {
        SwitchUnits(c.si);
        const FlightCircleGeometry::Texts t = FlightCircleGeometryOf(*doc).texts;
        EXPECT_EQ(t.circleRadius, c.texts.circleRadius);
        EXPECT_EQ(t.lineLength, c.texts.lineLength);
        EXPECT_EQ(t.handleRadius, c.texts.handleRadius);
        EXPECT_EQ(t.coverLength, c.texts.coverLength);
        EXPECT_EQ(t.handleAngle, c.texts.handleAngle);
        EXPECT_EQ(t.lineAngle, c.texts.lineAngle);
        EXPECT_EQ(t.totalAngle, c.texts.totalAngle);
        EXPECT_EQ(t.projectedOffset, c.texts.projectedOffset);
        EXPECT_EQ(t.leadoutOffset, c.texts.leadoutOffset);
    }
    // A negative angle keeps its sign and reads as lead. The units left in force by the loop do
    // not matter to an angle.
    ConfirmSheet([](CaseInputs& in) { in.m_dHandleAngle = -20; });
    EXPECT_EQ(FlightCircleGeometryOf(*doc).texts.handleAngle, "-20.0°, lead");
}

TEST_F(FlightCircle, OnlyWhatWouldBeInvisibleIsExaggerated) {
    struct Case {
        const char* name;
        double lineLength, handleRadius, handleAngle, cover, windspeed;
        bool handle, line, drag, cover_;
    };
    const Case cases[] = {
        {"the new case", 15.92, 0.361, 56.3, 0.337, 0, true, true, true, true},
        {"large handle circle and cover, strong wind", 10, 5, 30, 5, 40, false, false, false,
         false},
        {"no handle radius, no cover", 15.92, 0, 0, 0, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmSheet([&](CaseInputs& in) {
            in.m_dLineLength = c.lineLength;
            in.m_dHandleRadius = c.handleRadius;
            in.m_dHandleAngle = c.handleAngle;
            in.m_dCoverLength = c.cover;
            in.m_dWindspeed = c.windspeed;
        });
        const FlightCircleGeometry g = FlightCircleGeometryOf(*doc);
        const FlightCircleLayout layout = LayOutFlightCircle(g);
        EXPECT_EQ(layout.handleRadiusExaggerated, c.handle);
        EXPECT_EQ(layout.lineAngleExaggerated, c.line);
        EXPECT_EQ(layout.dragAnglesExaggerated, c.drag);
        EXPECT_EQ(layout.coverLengthExaggerated, c.cover_);

        // The handle keeps its angle on the circle as drawn, and the drawn line angle is that
        // of the straight line from there.
        EXPECT_NEAR(std::hypot(layout.handle.x, layout.handle.y), layout.handleRadius, 1e-12);
        if (layout.handleRadius > 0) {
            // With a radius of 0 the handle is at the centre and has no direction to compare.
            EXPECT_NEAR(std::atan2(-layout.handle.y, layout.handle.x), g.handleAngle, 1e-12);
        }
        // Going from the aircraft along the drawn line angle, for the distance to the handle, must
        // end at the drawn handle.
        const PlanePoint towardsHandle = Inward(layout.lineAngle);
        const double toHandle = Distance(layout.handle, g.aircraft);
        EXPECT_NEAR(g.aircraft.x + towardsHandle.x * toHandle, layout.handle.x, 1e-9);
        EXPECT_NEAR(g.aircraft.y + towardsHandle.y * toHandle, layout.handle.y, 1e-9);
        if (!c.handle) {
            // The line angle follows from where the handle is drawn, so a handle left at its true
            // radius leaves the angle true too.
            EXPECT_DOUBLE_EQ(layout.lineAngle, g.lineAngle);
        }
        // Drag's two angles grow together and keep their ratio.
        if (c.drag) {
            // Comparing the ratios shows that one common factor was applied to both angles.
            EXPECT_NEAR(layout.handleSlopeAngle / layout.tipDragAngle,
                        g.handleSlopeAngle / g.tipDragAngle, 1e-12);
            EXPECT_GT(layout.tipDragAngle, g.tipDragAngle);
        } else {
            EXPECT_EQ(layout.tipDragAngle, g.tipDragAngle);
            EXPECT_EQ(layout.handleSlopeAngle, g.handleSlopeAngle);
        }
        EXPECT_DOUBLE_EQ(layout.totalAngle, layout.lineAngle + layout.tipDragAngle);
        // The leadouts lie off the straight line by the drawn cover and drag angle.
        EXPECT_NEAR(Distance(layout.leadouts, layout.chordAtLeadouts),
                    2 * layout.coverLength * std::sin(layout.tipDragAngle / 2), 1e-9);
    }
}

TEST_F(FlightCircle, TrueToScaleWhereNothingIsExaggerated) {
    // These are the values of the second case above, for which no flag is set, so the layout must
    // match the geometry.
    ConfirmSheet([](CaseInputs& in) {
        in.m_dLineLength = 10;
        in.m_dHandleRadius = 5;
        in.m_dHandleAngle = 30;
        in.m_dCoverLength = 5;
        in.m_dWindspeed = 40;
    });
    const FlightCircleGeometry g = FlightCircleGeometryOf(*doc);
    const FlightCircleLayout layout = LayOutFlightCircle(g);
    EXPECT_NEAR(layout.handle.x, g.handle.x, 1e-12);
    EXPECT_NEAR(layout.handle.y, g.handle.y, 1e-12);
    EXPECT_EQ(layout.coverLength, g.coverLength);
    // The offset at the handle, one line length on along the line's direction there.
    const PlanePoint end = layout.handleDirectionEnd;
    // The aircraft and this end are both one line length from the handle, so the gap between them
    // is the chord 2 L sin(a / 2).
    EXPECT_NEAR(Distance(end, g.aircraft), 2 * g.lineLength * std::sin(g.handleSlopeAngle / 2),
                1e-9);
    // The offset is measured square to the line and so uses the tangent. In the new case 0.4123
    // over 15.92 gives a slope of about 1.48°.
    EXPECT_NEAR(std::tan(g.handleSlopeAngle) * g.lineLength, g.projectedOffset, 1e-12);
}

TEST_F(FlightCircle, NoCircleWhereTheHandleCannotReachTheLines) {
    ConfirmSheet([](CaseInputs& in) {
        // A line of 5 cannot reach from a handle 8 to the side, so the triangle does not close.
        in.m_dHandleRadius = 8;
        in.m_dLineLength = 5;
        in.m_dHandleAngle = 90;
    });
    EXPECT_FALSE(FlightCircleGeometryOf(*doc).drawable);
}
