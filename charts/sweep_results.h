// A sweep's results as the grid that ResultsChart draws: the one way both front ends turn one
// or two varied inputs into a chart, with every point the base case's own recalculation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "analysis/sweep_grid.h"
#include "charts/case_charts.h"

class CTethraDoc;

// The chart's grid for a sweep over `sweep` before its points are computed: the values of
// the inputs (the first axis along the chart, one line per value of the second) and room for
// every point's results.
ResultsGrid EmptyResultsGrid(const CTethraDoc& base, const SweepGrid& sweep);

// Where point `point` of that sweep goes in `chart.results`. A sweep varies its last axis
// fastest, the chart's grid its first input.
std::size_t ChartIndex(std::int64_t point, const ResultsGrid& chart);

// The results over `first`, one line per value of `second` when there is one. The grid must
// have passed CheckSweepGrid; `jobs` threads compute it.
ResultsGrid SweepResults(const CTethraDoc& base, const SweepAxis& first,
                         const std::optional<SweepAxis>& second, int jobs);
