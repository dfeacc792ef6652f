// What a chart shows, as plain data: a title, an x axis and one or more plots stacked over it,
// each with its lines, horizontal reference lines and marked stretches of x. The drawing, the
// CSV and the tests read this; whoever computes the figures (a sweep, the case itself) fills it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/case_inputs.h"

// The most lines that a plot of a chart draws: each has a style of its own, and beyond them a
// chart is no longer read line by line.
constexpr std::size_t MOST_CHART_LINES = 12;

// The chart a case first shows, in the desktop's Charts window and on the page: the line
// tension against so many airspeeds around the case, and when a second input is varied, a line
// for each of so many line diameters.
constexpr InputId FIRST_CHART_INPUT = InputId::Airspeed;
constexpr int FIRST_CHART_POINTS = 41;
constexpr std::string_view FIRST_CHART_FIELD = "lineTension";
constexpr InputId SECOND_CHART_INPUT = InputId::LineDiameter;
constexpr int SECOND_CHART_LINES = 3;

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
};

// One line of the plot, under its name in the legend.
struct ChartSeries {
    std::string name;
    std::vector<ChartPoint> points;  // in order of x; points that are not finite are not drawn
};

// A horizontal line at y across the plot, with its label; drawn in the colour of the series
// it belongs to (an index into the plot's series), or in its own when it belongs to none.
struct ChartReference {
    double y = 0.0;
    std::string label;
    int series = -1;
    // What the legend says of it, right after the series it belongs to, whose name tells the
    // rest: "Safe load 75.91 N" after "Line diameter 0.2 mm". The label when empty.
    std::string legend;
};

// A stretch of x marked across the plot's height, with its label.
struct ChartSpan {
    double from = 0.0;
    double to = 0.0;
    std::string label;
};

// One quantity against the chart's x axis.
struct ChartPlot {
    std::string title;  // above the plot when the chart has several
    std::string yTitle;
    std::string yUnit;  // empty for a pure number
    std::vector<ChartSeries> series;
    std::vector<ChartReference> references;
    std::vector<ChartSpan> spans;
};

struct ChartData {
    std::string title;
    std::string subtitle;  // the case's name, say; may be empty
    std::string xTitle;
    std::string xUnit;  // empty for a pure number
    bool logX = false;  // a logarithmic x axis, for positive x only
    std::vector<ChartPlot> plots;
};

// "Title (unit)", or the title alone for a pure number.
std::string AxisTitle(const std::string& title, const std::string& unit);
