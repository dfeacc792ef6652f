// A sweep's results as the grid that ResultsChart draws: the one way both front ends turn one
// or two varied inputs into a chart, with every point the base case's own recalculation.
#pragma once

#include <optional>

#include "analysis/sweep_grid.h"
#include "charts/case_charts.h"

class CTethraDoc;

// The results over `first`, one line per value of `second` when there is one. The grid must
// have passed CheckSweepGrid; `jobs` threads compute it.
ResultsGrid SweepResults(const CTethraDoc& base, const SweepAxis& first,
                         const std::optional<SweepAxis>& second, int jobs);
