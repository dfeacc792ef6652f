// The points of a sweep and their evaluation: the grid, the input sheet's gate on every
// point, and results that are the document's own recalculation for any number of threads.
#include "analysis/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "analysis/sweep_grid.h"
#include "analysis/sweep_table.h"
#include "tests/analysis/analysis_fixture.h"
#include "tests/support/same_bits.h"

namespace {

// Checks a sweep from the spacing of one axis up to the chunks handed to the caller. The grid
// tests cover the arithmetic of an axis, the numbering of points and the check that refuses a grid
// before it is evaluated. The evaluation tests compare points with a recalculation in a second
// case, or with a one-thread run. In RunSweep a formatter turns a chunk's points into text, on
// several threads at once if asked, and a sink then takes the chunks in order and returns false to
// stop.
constexpr double kHuge = std::numeric_limits<double>::max();

// Checks nothing, so the tables below can also hold the ranges and counts that CheckSweepGrid has
// to refuse.
SweepAxis Axis(InputId input, double from, double to, std::int64_t count) {
    return {input, from, to, count};
}

}  // namespace

TEST(SweepGrid, PointsAreEvenlySpacedAndEndExactlyAtTo) {
    struct Case {
        SweepAxis axis;
        std::vector<double> points;
    };
    // Point k is from + k * (to - from) / (count - 1), multiplied before it is divided: the fourth
    // airspeed is 20 + 3 * 40 / 4 = 50. The comparison is exact, so the same sum in another order
    // could fail in the last bit.
    const Case cases[] = {
        {Axis(InputId::Airspeed, 20, 60, 5), {20, 30, 40, 50, 60}},
        {Axis(InputId::Windspeed, 5, -5, 3), {5, 0, -5}},
        // 0.1 + 2 * 0.2 / 2 is 0.30000000000000004: the last point is TO itself.
        {Axis(InputId::LineDiameter, 0.1, 0.3, 3), {0.1, 0.2, 0.3}},
        {Axis(InputId::Weight, 0.1, 0.7, 4),
         {0.1, 0.1 + 1 * (0.7 - 0.1) / 3, 0.1 + 2 * (0.7 - 0.1) / 3, 0.7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis.from);
        // Runs over the listed points and not over the axis's count, so a row must list all of
        // them for its end to be checked.
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_TRUE(SameBits(c.axis.At(static_cast<std::int64_t>(k)), c.points[k])) << k;
        }
    }
}

TEST(SweepGrid, PointsOfARangeNearTheLargestDoubleAreComputedWithoutOverflow) {
    struct Case {
        SweepAxis axis;
        std::vector<double> points;
    };
    // In the first row the span is 1.6e308, and twice that is already past the largest double,
    // about 1.8e308, although the point itself is 0.
    const Case cases[] = {
        // k (to - from) overflows from the third point on.
        {Axis(InputId::Airspeed, -8e307, 8e307, 5), {-8e307, -4e307, 0, 4e307, 8e307}},
        // The span itself is beyond a double.
        {Axis(InputId::Windspeed, -kHuge, kHuge, 3), {-kHuge, 0, kHuge}},
        {Axis(InputId::Windspeed, kHuge, -kHuge, 5), {kHuge, kHuge / 2, 0, -kHuge / 2, -kHuge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis.from);
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            const double v = c.axis.At(static_cast<std::int64_t>(k));
            // Within a few units in the last place of the largest point.
            EXPECT_NEAR(v, c.points[k], 1e-15 * std::fabs(c.axis.from)) << k;
        }
    }
}

TEST(SweepGrid, TheLastAxisVariesFastest) {
    const SweepGrid grid{{Axis(InputId::Airspeed, 10, 30, 3), Axis(InputId::Lines, 1, 2, 2)}};
    ASSERT_EQ(grid.Points(), 6);
    const double expected[6][2] = {{10, 1}, {10, 2}, {20, 1}, {20, 2}, {30, 1}, {30, 2}};
    for (int k = 0; k < 6; ++k) {
        // Index 3 is 1 * 2 + 1: the second airspeed, 20, with the second number of lines, 2.
        const auto values = grid.ValuesAt(k);
        EXPECT_EQ(values[0], expected[k][0]) << k;
        EXPECT_EQ(values[1], expected[k][1]) << k;
    }
    CaseInputs inputs;
    // Weight is not on an axis, so typing a point's values in must leave it alone. The number of
    // lines goes the other way, from a double to the integer input.
    inputs.m_dWeight = 0.4;
    grid.TypeValues(grid.ValuesAt(3), inputs);
    EXPECT_EQ(inputs.m_dAirspeed, 20.0);
    EXPECT_EQ(inputs.m_nLines, 2);
    EXPECT_EQ(inputs.m_dWeight, 0.4);
}

TEST(SweepGrid, EveryPointPassesTheInputSheetsGate) {
    using Kind = SweepRefusal::Kind;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<SweepAxis> axes;
        // Empty means that the grid is accepted.
        std::optional<Kind> refused;
        // Both positions count from 0, and point is the place on that axis, not in the whole grid.
        // They stay 0 for refusals that concern no later axis or point.
        std::size_t axis = 0;
        std::int64_t point = 0;
    };
    // The limit on points is inclusive: 10000 * 1000 is accepted and 10000001 is not. 4000000000
    // squared is 1.6e19, past the 9.2e18 of a signed 64-bit integer, so the check must not rely on
    // a product that has wrapped. Three axes give the same kind as none. Lines from 1 to 2 in
    // three points are refused at point 1, which is 1.5.
    const Case cases[] = {
        {"the sheet's limits are inside", {Axis(InputId::HandleAngle, -180, 180, 361)}, {}},
        {"lines, whole numbers", {Axis(InputId::Lines, 1, 5, 5)}, {}},
        {"lines, every other", {Axis(InputId::Lines, 5, 1, 3)}, {}},
        {"no range: any finite numbers", {Axis(InputId::Temperature, -500, 900, 3)}, {}},
        {"two inputs",
         {Axis(InputId::Weight, 0.025, 100, 2), Axis(InputId::Airspeed, 0, 1, 2)},
         {}},
        {"ten million in all",
         {Axis(InputId::Airspeed, 1, 100, 10000), Axis(InputId::Windspeed, 0, 1, 1000)},
         {}},
        {"no axis", {}, Kind::NoAxis},
        {"three axes",
         {Axis(InputId::Airspeed, 1, 2, 2), Axis(InputId::Weight, 1, 2, 2),
          Axis(InputId::Lines, 1, 2, 2)},
         Kind::NoAxis},
        {"one point", {Axis(InputId::Airspeed, 1, 2, 1)}, Kind::TooFewPoints},
        {"no points", {Axis(InputId::Airspeed, 1, 2, 0)}, Kind::TooFewPoints},
        {"the same input twice",
         {Axis(InputId::Airspeed, 1, 2, 2), Axis(InputId::Airspeed, 3, 4, 2)},
         Kind::SameInput,
         1},
        {"one more than ten million",
         {Axis(InputId::Airspeed, 1, 100, 10000001)},
         Kind::TooManyPoints},
        {"a product past any integer",
         {Axis(InputId::Airspeed, 1, 2, 4000000000), Axis(InputId::Weight, 1, 2, 4000000000)},
         Kind::TooManyPoints,
         1},
        {"below the range at the start", {Axis(InputId::LineLength, 0.4, 10, 5)}, Kind::OutOfRange},
        {"above the range at the end",
         {Axis(InputId::Weight, 1, 100.5, 5)},
         Kind::OutOfRange,
         0,
         4},
        {"the second axis",
         {Axis(InputId::Airspeed, 1, 2, 2), Axis(InputId::HandleRadius, -1, 1, 3)},
         Kind::OutOfRange,
         1},
        {"lines past five", {Axis(InputId::Lines, 2, 6, 5)}, Kind::OutOfRange, 0, 4},
        {"lines zero", {Axis(InputId::Lines, 0, 4, 5)}, Kind::OutOfRange},
        {"lines between whole numbers", {Axis(InputId::Lines, 1, 2, 3)}, Kind::NotWhole, 0, 1},
        {"a span too wide for a double", {Axis(InputId::Windspeed, -kHuge, kHuge, 3)}, {}},
        {"steps that would overflow", {Axis(InputId::Windspeed, 0, kHuge, 10)}, {}},
        {"steps too wide for the sheet's range",
         {Axis(InputId::Weight, -kHuge, kHuge, 10)},
         Kind::OutOfRange},
        {"an end that is not finite", {Axis(InputId::Windspeed, 0, kInf, 3)}, Kind::NotFinite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto refusal = CheckSweepGrid(SweepGrid{c.axes});
        if (!c.refused) {
            // The text is read just when the expectation fails, and then refusal holds a value; a
            // passing row does not touch the empty optional.
            EXPECT_FALSE(refusal) << refusal->text;
            continue;
        }
        // Fatal, because the lines below read through refusal.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->kind, *c.refused) << refusal->text;
        EXPECT_EQ(refusal->axis, c.axis);
        EXPECT_EQ(refusal->point, c.point);
        EXPECT_FALSE(refusal->text.empty());
    }
}

TEST(SweepGrid, ARefusalNamesTheInputThePointAndTheRange) {
    const auto refusal = CheckSweepGrid({{Axis(InputId::LineLength, 100, 400, 4)}});
    ASSERT_TRUE(refusal);
    // The points are 100, 200, 300 and 400. The limit of 300 itself passes, so the last is the
    // first one refused; its index 3 is written as 4, since the text counts from 1.
    EXPECT_EQ(refusal->text,
              "the line length 400 (point 4 of 4) is outside the input sheet's range 0.5 to 300");
}

// Sweeps over every kind of input, the air included, in both unit systems: each point is what
// the document's own recalculation gives when its values are typed into the sheet. Those that
// vary no air input are computed without working the air out again.
TEST(Sweep, EveryPointIsTheDocumentsRecalculation) {
    struct Case {
        const char* what;
        std::vector<SweepAxis> axes;
    };
    const Case cases[] = {
        {"airspeed", {Axis(InputId::Airspeed, 20, 90, 15)}},
        {"airspeed past the model's clamps", {Axis(InputId::Airspeed, -10, 400, 9)}},
        {"diameter and lines",
         {Axis(InputId::LineDiameter, 0.2, 0.5, 4), Axis(InputId::Lines, 1, 5, 5)}},
        {"windspeed and weight",
         {Axis(InputId::Windspeed, -60, 60, 7), Axis(InputId::Weight, 0.2, 2, 3)}},
        {"handle angle and radius",
         {Axis(InputId::HandleAngle, -180, 180, 9), Axis(InputId::HandleRadius, 0, 12, 4)}},
        {"line and cover length",
         {Axis(InputId::LineLength, 3, 30, 4), Axis(InputId::CoverLength, 0, 5, 3)}},
        {"temperature", {Axis(InputId::Temperature, -100, 150, 11)}},
        {"humidity and pressure",
         {Axis(InputId::RelHumidity, 0, 100, 5), Axis(InputId::Pressure, 500, 800, 4)}},
        {"airspeed and temperature",
         {Axis(InputId::Airspeed, 30, 60, 4), Axis(InputId::Temperature, 0, 30, 3)}},
    };
    for (const UnitSystem units : {UNITS_SI, UNITS_US}) {
        const auto base = NewCaseIn(units);
        // Kept apart from base, which supplies the inputs that are not varied and must not pick up
        // a point's values.
        const auto typed = NewCaseIn(units);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (units == UNITS_US ? ", US" : ", SI"));
            const SweepGrid grid{c.axes};
            ASSERT_FALSE(CheckSweepGrid(grid));
            const std::vector<SweepPoint> points = EvaluateSweep(*base, grid, 1);
            ASSERT_EQ(static_cast<std::int64_t>(points.size()), grid.Points());
            for (const SweepPoint& point : points) {
                SCOPED_TRACE(point.index);
                // Starts from the base inputs at each point, so nothing typed for the point before
                // is carried over.
                CaseInputs inputs = base->Inputs();
                grid.TypeValues(grid.ValuesAt(point.index), inputs);
                EXPECT_TRUE(SameBits(point.results, Recalculated(*typed, inputs)));
            }
        }
    }
}

TEST(Sweep, AnyNumberOfThreadsGivesTheSamePointsInOrder) {
    const auto base = NewCaseIn(UNITS_SI);
    // 61 * 7 = 427 points: 427 chunks of one, 61 of seven, or a single chunk when 1000 are asked
    // for.
    const SweepGrid grid{{Axis(InputId::Airspeed, 20, 80, 61), Axis(InputId::Windspeed, 0, 10, 7)}};
    const std::vector<SweepPoint> serial = EvaluateSweep(*base, grid, 1);
    for (const int jobs : {2, 3, 8, 40}) {
        // Chunks of a few points, so that the threads wrap round their slots many times.
        for (const std::int64_t chunkPoints : {1, 7, 1000}) {
            SCOPED_TRACE(std::to_string(jobs) + " threads, chunks of " +
                         std::to_string(chunkPoints));
            // The sink changes these two without a lock, which relies on RunSweep handing over one
            // chunk at a time.
            std::vector<SweepPoint> points;
            std::int64_t lastDone = 0;
            RunSweep(*base, grid, {jobs, chunkPoints}, {}, [&](const SweepChunk& chunk) {
                points.insert(points.end(), chunk.points.begin(), chunk.points.end());
                // pointsDone includes the chunk in hand: with seven points to a chunk it runs 7,
                // 14 and so on to 427. An ASSERT would not compile here, as it returns nothing
                // from a lambda that returns bool.
                EXPECT_EQ(chunk.pointsDone,
                          lastDone + static_cast<std::int64_t>(chunk.points.size()));
                lastDone = chunk.pointsDone;
                return true;
            });
            ASSERT_EQ(points.size(), serial.size());
            for (std::size_t k = 0; k < points.size(); ++k) {
                ASSERT_EQ(points[k].index, static_cast<std::int64_t>(k));
                ASSERT_TRUE(SameBits(points[k].results, serial[k].results)) << k;
            }
        }
    }
}

// The table's text, whatever the threads and however the grid is cut: chunks of one point,
// chunks that do not divide the grid, one chunk, and chunks sized by their time (the default),
// which the threads share once the grid is a few chunks long.
TEST(Sweep, TheTableIsTheSameForAnyThreadsAndChunks) {
    const auto base = NewCaseIn(UNITS_SI);
    const SweepGrid grid{
        {Axis(InputId::Airspeed, 20, 80, 100), Axis(InputId::Windspeed, 0, 10, 50)}};
    for (const auto format : {SweepTableFormat::Csv, SweepTableFormat::Json}) {
        const CSweepTable table(format, grid, base->Units());
        const auto tableText = [&](const SweepOptions& options) {
            std::string text = table.Head();
            RunSweep(
                *base, grid, options,
                [&table](std::span<const SweepPoint> points, std::string& rows) {
                    // One table serves all the threads, so AppendRows has to bear being called on
                    // it from several at once, each call with its own rows.
                    table.AppendRows(points, rows);
                },
                [&text](const SweepChunk& chunk) {
                    // Appending is enough to give the rows their order, because the chunks arrive
                    // in grid order whichever thread finished first.
                    text += chunk.text;
                    return true;
                });
            return text + table.Tail();
        };
        // The reference is one thread with chunks sized by their time; 0 asks for that.
        const std::string serial = tableText({1, 0});
        for (const int jobs : {1, 2, 8, 15}) {
            // 13 does not divide the 5000 points: 384 full chunks leave 8 points for the last.
            // 5000 is the whole grid in one chunk.
            for (const std::int64_t chunkPoints : {0, 1, 13, 5000}) {
                SCOPED_TRACE(std::to_string(jobs) + " threads, chunks of " +
                             std::to_string(chunkPoints) +
                             (format == SweepTableFormat::Json ? ", JSON" : ", CSV"));
                // Compared inside EXPECT_TRUE, so that a failure does not print two tables of 5000
                // rows.
                EXPECT_TRUE(tableText({jobs, chunkPoints}) == serial);
            }
        }
    }
}

TEST(Sweep, TheFormatterRunsOnTheChunkItIsHanded) {
    const auto base = NewCaseIn(UNITS_SI);
    const SweepGrid grid{{Axis(InputId::Airspeed, 20, 80, 100)}};
    std::mutex mutex;
    std::vector<std::thread::id> formattedOn;
    const SweepFormatter indices = [&](std::span<const SweepPoint> points, std::string& text) {
        for (const SweepPoint& p : points) {
            text += std::to_string(p.index) + ",";
        }
        // The formatter may run on several threads at once, and they share this list. The text
        // needs no lock, being the chunk's own.
        const std::lock_guard lock(mutex);
        formattedOn.push_back(std::this_thread::get_id());
    };
    std::string expected;
    for (int k = 0; k < 100; ++k) {
        expected += std::to_string(k) + ",";
    }
    const auto caller = std::this_thread::get_id();
    for (const int jobs : {1, 4}) {
        std::string text;
        // No lock here or in the checks below: RunSweep has returned or not yet begun, so no
        // formatter is running.
        formattedOn.clear();
        EXPECT_TRUE(RunSweep(*base, grid, {jobs, 9}, indices, [&](const SweepChunk& chunk) {
            text += chunk.text;
            return true;
        }));
        EXPECT_EQ(text, expected) << jobs;
        // 100 points in chunks of 9 make 11 full chunks and one of a single point, and the
        // formatter runs once for each.
        ASSERT_EQ(formattedOn.size(), 12u) << jobs;
        // One thread is the caller's own; more are shared out.
        const auto onCaller = std::count(formattedOn.begin(), formattedOn.end(), caller);
        if (jobs == 1) {
            EXPECT_EQ(onCaller, 12);
        } else {
            // Asks for at least one chunk formatted off the caller's thread; how many is left to
            // the scheduling.
            EXPECT_LT(onCaller, 12);
        }
    }
}

// However slow the sink, the threads run only a few chunks ahead of it, never to the end of
// the grid.
TEST(Sweep, TheThreadsHoldAFewChunksAtMost) {
    const auto base = NewCaseIn(UNITS_SI);
    const SweepGrid grid{{Axis(InputId::Airspeed, 20, 80, 5000)}};
    constexpr int kJobs = 4;
    constexpr std::int64_t kChunkPoints = 10;
    // Atomic because the formatting threads add to it while the sink reads it.
    std::atomic<std::int64_t> formatted = 0;
    std::int64_t mostAhead = 0;
    RunSweep(
        *base, grid, {kJobs, kChunkPoints},
        [&](std::span<const SweepPoint> points, std::string&) {
            formatted += static_cast<std::int64_t>(points.size());
        },
        [&](const SweepChunk& chunk) {
            // A chunk is formatted before it is handed over, so the difference is the points that
            // are ready but have not yet reached the sink.
            mostAhead = std::max(mostAhead, formatted - chunk.pointsDone);
            // Slows the sink down so that the threads get ahead of it and meet their limit.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            return true;
        });
    // Without this a run that did no work ahead would pass the limit below trivially.
    EXPECT_GT(mostAhead, 0);
    // 10 * 4 * 10 = 400 points, or 40 chunks of the 500 in the grid.
    EXPECT_LE(mostAhead, 10 * kJobs * kChunkPoints);
}

// Stopped by the sink or by a failure, on one thread or several, with chunks of a fixed size
// or sized by their time: nothing more reaches the sink, and the failure is passed on.
TEST(Sweep, ASinkStopsItAndAFailureIsPassedOn) {
    struct Case {
        int jobs;
        std::int64_t points;
        std::int64_t chunkPoints;
    };
    const Case cases[] = {{1, 1000, 10}, {6, 1000, 10}, {1, 20000, 0}, {6, 20000, 0}};
    const auto base = NewCaseIn(UNITS_SI);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.jobs) + " threads, chunks of " +
                     std::to_string(c.chunkPoints));
        const SweepGrid grid{{Axis(InputId::Airspeed, 20, 80, c.points)}};
        const std::int64_t half = c.points / 2;
        const SweepOptions options{c.jobs, c.chunkPoints};

        // Chunks sized by their time come in no known number, so stopping at the third is tried
        // with a fixed size alone.
        if (c.chunkPoints > 0) {
            int chunks = 0;
            EXPECT_FALSE(RunSweep(*base, grid, options, {},
                                  [&](const SweepChunk&) { return ++chunks < 3; }));
            EXPECT_EQ(chunks, 3);
        }
        // Stopped at the chunk that passes half the grid: it is the last handed over.
        int after = 0;
        // 0 stands for not stopped yet; pointsDone is at least half when it is stored, so the two
        // cannot be confused.
        std::int64_t stoppedAt = 0;
        EXPECT_FALSE(RunSweep(*base, grid, options, {}, [&](const SweepChunk& chunk) {
            // Counted before stoppedAt is set, so the stopping chunk does not count itself but a
            // later one would.
            after += stoppedAt > 0;
            if (chunk.pointsDone >= half && stoppedAt == 0) {
                stoppedAt = chunk.pointsDone;
                return false;
            }
            return true;
        }));
        EXPECT_EQ(after, 0);
        // The chunk that passes half the grid must not reach its end, or stopping there would show
        // nothing. With 1000 points in tens it stops at 500.
        EXPECT_LT(stoppedAt, c.points);

        int handed = 0;
        std::int64_t thrownAt = 0;
        EXPECT_THROW(RunSweep(*base, grid, options, {},
                              [&](const SweepChunk& chunk) -> bool {
                                  ++handed;
                                  if (chunk.pointsDone >= half) {
                                      thrownAt = handed;
                                      throw std::runtime_error("disk full");
                                  }
                                  return true;
                              }),
                     std::runtime_error);
        // handed goes up before the throw, so a chunk handed over after the failure would make the
        // two differ.
        EXPECT_EQ(handed, thrownAt);

        const SweepFormatter failing = [half](std::span<const SweepPoint> points, std::string&) {
            // Fails for a chunk with a point in the second half: of 1000 points in tens, 490 to
            // 499 pass and 500 to 509 throw.
            if (points.back().index >= half) {
                throw std::runtime_error("no memory");
            }
        };
        EXPECT_THROW(RunSweep(*base, grid, options, failing,
                              [half](const SweepChunk& chunk) {
                                  // With several threads a later chunk can fail while earlier ones
                                  // are still waiting; whatever reaches the sink must still come
                                  // from before the failure.
                                  EXPECT_LT(chunk.points.back().index, half);
                                  return true;
                              }),
                     std::runtime_error);
    }
}
