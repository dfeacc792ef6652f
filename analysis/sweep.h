// A sweep computed on several threads, each with its own evaluator on a copy of the base case,
// and handed over in point order, chunk by chunk, so that the points of a large grid are
// never all held at once. Every point is the base case's own recalculation with the point's
// values typed into its input sheet, and the same for any number of threads. With one thread
// it runs on the caller's alone, with no thread, lock or exception of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/sweep_grid.h"
#include "document/case_notes.h"
#include "model/line_results.h"

class CTethraDoc;

struct SweepPoint {
    std::int64_t index = 0;
    std::array<double, MAX_SWEEP_AXES> values{};  // the varied inputs, axis by axis
    LineResults results;                          // in the base case's display units
    DownwindTension downwind{};                   // the tension where the ground speed is V + W
    // Why `report` would refuse the point, or nothing. Such a point keeps the inputs as used
    // and carries NaN in every computed figure of `results` and `downwind`.
    std::optional<NoResultKind> noResult;
};

struct SweepOptions {
    int jobs = 1;                  // threads that compute; 1 computes on the caller's
    std::int64_t chunkPoints = 0;  // points handed over at once; 0: a few milliseconds' worth
};

// A run of consecutive points, with the text the formatter made of them.
struct SweepChunk {
    std::span<const SweepPoint> points;
    std::string_view text;
    std::int64_t pointsDone = 0;  // points handed over so far, this chunk's included
};

// Turns a run of points into text; called on the thread that computed them, so that the
// formatting of the points is shared out too. Where one chunk ends depends on how fast the
// first points were computed, so the text must depend on the points alone.
using SweepFormatter = std::function<void(std::span<const SweepPoint> points, std::string& text)>;
// Receives the chunks in point order, on the calling thread; returns false to stop the sweep.
using SweepSink = std::function<bool(const SweepChunk& chunk)>;

// Computes every point of a grid that CheckSweepGrid passed. Returns false when the sink
// stopped it. An exception from the formatter or the sink stops the threads and is rethrown.
bool RunSweep(const CTethraDoc& base, const SweepGrid& grid, const SweepOptions& options,
              const SweepFormatter& formatter, const SweepSink& sink);

// Every point's results in point order, for a grid small enough to hold.
std::vector<SweepPoint> EvaluateSweep(const CTethraDoc& base, const SweepGrid& grid, int jobs);
