#include "charts/case_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/units.h"
#include "document/case_view.h"
#include "model/line_safe_load.h"
#include "tests/charts/sweep_grid.h"
#include "tests/support/doc_fixture.h"

namespace {

class CaseCharts : public NewDocument {
protected:
    const ResultField* tension = FindResultField("lineTension");
    const ResultField* lapTime = FindResultField("lapTime");
    const ResultField* percent = FindResultField("safeLoadPercent");
};

std::vector<std::string> NamesOf(const ChartPlot& plot) {
    std::vector<std::string> names;
    for (const ChartSeries& series : plot.series) {
        names.push_back(series.name);
    }
    return names;
}

}  // namespace

TEST_F(CaseCharts, ResultsAgainstTwoInputsInTheUnitsInForce) {
    struct Case {
        bool si;
        std::vector<double> diameters;
        const char* xTitle;
        const char* xUnit;
        const char* tensionUnit;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {true,
         {0.3, 0.35},
         "Airspeed",
         "m/s",
         "N",
         {"Line diameter 0.3 mm", "Line diameter 0.35 mm"}},
        {false,
         {12, 14},
         "Airspeed",
         "ft/s",
         "lbf",
         {"Line diameter 12 mils", "Line diameter 14 mils"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xUnit);
        SwitchUnits(c.si);
        const std::vector<double> speeds =
            c.si ? std::vector<double>{40, 50, 60} : std::vector<double>{130, 160, 200};
        const ResultsGrid grid =
            SweepGrid(*doc, InputId::Airspeed, speeds, InputId::LineDiameter, c.diameters);
        const ResultField* fields[] = {tension, lapTime};
        const ChartData chart = ResultsChart(grid, fields);

        EXPECT_EQ(chart.title,
                  "Line tension and lap time against airspeed, one line per line "
                  "diameter");
        EXPECT_EQ(chart.subtitle, doc->CaseName());
        EXPECT_EQ(chart.xTitle, c.xTitle);
        EXPECT_EQ(chart.xUnit, c.xUnit);
        ASSERT_EQ(chart.plots.size(), 2u);
        EXPECT_EQ(chart.plots[0].yTitle, "Line tension");
        EXPECT_EQ(chart.plots[0].yUnit, c.tensionUnit);
        EXPECT_EQ(chart.plots[1].yTitle, "Lap time");
        EXPECT_EQ(chart.plots[1].yUnit, "s");
        EXPECT_EQ(NamesOf(chart.plots[0]), c.names);
        for (std::size_t j = 0; j < c.diameters.size(); ++j) {
            for (std::size_t i = 0; i < speeds.size(); ++i) {
                const ChartPoint p = chart.plots[1].series[j].points[i];
                EXPECT_EQ(p.x, speeds[i]);
                EXPECT_EQ(p.y, grid.At(i, j).lapTime);
            }
        }
        // The lap time against the airspeed has no safe load.
        EXPECT_TRUE(chart.plots[1].references.empty());
    }
}

TEST_F(CaseCharts, TheSafeLoadIsWhereTheTensionReachesAHundredPercent) {
    struct Case {
        const char* name;
        bool si;
        std::optional<InputId> second;
        std::vector<double> secondValues;
        std::size_t references;
    };
    const Case cases[] = {
        {"per line diameter", true, InputId::LineDiameter, {0.25, 0.3, 0.4}, 3},
        {"per weight, one diameter", true, InputId::Weight, {0.3, 0.5}, 1},
        {"one line, US units", false, std::nullopt, {}, 1},
        // 2 mm is past the fit's peak, so it gets no line; 0.3 mm does.
        {"past the fit", true, InputId::LineDiameter, {2.0, 0.3}, 1},
        // One safe load for each diameter, however many lines have it.
        {"a diameter twice", true, InputId::LineDiameter, {0.3, 0.4, 0.3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchUnits(c.si);
        const std::vector<double> speeds = {30, 60, 90};
        const ResultsGrid grid =
            SweepGrid(*doc, InputId::Airspeed, speeds, c.second, c.secondValues);
        const ResultField* fields[] = {tension};
        const ChartPlot plot = ResultsChart(grid, fields).plots.at(0);
        ASSERT_EQ(plot.references.size(), c.references);
        for (const ChartReference& reference : plot.references) {
            const bool perSeries = c.second == InputId::LineDiameter;
            const std::size_t j = perSeries ? static_cast<std::size_t>(reference.series) : 0;
            EXPECT_EQ(reference.series >= 0, perSeries);
            EXPECT_EQ(reference.label.rfind("Safe load of one ", 0), 0u) << reference.label;
            EXPECT_NE(reference.label.find(c.si ? " N" : " lbf"), std::string::npos);
            for (std::size_t i = 0; i < speeds.size(); ++i) {
                const LineResults& r = grid.At(i, j);
                EXPECT_NEAR(r.lineTension / reference.y * 100.0, r.safeLoadPercent,
                            1e-9 * r.safeLoadPercent);
            }
        }
    }
}

TEST_F(CaseCharts, OnlyTheTensionAgainstTheAirspeedHasASafeLoad) {
    const ResultsGrid byWeight = SweepGrid(*doc, InputId::Weight, {0.3, 0.6});
    const ResultField* both[] = {tension, percent};
    for (const ChartPlot& plot : ResultsChart(byWeight, both).plots) {
        EXPECT_TRUE(plot.references.empty()) << plot.yTitle;
    }
    const ResultsGrid bySpeed = SweepGrid(*doc, InputId::Airspeed, {40, 60});
    const ChartData chart = ResultsChart(bySpeed, both);
    EXPECT_EQ(chart.title,
              "Line tension and tension in percent of the safe load against "
              "airspeed");
    EXPECT_EQ(chart.plots[0].references.size(), 1u);
    EXPECT_TRUE(chart.plots[1].references.empty());
    // Without a second input the one line is named by the field.
    EXPECT_EQ(NamesOf(chart.plots[0]), std::vector<std::string>{"Line tension"});
}

TEST_F(CaseCharts, TheLineSpansTheReynoldsNumbersOfItsTwoEnds) {
    // Without a handle radius u runs from w at the handle, where the line sees the wind only;
    // with the cover it stops short of the aircraft.
    struct Case {
        const char* name;
        double windspeed;
        double cover;
        double from;  // in Reynolds numbers at the airspeed
        double to;
    };
    const Case cases[] = {
        {"still air", 0.0, 0.0, 0.0, 1.0},
        {"tailwind share", 10.0, 0.0, 0.2, 1.0},
        {"cover", 10.0, 3.0, 0.2, 0.2 + 0.8 * 0.85},
        {"flow turns along the line", -10.0, 0.0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfirmSheet([&](CaseInputs& in) {
            in.m_dAirspeed = 50;
            in.m_dWindspeed = c.windspeed;
            in.m_dHandleRadius = 0;
            in.m_dLineLength = 20;
            in.m_dCoverLength = c.cover;
        });
        const double re0 = doc->Results().lineReynolds;
        const ReynoldsStretch stretch = LineReynoldsStretch(*doc);
        EXPECT_NEAR(stretch.from, c.from * re0, 1e-12 * re0);
        EXPECT_NEAR(stretch.to, c.to * re0, 1e-12 * re0);

        const ChartData chart = DragCoefficientChart(*doc);
        EXPECT_TRUE(chart.logX);
        const ChartPlot& plot = chart.plots.at(0);
        ASSERT_EQ(plot.spans.size(), 1u);
        EXPECT_EQ(plot.spans[0].from, stretch.from);
        EXPECT_EQ(plot.spans[0].to, stretch.to);
        // The curve is the model's own fit, over the stretch and well beyond.
        const std::vector<ChartPoint>& curve = plot.series.at(0).points;
        EXPECT_LE(curve.front().x, 1.0);
        EXPECT_GE(curve.back().x, 1e5);
        for (const ChartPoint& p : curve) {
            EXPECT_EQ(p.y, CCaseView(*doc).DragCoefficient(p.x));
        }
    }
}

TEST_F(CaseCharts, TheLocalDragAddsUpToTheDragOfTheLines) {
    // Weighted toward the aircraft and integrated along the line, the drag per length gives
    // the drag that the lines pass to the aircraft: q A / (N L) per line and line length.
    for (const bool si : {true, false}) {
        SCOPED_TRACE(si ? "SI" : "US");
        SwitchUnits(si);
        const LineResults& r = doc->Results();
        const ChartData chart = LocalDragChart(*doc);
        EXPECT_EQ(chart.xUnit, si ? "m" : "ft");
        const ChartPlot& plot = chart.plots.at(0);
        EXPECT_EQ(plot.yUnit, si ? "N/m" : "lbf/ft");
        EXPECT_NE(plot.yTitle.find("q·d·Cd·|u|·u"), std::string::npos);
        const std::vector<ChartPoint>& points = plot.series.at(0).points;
        EXPECT_EQ(points.front().x, 0.0);
        EXPECT_NEAR(points.back().x, r.lineLength - r.coverLength, 1e-12 * r.lineLength);
        double weighted = 0.0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const ChartPoint a = points[i - 1];
            const ChartPoint b = points[i];
            weighted += (a.y * a.x + b.y * b.x) / 2 * (b.x - a.x);
        }
        weighted /= r.lineLength * r.lineLength;
        const double expected = r.dynamicPressure * r.linesDragArea / (r.numLines * r.lineLength);
        EXPECT_NEAR(weighted / expected, 1.0, 1e-4);
        // The part inside the wing is marked, not drawn.
        ASSERT_EQ(plot.spans.size(), 1u);
        EXPECT_EQ(plot.spans[0].to, r.lineLength);
        EXPECT_NE(plot.spans[0].label.find(si ? "0.337 m" : "1.106 ft"), std::string::npos)
            << plot.spans[0].label;
    }
}

TEST_F(CaseCharts, PointsWithoutAValueInEveryFieldAreCounted) {
    // A handle radius of 5 m leaves lines shorter than that without a flight circle: their
    // tension and lap time are not numbers, while the line length, an input, has a value.
    ConfirmSheet([](CaseInputs& in) { in.m_dHandleRadius = 5.0; });
    const ResultsGrid grid =
        SweepGrid(*doc, InputId::LineLength, {2, 4, 6, 8}, InputId::Weight, {0.3, 0.5});
    struct Case {
        const char* name;
        std::vector<const char*> fields;
        std::size_t count;
        std::optional<std::int64_t> first;  // in the sweep's order: 2 m at 0.3 kg
    };
    const Case cases[] = {
        {"tension alone", {"lineTension"}, 4, 0},
        {"tension and lap time", {"lineTension", "lapTime"}, 4, 0},
        {"a field with a value at every point", {"lineTension", "lineLength"}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const ResultField*> fields;
        for (const char* name : c.fields) {
            fields.push_back(FindResultField(name));
        }
        const PointsWithoutValue missing = CountPointsWithoutValue(ResultsChart(grid, fields));
        EXPECT_EQ(missing.count, c.count);
        EXPECT_EQ(missing.of, 8u);
        EXPECT_EQ(missing.first, c.first);
    }
    // With a value at the shortest line for the lighter aircraft alone, the first point without
    // one is the sweep's second: the lines vary fastest.
    ResultsGrid lighter = grid;
    lighter.results[0].lineTension = 1.0;
    const ResultField* tensionAlone[] = {tension};
    EXPECT_EQ(CountPointsWithoutValue(ResultsChart(lighter, tensionAlone)).first, 1);
    EXPECT_EQ(CountPointsWithoutValue(ChartData()).of, 0u);
}
