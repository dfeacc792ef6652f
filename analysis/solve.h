// The inverse of a case: the value of one input at which one field of the results takes a
// given value. The input's range is sampled first and every change of sign reported; a root
// is refined only when it is the one in the range. Every evaluation is the base case's own
// recalculation with the value typed into its input sheet.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "document/case_inputs.h"
#include "model/line_results.h"

class CTethraDoc;

// Where a solve looks, in the display units of the base case.
struct SolveRange {
    double from = 0.0;
    double to = 0.0;
};

struct SolveRequest {
    InputId input = InputId::Airspeed;
    const ResultField* field = nullptr;  // one of RESULT_FIELDS
    double target = 0.0;                 // in the display units of the base case
    std::optional<SolveRange> within;    // a narrower range inside the one SearchRange gives
};

// The input sheet's range of the input, or where the sheet has none, the range that the line
// model computes with (airspeed, the air) in the base case's units; the windspeed runs from
// minus to plus the airspeed that the base case was computed with. Nothing for the number of
// lines, a whole number that no root finder can refine.
std::optional<SolveRange> SearchRange(const CTethraDoc& base, InputId input);

// Evenly spaced samples of the range, ends included, before any root is refined.
constexpr int SOLVE_SAMPLES = 64;
// The root finder stops when its bracket is this narrow, relative to its ends (or to the
// range, for a root at zero).
constexpr double SOLVE_TOLERANCE = 0x1p-50;

enum class SolveStatus {
    Found,         // one root: `input`, with the field at `achieved`
    NoRoot,        // the field crosses the target nowhere in the range
    SeveralRoots,  // it crosses (or meets) it in several brackets, or over a whole stretch
    NotANumber,    // the one bracket held a point where the field is not a number
};

// A stretch of the input at whose ends the field lies on either side of the target (or at it).
struct SolveBracket {
    double from = 0.0;
    double to = 0.0;
    double valueFrom = 0.0;  // the field at `from`
    double valueTo = 0.0;
};

struct SolveResult {
    SolveStatus status = SolveStatus::NoRoot;
    SolveRange range;                    // as searched
    std::vector<SolveBracket> brackets;  // every one the samples found, in order
    double input = 0.0;                  // Found: the value of the input
    double achieved = 0.0;               // Found: the field there
    // The smallest and the largest finite values of the field among the samples; NaN when
    // none was finite.
    double lowest = 0.0;
    double highest = 0.0;
    std::int32_t evaluations = 0;
};

// Why a request cannot be solved (an input without a range, a field or a range `within` that
// is no good), or nothing.
std::optional<std::string> CheckSolveRequest(const CTethraDoc& base, const SolveRequest& request);

// Solves a request that CheckSolveRequest passed.
SolveResult Solve(const CTethraDoc& base, const SolveRequest& request);
