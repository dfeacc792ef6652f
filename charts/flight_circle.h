// The flight circle of a case seen from above, as plain geometry: where the centre, the handle,
// the line and the aircraft are, the angles of the line and its offsets, with their values as
// the report gives them. Then the same laid out for a picture, with the angles and lengths
// that would be too small to see drawn larger and marked so. No toolkit here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CTethraDoc;

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// In metres, the centre at the origin and the aircraft on the positive x axis, flying
// anticlockwise (towards +y), so that a lagging handle lies towards -y. Angles in radians,
// positive when they turn the line behind the radius to the aircraft.
struct FlightCircleGeometry {
    bool drawable = false;    // false when the case has no flight circle (or no finite one)
    std::string whyNotDrawn;  // then, the sentence a picture shows instead
    double circleRadius = 0.0;
    double handleRadius = 0.0;
    double lineLength = 0.0;
    double coverLength = 0.0;  // of the line inside the wing
    double handleAngle = 0.0;  // lag positive
    PlanePoint centre;
    PlanePoint handle;
    PlanePoint aircraft;
    double lineAngle = 0.0;         // of the straight line against the radius, at the aircraft
    double tipDragAngle = 0.0;      // what the drag adds to it at the wingtip
    double totalAngle = 0.0;        // the line's own angle at the wingtip: the two together
    double handleSlopeAngle = 0.0;  // of the line at the handle against the straight line
    double projectedOffset = 0.0;   // how far the aircraft lies off the line's direction there
    double leadoutOffset = 0.0;     // how far the leadouts lie off the straight line

    // The values in the display units of the case's unit system, as the report writes them.
    struct Texts {
        std::string circleRadius;
        std::string lineLength;
        std::string handleRadius;
        std::string coverLength;
        std::string handleAngle;
        std::string lineAngle;
        std::string totalAngle;
        std::string projectedOffset;
        std::string leadoutOffset;
    } texts;
    std::string caseName;
};

// The geometry of the case as last computed.
FlightCircleGeometry FlightCircleGeometryOf(const CTethraDoc& doc);

// The geometry as the picture draws it, in metres in the same frame. The flight circle, the
// centre and the aircraft stay where they are; a handle circle, a line cover or angles too
// small to see are drawn larger, the handle's place and the line's angle following from the
// handle circle as drawn. Each flag says that its part is not to scale.
struct FlightCircleLayout {
    double handleRadius = 0.0;
    PlanePoint handle;
    double lineAngle = 0.0;
    double tipDragAngle = 0.0;
    double totalAngle = 0.0;
    double handleSlopeAngle = 0.0;
    double coverLength = 0.0;
    PlanePoint leadouts;            // where the line enters the wing
    PlanePoint chordAtLeadouts;     // the straight line at the same distance from the aircraft
    PlanePoint handleDirectionEnd;  // the line's direction at the handle, one line length on
    bool handleRadiusExaggerated = false;
    bool lineAngleExaggerated = false;
    bool dragAnglesExaggerated = false;  // the total angle and both offsets
    bool coverLengthExaggerated = false;
};

FlightCircleLayout LayOutFlightCircle(const FlightCircleGeometry& geometry);

// The unit direction at `angle` behind the radius from the aircraft towards the centre.
PlanePoint Inward(double angle);

// The picture's own words, for every front end that draws it.
struct FlightCircleWords {
    std::string_view title;
    std::string_view key;          // the key's heading
    std::string_view exaggerated;  // under a key's row whose part is not to scale
    std::string_view direction;    // on the arrow along the flight path
    std::string_view centre;
    std::string_view handle;
    std::string_view aircraft;
    std::string_view footnote;
};

inline constexpr FlightCircleWords FLIGHT_CIRCLE_WORDS = {
    "The flight circle seen from above",
    "Key",
    "(exaggerated)",
    "direction of flight",
    "centre",
    "handle",
    "aircraft",
    "The aircraft flies anticlockwise; a handle that lags lies behind it. Parts marked "
    "(exaggerated) are drawn larger than to scale, so that they can be seen.",
};

// The parts of the picture, each drawn in a colour of its own.
enum class FlightCirclePart : std::uint8_t { Circle, Line, Handle, Angle, Offset };

// A row of the key: the symbol that marks a value in the picture, the part it belongs to, its
// name, its value as the report writes it, and whether it is drawn larger than to scale.
struct FlightCircleKeyRow {
    std::string_view symbol;
    FlightCirclePart part;
    std::string_view name;
    std::string value;
    bool exaggerated;
};

// Every value of the picture, in the key's order.
std::vector<FlightCircleKeyRow> FlightCircleKey(const FlightCircleGeometry& geometry,
                                                const FlightCircleLayout& layout);
