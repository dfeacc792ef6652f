// A chart's data as CSV, one row per point: what a spreadsheet needs to redraw it.
#pragma once

#include <string>

#include "charts/chart_data.h"

// Header "plot,series,X (unit),value,unit", then each series' points, each reference line at
// both ends of the x range and each marked stretch at its two ends (without a value). Doubles
// in their shortest round-trip form; texts quoted where CSV needs it.
std::string ChartCsv(const ChartData& chart);
