// A chart's line thinned to what a plot of a given width can show. In each pixel column the
// line keeps its first, lowest, highest and last point, in the line's order: the line drawn
// from them passes through every peak and crosses into the next column where the whole line
// does, so that it looks as the whole line would. Standard C++, so that every front end thins
// at its own width; the CSV keeps every point.
#pragma once

#include <span>
#include <vector>

#include "charts/chart_data.h"

// How x falls onto a plot's pixel columns: `count` columns from x = `from` at the left edge to
// x = `to` at the right, evenly in x or, on a logarithmic axis, in log x.
struct ChartColumns {
    double from = 0.0;
    double to = 1.0;
    int count = 0;
    bool logX = false;
};

// Whether a point can stand on the plot: x and y finite, and x positive on a logarithmic axis.
bool Drawable(const ChartPoint& point, bool logX);

// A point that breaks a line: its y is not a number.
bool IsBreak(const ChartPoint& point);

// The points of `line` that the plot can show, in the line's order. A run of points that cannot
// be drawn breaks the line: one break point stands between the pieces on either side of it,
// none before the first piece or after the last, so that no line bridges a point without a
// value. A column that holds several pieces keeps the first and the last as any column keeps a
// line, and of the pieces between them their lowest and their highest point, each alone: a
// line broken at every other point is still a few points per column. Points beyond the plot's
// edges share a column past each edge. With fewer than one column nothing is thinned, and
// only the breaks are made.
std::vector<ChartPoint> ThinLine(std::span<const ChartPoint> line, const ChartColumns& columns);
