#include "analysis/timed_laps.h"

TimedLapsSolve SolveTimedLaps(const CTethraDoc& base, double laps, double seconds) {
    const SolveRequest request{InputId::Airspeed, FindResultField("lapTime"), seconds / laps,
                               std::nullopt};
    return {request, Solve(base, request)};
}
