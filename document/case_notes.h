// What a front end must tell the modeller beside the figures of a computed case: inputs that
// the line model clamped (typed, or read from the case file last opened), a cover that leaves
// no line in the airflow, a wind that leaves no headway (its figures mean nothing, even those
// that come out finite), figures that are not finite, a safe-load fit used beyond its range,
// and with a wind the line tension on the other side of the circle; and the two cases that
// have no meaningful result at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CLineModel;
class CTethraDoc;

struct CaseNote {
    enum class Kind {
        ClampedInput,
        CoveredLine,
        NoHeadway,
        NotFinite,
        SafeLoadFit,
        OtherSideTension
    };
    Kind kind;
    std::string subject;  // what it is about: "inputs.lineLength", "results.lapTime", ...
    std::string text;     // one sentence for the modeller
};

// Notes on the case as last computed; read after Recalculate.
std::vector<CaseNote> CollectCaseNotes(const CTethraDoc& doc);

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
std::optional<NoResult> WhyNoResult(const CLineModel& model, std::int32_t units);

// The sentence of WhyNoResult for the case as last computed, or nothing.
std::optional<std::string> FindCaseProblem(const CTethraDoc& doc);

// Whether the wind leaves the aircraft no headway upwind, so that every figure means nothing.
bool NoHeadway(const CTethraDoc& doc);
bool NoHeadway(const CLineModel& model);

// Whether the model's line is thicker than the safe-load fit holds for, so that the
// percentage of the safe load means nothing.
bool BeyondSafeLoadFit(const CLineModel& model);

// With a wind, the line tension where the ground speed is V + W (the downwind side for a
// positive windspeed, the side that the results do not give) in the display units of
// `units`, and its percentage of one line's safe load.
struct DownwindTension {
    double tension;
    double safeLoadPercent;
};
DownwindTension DownwindTensionOf(const CLineModel& model, std::int32_t units);

// A value as the notes print it: NOTE_DIGITS significant digits.
constexpr int NOTE_DIGITS = 6;
std::string FormatNoteValue(double value);
