// The inverse of a case: the value of one input at which one field of the results takes a
// given value. The input's range is sampled first (with the base case's own value, and more
// closely around every turn of the field), every crossing of the target is refined, and only
// a value at which the field really reaches the target counts as a root. A solve without one
// root says why as a value that each front end words for itself. Every evaluation is the base
// case's own recalculation with the value typed into its input sheet.
//
// Single-threaded and free of exceptions, so that it runs in a page as it runs here; a front
// end that keeps its window alive runs a CSolver on a thread of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/case_ranges.h"
#include "document/case_evaluator.h"
#include "document/case_inputs.h"
#include "model/line_results.h"

class CTethraDoc;

struct SolveRequest {
    InputId input = InputId::Airspeed;
    const ResultField* field = nullptr;  // one of RESULT_FIELDS
    double target = 0.0;                 // in the display units of the base case
    std::optional<SolveRange> within;    // a narrower range inside the one SearchRange gives
};

// Samples of the range, ends included, before any root is refined: evenly spaced, or evenly
// on a logarithmic scale where the range spans SOLVE_LOG_SPAN or more (from 0.05 to 3.5 mm).
constexpr int SOLVE_SAMPLES = 64;
constexpr double SOLVE_LOG_SPAN = 10.0;
// The root finder stops when its bracket is this narrow, relative to its ends (or to the
// range, for a root at zero).
constexpr double SOLVE_TOLERANCE = 0x1p-50;
// A root is a value of the input at which the field lies this close to the target, relative
// to the target (for a target of 0, to the field at the ends of the stretch that holds it):
// a crossing that the root finder narrows to a jump, such as a pole, is none. Wide enough for
// the line integrals' own tolerance, far narrower than the six digits a report shows.
constexpr double SOLVE_VALUE_TOLERANCE = 1e-6;

enum class SolveStatus {
    Found,         // one root: `input`, with the field at `achieved`
    NoRoot,        // the field reaches the target nowhere in the range
    SeveralRoots,  // it reaches it in several places, or over a whole stretch
    NotANumber,    // it crosses the target only where it is not a number, or jumps across it
};

// Why, in more detail than the status: what a front end words.
enum class SolveReason {
    Found,
    NoValue,           // NoRoot: the field has no meaningful value anywhere in the range
    OneValue,          // NoRoot: it is `lowest` all over the range
    OutOfReach,        // NoRoot: it stays between `lowest` and `highest`, the target outside
    Places,            // SeveralRoots: it reaches the target at each of `brackets`
    WholeStretch,      // SeveralRoots: it is the target all over the one stretch in `brackets`
    NotANumberInside,  // NotANumber: it has no meaningful value at `at`, where it crosses
    JumpsAcross,       // NotANumber: it jumps across the target at `at` (a pole, or a step)
};

// A stretch between neighbouring samples at whose ends the field lies on either side of the
// target (or at it).
struct SolveBracket {
    double from = 0.0;
    double to = 0.0;
    double valueFrom = 0.0;  // the field at `from`
    double valueTo = 0.0;
    // A root: the value of the input at which the field reaches the target, refined; a whole
    // stretch at the target: `from`. A crossing without a root: where it failed.
    double root = 0.0;
    bool wholeStretch = false;  // the field is the target from `from` to `to`
};

struct SolveResult {
    SolveStatus status = SolveStatus::NoRoot;
    SolveReason reason = SolveReason::OutOfReach;
    SolveRange range;  // as searched
    // Found, SeveralRoots: every root and stretch at the target, in order. NotANumber: every
    // crossing without a root. NoRoot: none.
    std::vector<SolveBracket> brackets;
    double input = 0.0;     // Found: the value of the input
    double achieved = 0.0;  // Found: the field there
    double at = 0.0;        // NotANumber: where the first crossing failed
    // The smallest and the largest meaningful values of the field among the samples and the
    // turns refined between them; NaN when there was none.
    double lowest = 0.0;
    double highest = 0.0;
    std::int32_t samples = 0;  // the points sampled before any root was refined
    std::int32_t evaluations = 0;
};

// JSON's names of the statuses: "found", "none", "several", "notANumber".
const char* SolveStatusName(SolveStatus status);

// Why a request cannot be solved: what is wrong, and a sentence without the front end's own
// words for the part of the request that it is about.
struct SolveRefusal {
    enum class Kind {
        NoField,          // no field of the results
        NotComputed,      // the input is no input of the computation (a timing at the field)
        WholeNumber,      // the input is a count (the number of lines)
        TargetNotFinite,  // the target is not a finite number
        RangeNotOrdered,  // `within` does not run from a smaller to a larger finite number
        RangeOutside,     // `within` reaches past `range`
    };
    Kind kind;
    SolveRange range;  // the input's search range, where it has one
    std::string text;
};

// Nothing when the request can be solved on `base`.
std::optional<SolveRefusal> CheckSolveRequest(const CTethraDoc& base, const SolveRequest& request);

// Told how far a run has come, from 0 to 1, after each evaluation; false stops the run.
using SolveProgress = std::function<bool(double done)>;

// A field as a function of one input: NaN (or any value that is not finite) where it has no
// meaningful value.
using SolveFunction = std::function<double(double x)>;

// The search on its own, over any such function: samples `range` (and `alsoAt`, inside it),
// finds the turns and edges between samples, refines every crossing of `target` and says what
// came of it. What CSolver runs on a field of the case; nothing when `progress` stopped it.
std::optional<SolveResult> SolveOver(const SolveFunction& field, const SolveRange& range,
                                     double target, std::optional<double> alsoAt = std::nullopt,
                                     const SolveProgress& progress = {});

// One solve made ready on a base case: it holds its own evaluator and copies of what it needs
// of the case, so that it can run anywhere, on another thread too, while the case changes.
class CSolver {
public:
    // `request` must have passed CheckSolveRequest on `base`.
    CSolver(const CTethraDoc& base, const SolveRequest& request);

    // Nothing when `progress` stopped it.
    std::optional<SolveResult> Run(const SolveProgress& progress = {});

private:
    CCaseEvaluator m_evaluator;
    CaseInputs m_inputs;
    SolveRequest m_request;
    SolveRange m_range;
    double m_baseValue;  // the base case's own value of the input
};

// Solves a request that CheckSolveRequest passed.
SolveResult Solve(const CTethraDoc& base, const SolveRequest& request);
