/*
 * Asks the solver for the airspeed whose lap time is seconds / laps, so 10 laps in 25 s search for
 * 2.5 s, and changes the document only on a found answer.
 */
#include "analysis/timed_laps.h"

#include "document/tethra_doc.h"

TimedLapsSolve SolveTimedLaps(const CTethraDoc& base, double laps, double seconds) {
    const SolveRequest request{InputId::Airspeed, FindResultField("lapTime"), seconds / laps,
                               std::nullopt};
    return {request, Solve(base, request)};
}

TimedLapsSolve ApplyTimedLaps(CTethraDoc& doc, double laps, double seconds) {
    TimedLapsSolve solve = SolveTimedLaps(doc, laps, seconds);
    if (solve.result.status == SolveStatus::Found) {
        doc.ConfirmTimedLaps(laps, seconds, solve.result.input);
    }
    return solve;
}
