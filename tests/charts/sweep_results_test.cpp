/*
 * Checks that a chart filled while a sweep is computed is the chart that the finished results
 * give. ChartOfHeldResults makes the reference: it evaluates the points, places them in one grid
 * through ChartIndex and draws that. SweepChart makes the chart under test, from the same document
 * or from a copy of it, and ExpectSameCharts compares the two. The progress callback is tested
 * apart, for its counts and for stopping a sweep.
 */
#include "charts/sweep_results.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "analysis/sweep.h"
#include "document/tethra_doc.h"
#include "tests/support/doc_fixture.h"

namespace {

class SweepCharts : public NewDocument {
protected:
    const ResultField* fields[3] = {FindResultField("lineTension"), FindResultField("lapTime"),
                                    FindResultField("circleRadius")};
};

// The chart that the grid of every point's results gives.
ChartData ChartOfHeldResults(const CTethraDoc& doc, const SweepGrid& sweep,
                             std::span<const ResultField* const> fields) {
    ResultsGrid grid = EmptyResultsGrid(doc, sweep);
    for (const SweepPoint& point : EvaluateSweep(doc, sweep, 1)) {
        grid.results[ChartIndex(point.index, grid)] = point.results;
    }
    return ResultsChart(grid, fields);
}

// Returns void because the ASSERT macros need it. A failed size check leaves this function before
// a loop could index past the shorter chart, but the calling test goes on.
void ExpectSameCharts(const ChartData& a, const ChartData& b) {
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.subtitle, b.subtitle);
    ASSERT_EQ(a.plots.size(), b.plots.size());
    for (std::size_t p = 0; p < a.plots.size(); ++p) {
        ASSERT_EQ(a.plots[p].series.size(), b.plots[p].series.size());
        for (std::size_t j = 0; j < a.plots[p].series.size(); ++j) {
            const std::vector<ChartPoint>& pa = a.plots[p].series[j].points;
            const std::vector<ChartPoint>& pb = b.plots[p].series[j].points;
            ASSERT_EQ(pa.size(), pb.size());
            for (std::size_t i = 0; i < pa.size(); ++i) {
                // The bits are compared, not the values: a NaN then equals the same NaN, which it
                // would not as a double, and 0.0 differs from -0.0.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(pa[i].y),
                          std::bit_cast<std::uint64_t>(pb[i].y))
                    << "plot " << p << ", line " << j << ", point " << i;
            }
        }
        ASSERT_EQ(a.plots[p].references.size(), b.plots[p].references.size());
        for (std::size_t r = 0; r < a.plots[p].references.size(); ++r) {
            EXPECT_EQ(a.plots[p].references[r].label, b.plots[p].references[r].label);
        }
    }
}

}  // namespace

// Filled point by point on several threads, the chart is the one that every point's results
// held at once give, bit for bit, with points that have no flight circle among them.
TEST_F(SweepCharts, FilledAsHandedOverIsTheChartOfEveryPoint) {
    ConfirmSheet([](CaseInputs& in) { in.m_dHandleRadius = 4.0; });
    // The sweeps have 1000, 301 * 4 = 1204 and 500 * 3 = 1500 points. The third starts at lines of
    // 2, shorter than the handle radius of 4 set above.
    const SweepGrid sweeps[] = {
        {{SweepAxis{InputId::Airspeed, 30.0, 90.0, 1000}}},
        {{SweepAxis{InputId::Airspeed, 30.0, 90.0, 301},
          SweepAxis{InputId::LineDiameter, 0.2, 0.5, 4}}},
        {{SweepAxis{InputId::LineLength, 2.0, 20.0, 500}, SweepAxis{InputId::Weight, 0.3, 1.0, 3}}},
    };
    for (const SweepGrid& sweep : sweeps) {
        SCOPED_TRACE(InputInfoOf(sweep.axes[0].input).key);
        const std::optional<ChartData> chart = SweepChart(*doc, sweep, fields, 4, {});
        ASSERT_TRUE(chart);
        ExpectSameCharts(*chart, ChartOfHeldResults(*doc, sweep, fields));
    }
}

TEST_F(SweepCharts, ProgressCountsThePointsAndCanStopTheSweep) {
    const SweepGrid sweep{{SweepAxis{InputId::Airspeed, 30.0, 90.0, 5000}}};
    std::vector<std::int64_t> told;
    const auto counted = SweepChart(*doc, sweep, fields, 3, [&](std::int64_t done) {
        // Appended without a lock, so the calls must not overlap. Equal counts in a row pass the
        // sort check, but the last one has to be the full 5000.
        told.push_back(done);
        return true;
    });
    ASSERT_TRUE(counted);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 5000);

    // The callback agrees at the first call (1 < 2) and refuses at the second (2 < 2 is false).
    // The sweep must then give no chart and make no third call.
    std::int64_t calls = 0;
    const auto stopped =
        SweepChart(*doc, sweep, fields, 3, [&](std::int64_t) { return ++calls < 2; });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(calls, 2);
}

// The case a sweep on another thread computes from gives the points of the case itself, in
// either unit system and whatever was typed, the air included.
TEST_F(SweepCharts, TheCaseForASweepGivesThePointsOfTheCaseItself) {
    struct Case {
        const char* name;
        bool si;
        std::function<void(CaseInputs&)> edit;
    };
    const Case cases[] = {
        {"the new case", true, {}},
        {"US units", false, {}},
        {"other air and lines", true,
         [](CaseInputs& in) {
             in.m_dTemperature = 31.5;
             in.m_dPressure = 701.0;
             in.m_dRelHumidity = 85.0;
             in.m_nLines = 3;
             in.m_dWindspeed = 4.0;
         }},
        {"US units, a handle ahead", false, [](CaseInputs& in) { in.m_dHandleAngle = -20; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once for the whole test, so it is called again for each case; the edits
        // of one case would otherwise stay for the next.
        SetUp();
        SwitchUnits(c.si);
        ConfirmSheet(c.edit);
        doc->ConfirmCaseName(c.name);
        const std::unique_ptr<CTethraDoc> copy = CaseForSweep(*doc);
        EXPECT_EQ(copy->Units(), doc->Units());
        // The second axis sets the temperatures -10, 15 and 40 in place of the case's own, so of
        // the typed air it is the pressure and humidity that the copy has to carry here.
        const SweepGrid sweep{{SweepAxis{InputId::Airspeed, 30.0, 200.0, 50},
                               SweepAxis{InputId::Temperature, -10.0, 40.0, 3}}};
        const std::optional<ChartData> chart = SweepChart(*copy, sweep, fields, 2, {});
        ASSERT_TRUE(chart);
        ExpectSameCharts(*chart, ChartOfHeldResults(*doc, sweep, fields));
    }
}
