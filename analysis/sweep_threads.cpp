// The threaded run of a sweep: workers take the chunks in order and each computes its chunk
// into a slot of a ring; the caller hands the slots over in order. A worker may run at most
// the ring's length ahead of the hand-over, which bounds the memory whatever the size of the
// grid. Waking a thread costs tens of microseconds on a virtual machine, about as much as a
// hundred points, so nobody is woken who would only go back to sleep: a worker that is done
// goes straight on with the next chunk, a finished chunk wakes the caller only when the caller
// waits for that very chunk, and a hand-over wakes only the worker that waits for that slot.
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "analysis/sweep_chunks.h"

namespace {

// Slots in the ring for each thread. One thread that the system holds back stops the
// hand-over while the others run on to the end of the ring; with chunks of milliseconds, four
// a thread let them run on for several time slices of a busy machine.
constexpr int kSlotsPerJob = 4;

class CThreadedSweep {
public:
    CThreadedSweep(const CTethraDoc& base, const SweepGrid& grid, const SweepChunking& chunks,
                   int jobs, const SweepFormatter& formatter)
        : m_base(base),
          m_grid(grid),
          m_chunks(chunks),
          m_jobs(static_cast<int>(std::min<std::int64_t>(jobs, chunks.Count()))),
          m_formatter(formatter),
          m_slots(static_cast<std::size_t>(kSlotsPerJob * m_jobs + 1)) {}

    bool Run(const SweepSink& sink) {
        std::vector<std::jthread> workers;
        bool completed = false;
        // A thread that cannot be started stops the others as a failure would, rather than
        // leaving them waiting for a hand-over that never comes.
        try {
            workers.reserve(static_cast<std::size_t>(m_jobs));
            for (int t = 0; t < m_jobs; ++t) {
                workers.emplace_back([this] { Work(); });
            }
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
        SweepChunkBuffer buffer;
        std::int64_t ready = -1;  // the chunk it holds, once computed
        // The worker that waits for the slot to be handed over. Signalling it costs nothing
        // when nobody waits; a flag would not do, since a worker that has been woken but has
        // not yet run may share the slot for a moment with the next one that waits for it.
        std::condition_variable released;
    };

    Slot& SlotOf(std::int64_t chunk) {
        return m_slots[static_cast<std::size_t>(chunk) % m_slots.size()];
    }
    bool SlotFree(std::int64_t chunk) const {
        return chunk < m_handedOver + static_cast<std::int64_t>(m_slots.size());
    }

    void Work() {
        std::optional<CSweepChunkComputer> computer;
        try {
            computer.emplace(m_base, m_grid, m_formatter);
        } catch (...) {
            Stop(std::current_exception());
            return;
        }
        for (std::int64_t chunk = TakeChunk(-1); chunk >= 0; chunk = TakeChunk(chunk)) {
            // The slot is this worker's alone until it is marked ready.
            try {
                computer->Compute(m_chunks.First(chunk), m_chunks.Size(chunk),
                                  SlotOf(chunk).buffer);
            } catch (...) {
                Stop(std::current_exception());
                return;
            }
        }
    }

    // Marks `done` ready (none when negative) and takes the next chunk once its slot is free;
    // -1 when there is none left or the sweep stopped. One lock for both.
    std::int64_t TakeChunk(std::int64_t done) {
        std::unique_lock lock(m_mutex);
        if (done >= 0) {
            SlotOf(done).ready = done;
            if (m_callerWaitsFor == done) {
                m_chunkReady.notify_one();
            }
        }
        if (m_stopped || m_nextChunk == m_chunks.Count()) {
            return -1;
        }
        const std::int64_t chunk = m_nextChunk++;
        if (!SlotFree(chunk)) {
            SlotOf(chunk).released.wait(lock, [&] { return m_stopped || SlotFree(chunk); });
        }
        return m_stopped ? -1 : chunk;
    }

    bool HandOver(const SweepSink& sink) {
        for (std::int64_t chunk = 0; chunk < m_chunks.Count(); ++chunk) {
            Slot& slot = SlotOf(chunk);
            {
                std::unique_lock lock(m_mutex);
                if (slot.ready != chunk && !m_stopped) {
                    m_callerWaitsFor = chunk;
                    m_chunkReady.wait(lock, [&] { return m_stopped || slot.ready == chunk; });
                    m_callerWaitsFor = -1;
                }
                if (m_stopped) {
                    return false;
                }
            }
            const std::int64_t done = m_chunks.First(chunk) + m_chunks.Size(chunk);
            if (!sink({slot.buffer.points, slot.buffer.text, done})) {
                return false;
            }
            std::lock_guard lock(m_mutex);
            slot.ready = -1;
            m_handedOver = chunk + 1;
            slot.released.notify_one();
        }
        return true;
    }

    void Stop(std::exception_ptr failure) {
        std::lock_guard lock(m_mutex);
        if (failure && !m_failure) {
            m_failure = failure;
        }
        if (!m_stopped) {
            m_stopped = true;
            m_chunkReady.notify_all();
            for (Slot& slot : m_slots) {
                slot.released.notify_all();
            }
        }
    }

    const CTethraDoc& m_base;
    const SweepGrid& m_grid;
    const SweepChunking m_chunks;
    const int m_jobs;
    const SweepFormatter& m_formatter;

    std::mutex m_mutex;
    std::vector<Slot> m_slots;
    std::condition_variable m_chunkReady;  // the caller alone waits on it
    std::int64_t m_callerWaitsFor = -1;
    std::int64_t m_nextChunk = 0;
    std::int64_t m_handedOver = 0;
    bool m_stopped = false;
    std::exception_ptr m_failure;
};

}  // namespace

bool RunSweepOnThreads(const CTethraDoc& base, const SweepGrid& grid, const SweepChunking& chunks,
                       int jobs, const SweepFormatter& formatter, const SweepSink& sink) {
    CThreadedSweep sweep(base, grid, chunks, jobs, formatter);
    return sweep.Run(sink);
}
