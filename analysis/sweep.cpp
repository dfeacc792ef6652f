#include "analysis/sweep.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "analysis/sweep_point.h"
#include "document/case_evaluator.h"
#include "document/tethra_doc.h"

namespace {

constexpr int kSlotsPerJob = 8;

struct ChunkBuffer {
    std::vector<SweepPoint> points;
    std::string text;
};

// Computes chunk `chunk` of the grid into `buffer`, reusing its storage.
class CChunkComputer {
public:
    CChunkComputer(const CTethraDoc& base, const SweepGrid& grid, const SweepOptions& options,
                   const SweepFormatter& formatter)
        : m_evaluator(base),
          m_baseInputs(base.m_inputs),
          m_grid(grid),
          m_chunkPoints(options.chunkPoints),
          m_points(grid.Points()),
          m_formatter(formatter) {}

    void Compute(std::int64_t chunk, ChunkBuffer& buffer) {
        const std::int64_t first = chunk * m_chunkPoints;
        const std::int64_t n = std::min(m_chunkPoints, m_points - first);
        buffer.points.resize(static_cast<std::size_t>(n));
        CaseInputs inputs = m_baseInputs;
        for (std::int64_t i = 0; i < n; ++i) {
            SweepPoint& point = buffer.points[static_cast<std::size_t>(i)];
            point.index = first + i;
            point.values = m_grid.ValuesAt(point.index);
            m_grid.TypeValues(point.values, inputs);
            EvaluateSweepPoint(m_evaluator, inputs, point);
        }
        buffer.text.clear();
        if (m_formatter) {
            m_formatter(buffer.points, buffer.text);
        }
    }

private:
    CCaseEvaluator m_evaluator;
    CaseInputs m_baseInputs;
    const SweepGrid& m_grid;
    std::int64_t m_chunkPoints;
    std::int64_t m_points;
    const SweepFormatter& m_formatter;
};

std::int64_t ChunkCount(const SweepGrid& grid, std::int64_t chunkPoints) {
    return (grid.Points() + chunkPoints - 1) / chunkPoints;
}

bool RunSerial(const CTethraDoc& base, const SweepGrid& grid, const SweepOptions& options,
               const SweepFormatter& formatter, const SweepSink& sink) {
    CChunkComputer computer(base, grid, options, formatter);
    ChunkBuffer buffer;
    std::int64_t done = 0;
    for (std::int64_t c = 0, chunks = ChunkCount(grid, options.chunkPoints); c < chunks; ++c) {
        computer.Compute(c, buffer);
        done += static_cast<std::int64_t>(buffer.points.size());
        if (!sink({buffer.points, buffer.text, done})) {
            return false;
        }
    }
    return true;
}

// Workers take chunks in order and fill the slot of their chunk; the caller hands the slots
// over in order. A worker may run at most `slots` chunks ahead of the hand-over, which bounds
// the memory whatever the size of the grid. The window is wide (8 chunks a thread) because
// one thread that the system holds back stops the hand-over: on a busy machine a narrow window
// leaves the other threads waiting on it.
class CParallelSweep {
public:
    CParallelSweep(const CTethraDoc& base, const SweepGrid& grid, const SweepOptions& options,
                   const SweepFormatter& formatter)
        : m_base(base),
          m_grid(grid),
          m_options(options),
          m_formatter(formatter),
          m_chunks(ChunkCount(grid, options.chunkPoints)),
          m_slots(static_cast<std::size_t>(kSlotsPerJob * options.jobs + 1)) {}

    bool Run(const SweepSink& sink) {
        std::vector<std::jthread> workers;
        const int jobs = static_cast<int>(std::min<std::int64_t>(m_options.jobs, m_chunks));
        for (int t = 0; t < jobs; ++t) {
            workers.emplace_back([this] { Work(); });
        }
        bool completed = false;
        try {
            completed = HandOver(sink);
        } catch (...) {
            Stop(std::current_exception());
        }
        Stop(nullptr);
        workers.clear();  // joins
        if (m_failure) {
            std::rethrow_exception(m_failure);
        }
        return completed;
    }

private:
    struct Slot {
        ChunkBuffer buffer;
        std::int64_t chunk = -1;  // the chunk it holds, once ready
    };

    Slot& SlotOf(std::int64_t chunk) {
        return m_slots[static_cast<std::size_t>(chunk) % m_slots.size()];
    }

    void Work() {
        try {
            CChunkComputer computer(m_base, m_grid, m_options, m_formatter);
            for (;;) {
                std::int64_t chunk = 0;
                {
                    std::unique_lock lock(m_mutex);
                    if (m_stopped || m_nextChunk == m_chunks) {
                        return;
                    }
                    chunk = m_nextChunk++;
                    const auto slotFree = [&] {
                        return m_stopped ||
                               chunk < m_handedOver + static_cast<std::int64_t>(m_slots.size());
                    };
                    m_slotFreed.wait(lock, slotFree);
                    if (m_stopped) {
                        return;
                    }
                }
                // The slot is this worker's alone until it is marked ready.
                Slot& slot = SlotOf(chunk);
                computer.Compute(chunk, slot.buffer);
                {
                    std::lock_guard lock(m_mutex);
                    slot.chunk = chunk;
                }
                m_chunkReady.notify_all();
            }
        } catch (...) {
            Stop(std::current_exception());
        }
    }

    bool HandOver(const SweepSink& sink) {
        std::int64_t done = 0;
        for (std::int64_t c = 0; c < m_chunks; ++c) {
            Slot& slot = SlotOf(c);
            {
                std::unique_lock lock(m_mutex);
                m_chunkReady.wait(lock, [&] { return m_stopped || slot.chunk == c; });
                if (m_stopped) {
                    return false;
                }
            }
            done += static_cast<std::int64_t>(slot.buffer.points.size());
            const bool go = sink({slot.buffer.points, slot.buffer.text, done});
            {
                std::lock_guard lock(m_mutex);
                slot.chunk = -1;
                m_handedOver = c + 1;
                m_stopped = m_stopped || !go;
            }
            m_slotFreed.notify_all();
            if (!go) {
                return false;
            }
        }
        return true;
    }

    void Stop(std::exception_ptr failure) {
        {
            std::lock_guard lock(m_mutex);
            if (failure && !m_failure) {
                m_failure = failure;
            }
            m_stopped = true;
        }
        m_slotFreed.notify_all();
        m_chunkReady.notify_all();
    }

    const CTethraDoc& m_base;
    const SweepGrid& m_grid;
    const SweepOptions& m_options;
    const SweepFormatter& m_formatter;
    const std::int64_t m_chunks;
    std::vector<Slot> m_slots;

    std::mutex m_mutex;
    std::condition_variable m_slotFreed;
    std::condition_variable m_chunkReady;
    std::int64_t m_nextChunk = 0;
    std::int64_t m_handedOver = 0;
    bool m_stopped = false;
    std::exception_ptr m_failure;
};

}  // namespace

bool RunSweep(const CTethraDoc& base, const SweepGrid& grid, const SweepOptions& options,
              const SweepFormatter& formatter, const SweepSink& sink) {
    SweepOptions checked = options;
    checked.jobs = std::max(1, options.jobs);
    checked.chunkPoints = std::max<std::int64_t>(1, options.chunkPoints);
    if (checked.jobs == 1 || ChunkCount(grid, checked.chunkPoints) == 1) {
        return RunSerial(base, grid, checked, formatter, sink);
    }
    CParallelSweep sweep(base, grid, checked, formatter);
    return sweep.Run(sink);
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
