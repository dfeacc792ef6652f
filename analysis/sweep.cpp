#include "analysis/sweep.h"

#include <algorithm>
#include <chrono>

#include "analysis/sweep_chunks.h"
#include "analysis/sweep_point.h"
#include "document/tethra_doc.h"

// A build without threads (WebAssembly, say) defines it as 0 and leaves sweep_threads.cpp out.
#ifndef TETHRA_SWEEP_THREADS
#define TETHRA_SWEEP_THREADS 1
#endif

namespace {

using Seconds = std::chrono::duration<double>;

// A chunk holds about this much work. Waking a thread costs tens of microseconds on a virtual
// machine, so a few milliseconds spend little on the hand-over, and the last chunks of a sweep
// still leave the other threads idle for a moment only.
constexpr Seconds kChunkTime{0.002};
// The first chunks are short, computed on the caller's thread and timed to size the others.
// The fastest of them counts: a pause of the thread only ever lengthens one, and the very
// first point also works the air out.
constexpr int kProbeChunks = 4;
constexpr std::int64_t kProbePoints = 64;
// At least enough points to keep a hand-over cheap whatever the clock said; at most about a
// megabyte of points and text, since the threads hold a window of a few chunks each.
constexpr std::int64_t kMinChunkPoints = 32;
constexpr std::int64_t kMaxChunkPoints = 2048;

std::int64_t ChunkPointsFor(Seconds perPoint) {
    const double points = kChunkTime / std::max(perPoint, Seconds(1e-9));
    return std::clamp(static_cast<std::int64_t>(std::min(points, 1e9)), kMinChunkPoints,
                      kMaxChunkPoints);
}

}  // namespace

CSweepChunkComputer::CSweepChunkComputer(const CTethraDoc& base, const SweepGrid& grid,
                                         const SweepFormatter& formatter)
    : m_evaluator(base), m_inputs(base.Inputs()), m_grid(grid), m_formatter(formatter) {}

void CSweepChunkComputer::Compute(std::int64_t first, std::int64_t count,
                                  SweepChunkBuffer& buffer) {
    buffer.points.resize(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        EvaluatePoint(first + i, buffer.points[static_cast<std::size_t>(i)]);
    }
    buffer.text.clear();
    if (m_formatter) {
        m_formatter(buffer.points, buffer.text);
    }
}

// One point: its values typed over the base case's inputs, and the case computed there.
void CSweepChunkComputer::EvaluatePoint(std::int64_t index, SweepPoint& point) {
    point.index = index;
    point.values = m_grid.ValuesAt(index);
    m_grid.TypeValues(point.values, m_inputs);
    EvaluateSweepPoint(m_evaluator, m_inputs, point);
}

bool RunSweep(const CTethraDoc& base, const SweepGrid& grid, const SweepOptions& options,
              const SweepFormatter& formatter, const SweepSink& sink) {
    CSweepChunkComputer computer(base, grid, formatter);
    SweepChunkBuffer buffer;
    const std::int64_t points = grid.Points();
    std::int64_t next = 0;
    const auto compute = [&](std::int64_t count) {
        computer.Compute(next, count, buffer);
        next += count;
    };
    // False when the sink stops the sweep.
    const auto handOver = [&] { return sink({buffer.points, buffer.text, next}); };
    std::int64_t chunkPoints = options.chunkPoints;
    if (chunkPoints <= 0) {
        Seconds fastest = Seconds::max();
        for (int i = 0; i < kProbeChunks && next < points; ++i) {
            const std::int64_t count = std::min(kProbePoints, points - next);
            const auto start = std::chrono::steady_clock::now();
            compute(count);
            const Seconds took = std::chrono::steady_clock::now() - start;
            fastest = std::min(fastest, took / static_cast<double>(count));
            if (!handOver()) {
                return false;
            }
        }
        chunkPoints = ChunkPointsFor(fastest);
    }
    const SweepChunking rest{next, points, chunkPoints};
#if TETHRA_SWEEP_THREADS
    if (options.jobs > 1 && rest.Count() > 1) {
        return RunSweepOnThreads(base, grid, rest, options.jobs, formatter, sink);
    }
#endif
    for (std::int64_t chunk = 0; chunk < rest.Count(); ++chunk) {
        compute(rest.Size(chunk));
        if (!handOver()) {
            return false;
        }
    }
    return true;
}

std::vector<SweepPoint> EvaluateSweep(const CTethraDoc& base, const SweepGrid& grid, int jobs) {
    std::vector<SweepPoint> points;
    points.reserve(static_cast<std::size_t>(grid.Points()));
    RunSweep(base, grid, {jobs}, {}, [&](const SweepChunk& chunk) {
        points.insert(points.end(), chunk.points.begin(), chunk.points.end());
        return true;
    });
    return points;
}
