// The results of one case in the output unit system of the Calculate call that made them.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/units.h"

struct LineResults {
    double weight = 0.0;           // kg / lbm
    double coverLength = 0.0;      // m / ft
    double handleRadius = 0.0;     // m / ft
    double lineLength = 0.0;       // m / ft
    double circleRadius = 0.0;     // m / ft
    double handleAngle = 0.0;      // degrees, as passed to SetGeometry (0 after a reset)
    double lineDiameter = 0.0;     // mm / mils
    double windSpeed = 0.0;        // m/s / ft/s
    double airSpeed = 0.0;         // m/s / ft/s
    double timedSpeed = 0.0;       // m/s / ft/s
    double lineReynolds = 0.0;     // -
    double dynamicPressure = 0.0;  // Pa / lbf/ft^2
    double safeLoadPercent = 0.0;  // % of one line's safe load
    double lineTension = 0.0;      // N / lbf
    double lapTime = 0.0;          // s
    double linesDragArea = 0.0;    // m^2 / ft^2
    double tipDragTangent = 0.0;   // -
    double projectedOffset = 0.0;  // cm / ft
    double totalAngle = 0.0;       // rad
    double powerRequired = 0.0;    // W / HP
    double tensionG = 0.0;         // line tension in multiples of the weight: N per kg-weight
    double lift = 0.0;             // N / lbf: what the wing must give
    double lineStrength = 0.0;     // N / lbf per line, as given; NaN when not given
    double elevation = 0.0;        // degrees above the handle's height
    std::int32_t numLines = 0;
};

// The figures by name, in record order, for front ends that list, sweep or chart them (the
// inputs that only the notes read back, the line strength and the elevation, are left out):
// what a sentence or an axis calls each, and its display unit in SI and in US units (empty for
// a pure number).
struct ResultField {
    const char* name;
    double LineResults::*member;
    std::string_view noun;
    std::string_view unitSI;
    std::string_view unitUS;

    std::string_view Unit(UnitSystem units) const { return units == UNITS_US ? unitUS : unitSI; }
};

inline constexpr ResultField RESULT_FIELDS[] = {
    // clang-format off
    {"weight", &LineResults::weight, "weight", "kg", "lbm"},
    {"coverLength", &LineResults::coverLength, "line cover length", "m", "ft"},
    {"handleRadius", &LineResults::handleRadius, "handle radius", "m", "ft"},
    {"lineLength", &LineResults::lineLength, "line length", "m", "ft"},
    {"circleRadius", &LineResults::circleRadius, "flight circle radius", "m", "ft"},
    {"handleAngle", &LineResults::handleAngle, "handle angle", "deg", "deg"},
    {"lineDiameter", &LineResults::lineDiameter, "line diameter", "mm", "mils"},
    {"windSpeed", &LineResults::windSpeed, "windspeed", "m/s", "ft/s"},
    {"airSpeed", &LineResults::airSpeed, "airspeed", "m/s", "ft/s"},
    {"timedSpeed", &LineResults::timedSpeed, "timed speed", "m/s", "ft/s"},
    {"lineReynolds", &LineResults::lineReynolds, "Reynolds number of a line", "", ""},
    {"dynamicPressure", &LineResults::dynamicPressure, "dynamic pressure", "Pa", "lbf/ft^2"},
    {"safeLoadPercent", &LineResults::safeLoadPercent, "tension in percent of the safe load", "%", "%"},
    {"lineTension", &LineResults::lineTension, "line tension", "N", "lbf"},
    {"lapTime", &LineResults::lapTime, "lap time", "s", "s"},
    {"linesDragArea", &LineResults::linesDragArea, "drag area of the lines", "m^2", "ft^2"},
    {"tipDragTangent", &LineResults::tipDragTangent, "tangent of the line angle at the wingtip (drag only)", "", ""},
    {"projectedOffset", &LineResults::projectedOffset, "projected offset", "cm", "ft"},
    {"totalAngle", &LineResults::totalAngle, "total line angle", "rad", "rad"},
    {"powerRequired", &LineResults::powerRequired, "power required", "W", "HP"},
    {"tensionG", &LineResults::tensionG, "line pull", "g", "g"},
    {"lift", &LineResults::lift, "lift of the wing", "N", "lbf"},
    // clang-format on
};

// The field of that name, or null.
constexpr const ResultField* FindResultField(std::string_view name) {
    for (const ResultField& field : RESULT_FIELDS) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}
