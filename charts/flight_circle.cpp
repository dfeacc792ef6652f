/*
 * Turns the computed results of a case into plane geometry in metres, then into a layout for
 * drawing, then into the rows of the picture's key. The geometry must come first: the layout is
 * worked out from it alone, and the key takes its texts from the geometry and its exaggeration
 * flags from the layout. Enlarging touches only the layout, so the texts keep the true values. No
 * state is kept between calls.
 */
#include "charts/flight_circle.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/units.h"
#include "document/case_inputs.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "model/line_results.h"

namespace {

// Below these the picture draws the part larger: as shares of the flight circle's radius, and
// the larger of the two angles that drag gives the line.
constexpr double SMALLEST_HANDLE_RADIUS = 0.26;
constexpr double SMALLEST_COVER_LENGTH = 0.26;
constexpr double SMALLEST_DRAG_ANGLE = 18.0 * DEG_IN_RAD;
// Above these a drawn angle would fold the line back on itself.
constexpr double LARGEST_TIP_DRAG_ANGLE = 60.0 * DEG_IN_RAD;
constexpr double LARGEST_HANDLE_SLOPE_ANGLE = 45.0 * DEG_IN_RAD;
// A drawn length this much larger than the true one is not to scale.
constexpr double SCALE_TOLERANCE = 1e-9;

std::string Degrees(double radians) {
    return FixedText(radians / DEG_IN_RAD, 2) + "\u00b0";
}

// NaN or infinity becomes 0, so that the comparisons and clamps of the layout work on ordinary
// numbers even for a case that is not drawable.
double Finite(double value) {
    return std::isfinite(value) ? value : 0.0;
}

double Distance(PlanePoint a, PlanePoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The direction must have length 1, or the result is not `length` metres away.
PlanePoint Along(PlanePoint from, PlanePoint direction, double length) {
    return {from.x + direction.x * length, from.y + direction.y * length};
}

FlightCircleGeometry::Texts TextsOf(const CCaseView& view) {
    const LineResults& r = view.Results();
    const UnitSystem units = view.Units();
    const bool us = units == UNITS_US;
    // The result of the lookup is dereferenced at once, so a name given here must be one that
    // FindResultField knows.
    const auto unitOf = [units](const char* field) { return FindResultField(field)->Unit(units); };
    // The offsets as the report gives them: in centimetres or inches, the leadout offset from
    // the cover length as typed.
    const std::string_view offsetUnit = us ? "in" : "cm";
    const double projected = us ? r.projectedOffset * IN_PER_FT : r.projectedOffset;
    // A typed cover length of 0.5 m with a tangent of 0.1 gives 5.00 cm; 1.5 ft gives 1.80 in.
    const double leadout =
        view.Inputs().m_dCoverLength * r.tipDragTangent * (us ? IN_PER_FT : CM_PER_M);
    const char* side = r.handleAngle > 0.0 ? ", lag" : r.handleAngle < 0.0 ? ", lead" : "";

    FlightCircleGeometry::Texts texts;
    texts.circleRadius = WithUnit(FixedText(r.circleRadius, 2), unitOf("circleRadius"));
    texts.lineLength = WithUnit(FixedText(r.lineLength, 2), unitOf("lineLength"));
    texts.handleRadius = WithUnit(FixedText(r.handleRadius, 3), unitOf("handleRadius"));
    texts.coverLength = WithUnit(FixedText(r.coverLength, 3), unitOf("coverLength"));
    // The result's handle angle is already in degrees, whereas the line angle and the total angle
    // are in radians and go through Degrees.
    texts.handleAngle = FixedText(r.handleAngle, 1) + "\u00b0" + side;
    texts.lineAngle = Degrees(view.Line().lineAngle);
    texts.totalAngle = Degrees(r.totalAngle);
    texts.projectedOffset = WithUnit(FixedText(projected, 2), offsetUnit);
    texts.leadoutOffset = WithUnit(FixedText(leadout, 2), offsetUnit);
    return texts;
}

}  // namespace

// Angle 0 gives (-1, 0), from the aircraft straight to the centre; a positive angle tilts towards
// -y, the side of a lagging handle.
PlanePoint Inward(double angle) {
    return {-std::cos(angle), -std::sin(angle)};
}

FlightCircleGeometry FlightCircleGeometryOf(const CTethraDoc& doc) {
    const CCaseView view(doc);
    const CaseLine line = view.Line();
    const LineResults& r = view.Results();
    FlightCircleGeometry g;
    g.circleRadius = line.circleRadius;
    g.handleRadius = line.handleRadius;
    g.lineLength = line.lineLength;
    g.coverLength = line.coverLength;
    g.handleAngle = line.handleAngle;
    const std::optional<NoResult> noResult = view.WhyNoResult();
    g.drawable = !noResult;
    if (noResult && noResult->kind == NoResultKind::NoFlightCircle) {
        g.whyNotDrawn = "This case has no flight circle to draw.";
    } else if (noResult && noResult->kind == NoResultKind::ImpossibleAir) {
        g.whyNotDrawn =
            "The air of this case cannot exist: its water vapour pressure reaches the static "
            "pressure, so no line is drawn.";
    } else if (view.NoHeadway()) {
        // A line bowed by a drag that means nothing would be drawn as if it were true.
        g.drawable = false;
        g.whyNotDrawn =
            "With this wind the aircraft makes no headway upwind: the line's angles and "
            "offsets mean nothing, so no line is drawn.";
    } else if (!std::isfinite(r.tipDragTangent) || !std::isfinite(r.totalAngle) ||
               !std::isfinite(r.projectedOffset)) {
        // WhyNoResult gave no reason to get here with drawable still true, so the flag has to be
        // cleared along with setting the sentence.
        g.drawable = false;
        g.whyNotDrawn =
            "The line's angles and offsets in this case are not finite numbers, so no line is "
            "drawn.";
    }
    // From here on the fields are filled whether or not the case is drawable, so a caller must
    // look at drawable before using them. The minus sign puts a positive, lagging angle at
    // negative y.
    g.handle = {g.handleRadius * std::cos(g.handleAngle),
                -g.handleRadius * std::sin(g.handleAngle)};
    g.aircraft = {g.circleRadius, 0.0};
    g.lineAngle = line.lineAngle;
    g.tipDragAngle = std::atan(r.tipDragTangent);
    g.totalAngle = r.totalAngle;
    // The results hold the offset at the handle in centimetres or feet.
    g.projectedOffset =
        view.Units() == UNITS_US ? r.projectedOffset * FT_IN_M : r.projectedOffset / CM_PER_M;
    // Both lengths must be in metres, hence the conversion just before: 0.5 m over a 20 m line
    // gives about 1.43 degrees. Zero over zero gives NaN, which the layout takes as 0.
    g.handleSlopeAngle = std::atan(g.projectedOffset / g.lineLength);
    g.leadoutOffset = g.coverLength * r.tipDragTangent;
    g.texts = TextsOf(view);
    g.caseName = view.CaseName();
    return g;
}

FlightCircleLayout LayOutFlightCircle(const FlightCircleGeometry& g) {
    FlightCircleLayout layout;
    const double R = g.circleRadius;
    // With R = 20 m a handle radius of 0.1 m is drawn as 5.2 m. Zero stays zero, so that a case
    // without a handle radius gets no handle circle.
    layout.handleRadius =
        g.handleRadius > 0.0 ? std::max(g.handleRadius, SMALLEST_HANDLE_RADIUS * R) : 0.0;
    layout.handleRadiusExaggerated = layout.handleRadius > g.handleRadius * (1.0 + SCALE_TOLERANCE);
    // For that handle at 90 degrees of lag, the line angle that follows is about 14.6 degrees
    // instead of the true 0.3.
    layout.handle = {layout.handleRadius * std::cos(g.handleAngle),
                     -layout.handleRadius * std::sin(g.handleAngle)};
    // The straight line from the handle as drawn to the aircraft makes the drawn line angle.
    layout.lineAngle = std::atan2(-layout.handle.y, R - layout.handle.x);
    layout.lineAngleExaggerated = layout.handleRadiusExaggerated &&
                                  std::fabs(layout.lineAngle) > std::fabs(g.lineAngle) * 1.01;

    // Both angles that drag gives the line grow by one factor, so that they keep their ratio.
    const double tipDrag = Finite(g.tipDragAngle);
    const double handleSlope = Finite(g.handleSlopeAngle);
    const double largest = std::max(std::fabs(tipDrag), std::fabs(handleSlope));
    // Angles of 3 and 1.5 degrees get a factor of 6 and are drawn as 18 and 9. When both are zero
    // the factor stays 1, which avoids a division by zero and leaves the line straight.
    const double factor =
        largest > 0.0 && largest < SMALLEST_DRAG_ANGLE ? SMALLEST_DRAG_ANGLE / largest : 1.0;
    // An enlarged angle is at most 18 degrees, so the limits act only on angles that are large in
    // truth: 70 degrees is drawn as 60.
    layout.tipDragAngle =
        std::clamp(tipDrag * factor, -LARGEST_TIP_DRAG_ANGLE, LARGEST_TIP_DRAG_ANGLE);
    layout.handleSlopeAngle =
        std::clamp(handleSlope * factor, -LARGEST_HANDLE_SLOPE_ANGLE, LARGEST_HANDLE_SLOPE_ANGLE);
    layout.dragAnglesExaggerated = factor > 1.0;
    // Summed from the angles as drawn, not taken from the geometry, so that the total agrees with
    // the line angle beside it.
    layout.totalAngle = layout.lineAngle + layout.tipDragAngle;

    layout.coverLength =
        g.coverLength > 0.0 ? std::max(g.coverLength, SMALLEST_COVER_LENGTH * R) : 0.0;
    layout.coverLengthExaggerated = layout.coverLength > g.coverLength * (1.0 + SCALE_TOLERANCE);
    // This point and the next lie equally far from the aircraft, and the gap between them is the
    // leadout offset as drawn: 5.2 m of cover at 18 degrees of tip drag opens about 1.63 m.
    // Without a cover both fall on the aircraft.
    layout.leadouts = Along(g.aircraft, Inward(layout.totalAngle), layout.coverLength);
    layout.chordAtLeadouts = Along(g.aircraft, Inward(layout.lineAngle), layout.coverLength);

    // The line leaves the handle turned behind the straight line by the handle's slope angle.
    const double leaving = layout.lineAngle - layout.handleSlopeAngle;
    // Drawn as long as the straight line, this direction ends beside the aircraft, and the gap
    // there shows the projected offset.
    layout.handleDirectionEnd = Along(layout.handle, {std::cos(leaving), std::sin(leaving)},
                                      Distance(layout.handle, g.aircraft));
    return layout;
}

// The layout must be the one made from this same geometry, or the flags would not match the
// values.
std::vector<FlightCircleKeyRow> FlightCircleKey(const FlightCircleGeometry& g,
                                                const FlightCircleLayout& layout) {
    using Part = FlightCirclePart;
    const FlightCircleGeometry::Texts& t = g.texts;
    // The leadout offset grows with the cover length as well as with the drag angles, so either
    // marks it. An offset of exactly zero is not marked, since enlarging leaves it zero.
    return {
        {"R", Part::Circle, "Flight circle radius", t.circleRadius, false},
        {"L", Part::Line, "Line length", t.lineLength, false},
        {"Rh", Part::Handle, "Handle radius", t.handleRadius, layout.handleRadiusExaggerated},
        {"\u03b8", Part::Handle, "Handle angle", t.handleAngle, false},
        {"\u03c6", Part::Angle, "Line angle", t.lineAngle, layout.lineAngleExaggerated},
        {"\u03b1", Part::Angle, "Total line angle", t.totalAngle,
         layout.dragAnglesExaggerated || layout.lineAngleExaggerated},
        {"Lc", Part::Line, "Line inside the wing", t.coverLength, layout.coverLengthExaggerated},
        {"p", Part::Offset, "Proj offset (at the handle)", t.projectedOffset,
         layout.dragAnglesExaggerated && g.projectedOffset != 0.0},
        {"e", Part::Offset, "Leadout offset", t.leadoutOffset,
         (layout.dragAnglesExaggerated || layout.coverLengthExaggerated) && g.leadoutOffset != 0.0},
    };
}
