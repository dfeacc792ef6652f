// The ranges of an input around a base case: where a solve searches it, and the default range
// over which a sweep varies it. One place, so that every front end offers the same ranges.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/sweep_grid.h"
#include "document/case_inputs.h"

class CTethraDoc;

// A stretch of an input's values, in the display units of the base case.
struct SolveRange {
    double from = 0.0;
    double to = 0.0;
};

// The values that the line model computes with, in the base case's units: the input sheet's
// range where the model takes all of it, the model's own limits where it clamps (the line
// diameter stops at 3.5 mm, the handle radius at 8 m), and for the airspeed and the air the
// model's range. The windspeed runs from minus to plus the airspeed that the base case was
// computed with. Nothing for the number of lines, a whole number that no root finder can
// refine, nor for a timing, which the computation does not take.
std::optional<SolveRange> SearchRange(const CTethraDoc& base, InputId input);

// A sweep's range of an input around the case's value: half to one and a half times it, to
// three significant digits, or where the value is nought the whole range that a solve would
// search; always inside the sheet's range. A line strength not given is taken as the safe load
// that the fit gives the line. A count (the number of lines) takes each of its
// values, whatever `count` says.
SweepAxis AxisAroundCase(const CTethraDoc& base, InputId input, std::int64_t count);
