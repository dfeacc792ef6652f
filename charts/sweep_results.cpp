/*
 * Runs a sweep over one or two inputs and gathers its results into a chart. GridOf lays out the
 * axes' values, RunSweep hands over points in chunks, and ChartIndex gives each point its place in
 * the chart. The same grid has to serve the fill and the index, since both depend on its two
 * lengths.
 */
#include "charts/sweep_results.h"

#include "analysis/sweep.h"
#include "base/units.h"
#include "document/tethra_doc.h"

namespace {

// The grid's inputs and their values, with no results.
ResultsGrid GridOf(const CTethraDoc& base, const SweepGrid& sweep) {
    ResultsGrid grid;
    const SweepAxis& first = sweep.axes[0];
    grid.first = first.input;
    for (std::int64_t i = 0; i < first.count; ++i) {
        grid.firstValues.push_back(first.At(i));
    }
    if (sweep.axes.size() > 1) {
        const SweepAxis& second = sweep.axes[1];
        grid.second = second.input;
        for (std::int64_t j = 0; j < second.count; ++j) {
            grid.secondValues.push_back(second.At(j));
        }
    }
    grid.units = base.Units();
    grid.caseName = base.CaseName();
    return grid;
}

}  // namespace

ResultsGrid EmptyResultsGrid(const CTethraDoc& base, const SweepGrid& sweep) {
    ResultsGrid grid = GridOf(base, sweep);
    grid.results.resize(static_cast<std::size_t>(sweep.Points()));
    return grid;
}

std::size_t ChartIndex(std::int64_t point, const ResultsGrid& chart) {
    const std::size_t k = static_cast<std::size_t>(point);
    if (!chart.second) {
        return k;
    }
    // With 3 first values and 2 second ones, point 3 has the second value 3 % 2 = 1 and the first
    // value 3 / 2 = 1, so it goes to 1 * 3 + 1 = 4.
    const std::size_t seriesCount = chart.secondValues.size();
    return (k % seriesCount) * chart.firstValues.size() + k / seriesCount;
}

std::optional<ChartData> SweepChart(const CTethraDoc& base, const SweepGrid& sweep,
                                    std::span<const ResultField* const> fields, int jobs,
                                    const SweepProgress& progress) {
    const ResultsGrid grid = GridOf(base, sweep);
    CResultsChartFill fill(grid, fields);
    const bool completed = RunSweep(base, sweep, {jobs}, {}, [&](const SweepChunk& chunk) {
        for (const SweepPoint& point : chunk.points) {
            fill.Put(ChartIndex(point.index, grid), point.results);
        }
        // False stops the sweep; without a progress function it runs to its end.
        return !progress || progress(chunk.pointsDone);
    });
    if (!completed) {
        return std::nullopt;
    }
    return fill.Finish();
}

std::unique_ptr<CTethraDoc> CaseForSweep(const CTethraDoc& doc) {
    auto copy = std::make_unique<CTethraDoc>();
    // Units come before the inputs: switching them afterwards would convert values that are
    // already in the system of `doc`.
    copy->ConfirmUnits(doc.Units());
    copy->UpdateForDrawing();
    copy->ConfirmInputSheet(doc.Inputs());
    copy->ConfirmCaseName(doc.CaseName());
    copy->UpdateForDrawing();
    return copy;
}
