/*
 * Flattens a chart into CSV rows of one shape, plot by plot: first the points of each series, then
 * the reference lines, then the marked stretches. Reference lines have no x of their own, so their
 * two rows borrow the x range of the series in the same plot.
 */
#include "charts/chart_csv.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_text.h"

namespace {

// Text with a comma, quote or line break is wrapped in quotes and its own quotes are doubled, so
// 5" line, thin becomes "5"" line, thin".
std::string Quoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// Starts inside out, so the first finite x sets both ends and a plot without one keeps lo above
// hi.
struct XRange {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
};

XRange RangeOf(const ChartPlot& plot) {
    XRange range;
    for (const ChartSeries& series : plot.series) {
        for (const ChartPoint& p : series.points) {
            if (std::isfinite(p.x)) {
                range.lo = std::min(range.lo, p.x);
                range.hi = std::max(range.hi, p.x);
            }
        }
    }
    return range;
}

}  // namespace

std::string AxisTitle(const std::string& title, const std::string& unit) {
    return unit.empty() ? title : title + " (" + unit + ")";
}

std::string ChartCsv(const ChartData& chart) {
    std::string csv =
        "plot,series," + Quoted(AxisTitle(chart.xTitle, chart.xUnit)) + ",value,unit\n";
    for (const ChartPlot& plot : chart.plots) {
        const std::string head = Quoted(plot.yTitle) + ',';
        const std::string tail = ',' + Quoted(plot.yUnit) + '\n';
        const auto row = [&](const std::string& name, double x, const std::string& value) {
            csv += head + Quoted(name) + ',' + ShortestText(x) + ',' + value + tail;
        };
        for (const ChartSeries& series : plot.series) {
            for (const ChartPoint& p : series.points) {
                row(series.name, p.x, ShortestText(p.y));
            }
        }
        const XRange range = RangeOf(plot);
        // Without a finite x there is nowhere to place a reference line, so its rows are left out.
        if (range.lo <= range.hi) {
            for (const ChartReference& reference : plot.references) {
                row(reference.label, range.lo, ShortestText(reference.y));
                row(reference.label, range.hi, ShortestText(reference.y));
            }
        }
        for (const ChartSpan& span : plot.spans) {
            row(span.label, span.from, "");
            row(span.label, span.to, "");
        }
    }
    return csv;
}
