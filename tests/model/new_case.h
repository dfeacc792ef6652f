// The document's new case, set directly on a line model in SI units.
#pragma once

#include "model/line_model.h"

inline void SetNewCase(CLineModel& m) {
    m.SetNumLines(2);
    m.SetLineDiameter(0.3);
    m.SetWeight(0.35);
    m.SetSpeeds(53, 0);
    m.SetGeometry(15.92, 0.361, 0.337, 56.3);
}
