#include "charts/sweep_results.h"

#include "analysis/sweep.h"
#include "document/tethra_doc.h"

ResultsGrid EmptyResultsGrid(const CTethraDoc& base, const SweepGrid& sweep) {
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
    grid.results.resize(static_cast<std::size_t>(sweep.Points()));
    grid.units = base.m_nUnits;
    grid.caseName = base.m_strCaseName;
    return grid;
}

std::size_t ChartIndex(std::int64_t point, const ResultsGrid& chart) {
    const std::size_t k = static_cast<std::size_t>(point);
    if (!chart.second) {
        return k;
    }
    const std::size_t seriesCount = chart.secondValues.size();
    return (k % seriesCount) * chart.firstValues.size() + k / seriesCount;
}

ResultsGrid SweepResults(const CTethraDoc& base, const SweepAxis& first,
                         const std::optional<SweepAxis>& second, int jobs) {
    SweepGrid sweep;
    sweep.axes.push_back(first);
    if (second) {
        sweep.axes.push_back(*second);
    }
    ResultsGrid grid = EmptyResultsGrid(base, sweep);
    for (SweepPoint& point : EvaluateSweep(base, sweep, jobs)) {
        grid.results[ChartIndex(point.index, grid)] = std::move(point.results);
    }
    return grid;
}
