// What the two ways of running a sweep share: how the grid is cut into chunks, a chunk's
// storage and the computer that fills it. The serial run (sweep.cpp) needs nothing more; the
// threaded run (sweep_threads.cpp) is a file of its own, so that a build without threads or
// exceptions can leave it out (and compile sweep.cpp with TETHRA_SWEEP_THREADS=0).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/sweep.h"
#include "document/case_evaluator.h"

// Points [begin, end) of the grid in chunks of `chunkPoints`, the last one shorter.
struct SweepChunking {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    std::int64_t chunkPoints = 1;

    std::int64_t Count() const { return (end - begin + chunkPoints - 1) / chunkPoints; }
    std::int64_t First(std::int64_t chunk) const { return begin + chunk * chunkPoints; }
    std::int64_t Size(std::int64_t chunk) const {
        return std::min(chunkPoints, end - First(chunk));
    }
};

struct SweepChunkBuffer {
    std::vector<SweepPoint> points;
    std::string text;
};

// Computes and formats runs of points with an evaluator of its own; one for each thread.
class CSweepChunkComputer {
public:
    CSweepChunkComputer(const CTethraDoc& base, const SweepGrid& grid,
                        const SweepFormatter& formatter);

    // Points first .. first + count - 1 into `buffer`, reusing its storage.
    void Compute(std::int64_t first, std::int64_t count, SweepChunkBuffer& buffer);

private:
    void EvaluatePoint(std::int64_t index, SweepPoint& point);

    CCaseEvaluator m_evaluator;
    CaseInputs m_inputs;  // the base case's, with the last point's values typed over them
    const SweepGrid& m_grid;
    const SweepFormatter& m_formatter;
};

// The chunks on `jobs` threads, handed to the sink in order on the calling thread; as RunSweep.
bool RunSweepOnThreads(const CTethraDoc& base, const SweepGrid& grid, const SweepChunking& chunks,
                       int jobs, const SweepFormatter& formatter, const SweepSink& sink);
