#include "charts/line_chart.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "charts/case_charts.h"
#include "tests/charts/ink.h"
#include "tests/charts/sweep_grid.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/svg_texts.h"

namespace {

class LineCharts : public NewDocument {
protected:
    void SetUp() override {
        NewDocument::SetUp();
        // Without fonts every text would be boxes, and the SVG would still hold the words.
        ASSERT_TRUE(QFontMetrics(PictureFont(9)).inFont(u'7'));
    }
};

// Every text is found whole among the SVG's texts.
void ExpectTexts(const SvgTexts& svg, const QStringList& wanted) {
    EXPECT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    for (const QString& text : wanted) {
        EXPECT_TRUE(svg.texts.contains(text))
            << text.toStdString() << " is not among " << svg.texts.join(" | ").toStdString();
    }
}

}  // namespace

TEST_F(LineCharts, TheSvgNamesTheChartItsAxesAndEveryLine) {
    doc->ConfirmCaseName("Tom & Jerry's <F2C>");
    const ResultsGrid grid = SweepGrid(*doc, InputId::Airspeed, {30, 45, 60, 75, 90},
                                       InputId::LineDiameter, {0.25, 0.3, 0.35});
    const ResultField* fields[] = {FindResultField("lineTension"), FindResultField("lapTime")};
    const ChartData chart = ResultsChart(grid, fields);
    const SvgTexts svg = ReadSvgTexts(RenderChart(chart, PictureFormat::Svg));
    EXPECT_EQ(svg.title, QString::fromStdString(chart.title));
    ExpectTexts(svg, {
                         "Line tension and lap time against airspeed, one line per line diameter",
                         "Tom & Jerry's <F2C>",
                         "Line tension",
                         "Lap time",
                         "Airspeed (m/s)",
                         "Line tension (N)",
                         "Lap time (s)",
                         "Line diameter 0.25 mm",
                         "Line diameter 0.3 mm",
                         "Line diameter 0.35 mm",
                         // The legend's longest entries are not cut short.
                         QString::fromStdString(chart.plots[0].references[0].label),
                         QString::fromStdString(chart.plots[0].references[2].label),
                         // The sweep's ends are the ends of the axis.
                         "30",
                         "90",
                     });
    // Each plot has its legend.
    EXPECT_EQ(svg.texts.count("Line diameter 0.3 mm"), 2);
}

TEST_F(LineCharts, TheChartsOfTheCaseAsSvg) {
    struct Case {
        const char* name;
        ChartData chart;
        QStringList texts;
    };
    const Case cases[] = {
        {"drag coefficient",
         DragCoefficientChart(*doc),
         {"Drag coefficient of a line against its Reynolds number", "Reynolds number of the line",
          "Drag coefficient Cd", "Drag coefficient of a line, Cd(Re)", "10", "100", "1000", "10000",
          QString::fromStdString(DragCoefficientChart(*doc).plots[0].spans[0].label)}},
        {"local drag",
         LocalDragChart(*doc),
         {"Local drag along the line, from the handle to the aircraft",
          "Distance from the handle (m)", "Drag of one line per metre, q·d·Cd·|u|·u (N/m)",
          "Local drag of one line", "Inside the wing (line cover length 0.337 m)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTexts(ReadSvgTexts(RenderChart(c.chart, PictureFormat::Svg)), c.texts);
    }
}

TEST_F(LineCharts, PngAtItsSizeOrTheOneAsked) {
    const ChartData chart = DragCoefficientChart(*doc);
    const QImage own = QImage::fromData(RenderChart(chart, PictureFormat::Png), "PNG");
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own.size(), DefaultChartSize(chart));
    EXPECT_NEAR(own.dotsPerMeterX(), 3780, 1);
    const QImage small =
        QImage::fromData(RenderChart(chart, PictureFormat::Png, QSize(480, 300)), "PNG");
    EXPECT_EQ(small.size(), QSize(480, 300));
    // Stacked plots make a taller chart.
    ChartData two = chart;
    two.plots.push_back(chart.plots[0]);
    EXPECT_GT(DefaultChartSize(two).height(), DefaultChartSize(chart).height());
}

TEST_F(LineCharts, DrawsWithinTheRectangleItIsGiven) {
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect area(100, 80, 640, 400);
    {
        QPainter painter(&image);
        DrawChart(LocalDragChart(*doc), painter, area);
    }
    EXPECT_EQ(InkOutside(image, area), 0);
    EXPECT_GT(InkOutside(image, QRectF()), 1000);
}

TEST_F(LineCharts, NothingToDrawStillMakesAChart) {
    ChartData chart;
    chart.title = "Empty";
    chart.plots.push_back({});
    ChartData logEmpty = chart;
    logEmpty.logX = true;
    logEmpty.plots[0].series.push_back({"Not on a log axis", {{0.0, 1.0}, {-1.0, 2.0}}});
    for (const ChartData& c : {chart, logEmpty}) {
        EXPECT_FALSE(RenderChart(c, PictureFormat::Png).isEmpty());
    }
}
