// A timing at the field made into the case's airspeed: the airspeed at which so many laps of
// the case's circle take so many seconds in its wind, found by the solve of the lap time over
// the airspeed. The one entry that the terminal's --laps and --time, the desktop's Timed Laps
// and the page's stopwatch go through; each then sets the airspeed with the timing through the
// document's ConfirmTimedLaps (ApplyTimedLaps does both).
#pragma once

#include "analysis/solve.h"
#include "analysis/solve_text.h"

class CTethraDoc;

struct TimedLapsSolve {
    SolveRequest request;  // for the front end's words of a solve without one answer
    SolveResult result;    // Found: `input` is the airspeed, in the units of the case
};

// How a timing without one airspeed is mended: lap times give one airspeed or none, and should a
// time cross the lap time twice, the user times again.
inline constexpr SolveNarrowing TIMED_LAPS_NARROWING = {"time the laps again",
                                                        "time the laps again"};

// `laps` (a whole number, 1 or more) laps in `seconds` (more than 0): the lap time
// seconds / laps, searched over the airspeeds that the model computes with.
TimedLapsSolve SolveTimedLaps(const CTethraDoc& base, double laps, double seconds);

// The same, and when one airspeed is found, the case's airspeed set to it with the timing
// (ConfirmTimedLaps); otherwise the case is left as it was. For the front ends without an undo
// stack of their own: the desktop confirms through its document's undo step.
TimedLapsSolve ApplyTimedLaps(CTethraDoc& doc, double laps, double seconds);
