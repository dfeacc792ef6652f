// What a front end must tell the modeller beside the figures of a computed case, as the case's
// view gives it (CCaseView::Notes): inputs that the line model clamped (typed, or read from
// the case file last opened), a cover that leaves no line in the airflow, a wind that leaves
// no headway (its figures mean nothing, even those that come out finite), figures that are
// not finite, a safe-load fit used beyond its range, with a wind the line tension on the
// other side of the circle, lines that go slack above the handle and flight overhead; and the
// two cases that have no meaningful result at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/units.h"
#include "document/case_inputs.h"
#include "model/line_results.h"

class CLineModel;

// What a note is about: one input of the case, or one field of the results (RESULT_FIELDS).
using NoteSubject = std::variant<InputId, const ResultField*>;

// The subject as machine-readable output names it: "inputs.lineLength", "results.lapTime".
std::string NoteSubjectName(const NoteSubject& subject);

struct CaseNote {
    enum class Kind {
        ClampedInput,
        CoveredLine,
        NoHeadway,
        NotFinite,
        SafeLoadFit,
        OtherSideTension,
        SlackLines,
        Overhead
    };
    Kind kind;
    NoteSubject subject;
    std::string text;  // one sentence for the modeller
};

// The two cases without a meaningful result: a handle and lines that make no flight circle
// (the handle cannot reach the lines, or the circle's radius is not clearly positive), and air
// whose water vapour pressure reaches its static pressure.
enum class NoResultKind { NoFlightCircle, ImpossibleAir };

struct NoResult {
    NoResultKind kind;
    std::string text;  // one sentence for the modeller, with what to change
};

// Why a case computed on `model` has no meaningful result, or nothing. The kind alone is cheap
// enough for every point of a sweep; the sentence gives lengths in the units of `units`.
std::optional<NoResultKind> NoResultKindOf(const CLineModel& model);
std::optional<NoResult> WhyNoResult(const CLineModel& model, UnitSystem units);

// Whether the wind leaves the aircraft no headway upwind, so that every figure means nothing.
bool NoHeadway(const CLineModel& model);

// Whether the model's line is thicker than the safe-load fit holds for, so that the
// percentage of the safe load means nothing; never when a rated strength was given.
bool BeyondSafeLoadFit(const CLineModel& model);

// Above the handle, the least airspeed at which the lines stay taut all round the lap: the
// ground speed where it is lowest, V - |W|, must reach sqrt(g R sin(elevation)). In m/s.
double LeastTautAirspeed(const CLineModel& model);

// With a wind, the line tension where the ground speed is V + W (the downwind side for a
// positive windspeed, the side that the results do not give) in the display units of
// `units`, and its percentage of one line's safe load.
struct DownwindTension {
    double tension;
    double safeLoadPercent;
};
DownwindTension DownwindTensionOf(const CLineModel& model, UnitSystem units);
