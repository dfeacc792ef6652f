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

// Why the case as last computed cannot be flown or has no real air, or nothing: a handle
// that cannot reach the lines (no flight circle) or vapour pressure at the static pressure.
std::optional<std::string> FindCaseProblem(const CTethraDoc& doc);
// The same for a case computed on a model outside a document (a point of a solve), in the
// display units of `units`.
std::optional<std::string> FindCaseProblem(const CLineModel& model, std::int32_t units);

// Whether the wind leaves the aircraft no headway upwind, so that every figure means nothing.
bool NoHeadway(const CTethraDoc& doc);
bool NoHeadway(const CLineModel& model);

// Whether the model's line is thicker than the safe-load fit holds for, so that the
// percentage of the safe load means nothing.
bool BeyondSafeLoadFit(const CLineModel& model);

// A value as the notes print it: six significant digits.
std::string FormatNoteValue(double value);
