/*
 * Compares the whole CSV text that ChartCsv returns, character for character, for a chart with two
 * plots and for one without points.
 */
#include "charts/chart_csv.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ChartCsv, OneRowPerPointWithReferencesAndStretches) {
    ChartData chart;
    chart.xTitle = "Airspeed";
    chart.xUnit = "m/s";
    ChartPlot tension;
    tension.yTitle = "Line tension";
    tension.yUnit = "N";
    // The second point, at 0.1 + 0.2, has the smaller x, yet its row stays second: points keep the
    // order given. Its 17 digits are what a double needs to read back as the same value.
    tension.series = {{"Weight 0.35 kg", {{40, 35.5}, {0.1 + 0.2, 1e-300}}},
                      {"Name, with \"quotes\"", {{50, std::numeric_limits<double>::infinity()}}}};
    tension.references = {{168.9, "Safe load", 0, ""}};
    tension.spans = {{42, 44, "Marked"}};
    ChartPlot ratio;
    ratio.yTitle = "Tangent";
    ratio.series = {{"Tangent", {{40, -0.5}}}};
    chart.plots = {tension, ratio};

    EXPECT_EQ(ChartCsv(chart),
              "plot,series,Airspeed (m/s),value,unit\n"
              "Line tension,Weight 0.35 kg,40,35.5,N\n"
              "Line tension,Weight 0.35 kg,0.30000000000000004,1e-300,N\n"
              "Line tension,\"Name, with \"\"quotes\"\"\",50,inf,N\n"
              // The reference across the x range of the plot's points, the stretch at its ends.
              "Line tension,Safe load,0.30000000000000004,168.9,N\n"
              "Line tension,Safe load,50,168.9,N\n"
              "Line tension,Marked,42,,N\n"
              "Line tension,Marked,44,,N\n"
              "Tangent,Tangent,40,-0.5,\n");
}

TEST(ChartCsv, AnEmptyChartIsItsHeader) {
    ChartData chart;
    chart.xTitle = "Reynolds number";
    ChartPlot empty;
    // The plot has no points, so there is no x range for the reference to span and it adds no row.
    empty.references = {{1.0, "Nowhere to stand", -1, ""}};
    chart.plots = {empty};
    EXPECT_EQ(ChartCsv(chart), "plot,series,Reynolds number,value,unit\n");
}
