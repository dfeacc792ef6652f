// A sweep's results as the grid that ResultsChart draws: the one way both front ends turn one
// or two varied inputs into a chart, with every point the base case's own recalculation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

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

// Told how many points of a sweep are done; returns false to stop it.
using SweepProgress = std::function<bool(std::int64_t pointsDone)>;

// The chart of `fields` over a sweep that passed CheckSweepGrid: `jobs` threads compute the
// points, each with its own evaluator, and each point goes into the chart as it is handed
// over, so that only the chart's figures are held. Nothing when `progress` stopped it.
std::optional<ChartData> SweepChart(const CTethraDoc& base, const SweepGrid& sweep,
                                    std::span<const ResultField* const> fields, int jobs,
                                    const SweepProgress& progress);

// A case of its own with the inputs, units and name of `doc`, made through the document's own
// operations: a sweep on another thread computes from it while `doc` goes on changing. Every
// point of a sweep is the same from either, bit for bit, since an evaluation pushes all the
// typed inputs and the unit system before it computes.
std::unique_ptr<CTethraDoc> CaseForSweep(const CTethraDoc& doc);
