// The sweep as a build without threads or exceptions compiles it (sweep_threads.cpp left
// out): every chunk is computed on the caller's thread whatever the number of threads asked
// for, and every point is still the document's own recalculation, in order.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "analysis/sweep.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/support/same_bits.h"

TEST(SweepOneThread, EveryChunkIsComputedOnTheCallersThread) {
    const auto base = NewCaseIn(UNITS_SI);
    const auto typed = NewCaseIn(UNITS_SI);
    const SweepGrid grid{
        {{InputId::Airspeed, 20, 80, 60}, {InputId::Windspeed, 0, 10, 30}}};  // 1800 points
    const auto caller = std::this_thread::get_id();
    for (const std::int64_t chunkPoints : {7, 0}) {
        SCOPED_TRACE(chunkPoints);
        std::int64_t next = 0;
        const bool completed = RunSweep(
            *base, grid, {8, chunkPoints},
            [&](std::span<const SweepPoint>, std::string&) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
            },
            [&](const SweepChunk& chunk) {
                for (const SweepPoint& point : chunk.points) {
                    EXPECT_EQ(point.index, next++);
                    CaseInputs inputs = base->Inputs();
                    grid.TypeValues(grid.ValuesAt(point.index), inputs);
                    EXPECT_TRUE(SameBits(point.results, Recalculated(*typed, inputs)));
                }
                return true;
            });
        EXPECT_TRUE(completed);
        EXPECT_EQ(next, grid.Points());
    }
}
