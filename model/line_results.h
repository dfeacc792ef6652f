// The results of one case in the output unit system of the Calculate call that made them.
#pragma once

#include <cstdint>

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
    std::int32_t numLines = 0;
};

// The double fields by name, in record order, for front ends that list or sweep them.
struct ResultField {
    const char* name;
    double LineResults::*member;
};

inline constexpr ResultField RESULT_FIELDS[] = {
    {"weight", &LineResults::weight},
    {"coverLength", &LineResults::coverLength},
    {"handleRadius", &LineResults::handleRadius},
    {"lineLength", &LineResults::lineLength},
    {"circleRadius", &LineResults::circleRadius},
    {"handleAngle", &LineResults::handleAngle},
    {"lineDiameter", &LineResults::lineDiameter},
    {"windSpeed", &LineResults::windSpeed},
    {"airSpeed", &LineResults::airSpeed},
    {"timedSpeed", &LineResults::timedSpeed},
    {"lineReynolds", &LineResults::lineReynolds},
    {"dynamicPressure", &LineResults::dynamicPressure},
    {"safeLoadPercent", &LineResults::safeLoadPercent},
    {"lineTension", &LineResults::lineTension},
    {"lapTime", &LineResults::lapTime},
    {"linesDragArea", &LineResults::linesDragArea},
    {"tipDragTangent", &LineResults::tipDragTangent},
    {"projectedOffset", &LineResults::projectedOffset},
    {"totalAngle", &LineResults::totalAngle},
    {"powerRequired", &LineResults::powerRequired},
};
