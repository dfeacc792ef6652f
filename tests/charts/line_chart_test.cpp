/*
 * Renders charts to SVG and PNG, or paints them into an image, and reads the output back. The SVG
 * is examined in two ways: ReadSvgTexts gives its words, while SvgStrokes and LinePaths pick out
 * what is drawn at a given pen width, so that lines, their styles and their breaks can be counted
 * without looking at pixels. The charts come from the document's case, from a sweep of it, or from
 * points put together by OneLine.
 */
#include "charts/line_chart.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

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
    // These are expectations and not assertions, so one run reports every missing text, each with
    // the list it was looked for in.
    EXPECT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    for (const QString& text : wanted) {
        EXPECT_TRUE(svg.texts.contains(text))
            << text.toStdString() << " is not among " << svg.texts.join(" | ").toStdString();
    }
}

// The lines an SVG draws at a pen's width: each one's colour and dashes, and its paths.
struct SvgStroke {
    QString colour;
    QString dashes;
    QStringList paths;
};

// Reads the elements in document order. A g element of the wanted width opens a new entry, and the
// paths that follow go to that entry until the next g. Ends of elements are passed over, so this
// relies on each path coming after the g that sets its own pen. The width is compared as text: "2"
// does not match "2.0".
std::vector<SvgStroke> SvgStrokes(const QByteArray& svg, const QString& width) {
    std::vector<SvgStroke> strokes;
    QXmlStreamReader xml(svg);
    bool inStroke = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"g") {
            // A group with no stroke only fills, so its width says nothing about a line.
            inStroke = a.value("stroke-width") == width && a.value("stroke") != u"none";
            if (inStroke) {
                strokes.push_back(
                    {a.value("stroke").toString(), a.value("stroke-dasharray").toString(), {}});
            }
        } else if (xml.name() == u"path" && inStroke) {
            // The list cannot be empty here, since inStroke is set only together with a new entry.
            strokes.back().paths.append(a.value("d").toString());
        }
    }
    return strokes;
}

// The plot's lines, drawn at 2 px, as paths: each line's pieces, one "M" each.
std::vector<SvgStroke> LinePaths(const QByteArray& svg) {
    std::vector<SvgStroke> lines;
    for (SvgStroke& stroke : SvgStrokes(svg, QStringLiteral("2"))) {
        // A group can set the pen and hold no path. Counted as a line, it would upset the tests
        // that expect exactly one.
        if (!stroke.paths.isEmpty()) {
            lines.push_back(std::move(stroke));
        }
    }
    return lines;
}

ChartData OneLine(std::vector<ChartPoint> points) {
    ChartData chart;
    chart.title = "One line";
    ChartPlot plot;
    plot.series.push_back({"A line", std::move(points)});
    chart.plots.push_back(std::move(plot));
    return chart;
}

}  // namespace

TEST_F(LineCharts, TheSvgNamesTheChartItsAxesAndEveryLine) {
    // The name holds characters that XML must escape. Written raw, they would break the SVG or
    // come back as another text.
    doc->ConfirmCaseName("Tom & Jerry's <F2C>");
    const ResultsGrid grid = SweepGrid(*doc, InputId::Airspeed, {30, 45, 60, 75, 90},
                                       InputId::LineDiameter, {0.25, 0.3, 0.35});
    // The plots follow the order of the fields, so plots[0] below is the line tension, the one
    // with the safe loads.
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
                         // Each diameter's safe load, after its line in the legend.
                         QString::fromStdString(chart.plots[0].references[0].legend),
                         QString::fromStdString(chart.plots[0].references[2].legend),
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
    // The charts are built here, from the case as the fixture left it. The label of the marked
    // stretch is read from the chart itself, so this checks that it is drawn and not how it is
    // worded.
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
    // 96 dots per inch is 96 / 0.0254 = 3779.5 per metre, and PNG stores a whole number, hence the
    // tolerance of 1.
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
    // Unlike the flight circle's test, this gives no extra pixel. QRectF does count its far edges
    // as inside, so ink at x = 740 or y = 480 still passes.
    EXPECT_EQ(InkOutside(image, area), 0);
    EXPECT_GT(InkOutside(image, QRectF()), 1000);
}

TEST_F(LineCharts, NothingToDrawStillMakesAChart) {
    ChartData chart;
    chart.title = "Empty";
    chart.plots.push_back({});
    ChartData logEmpty = chart;
    logEmpty.logX = true;
    // Neither 0 nor -1 has a logarithm, so this series has points but none with a place on the
    // axis.
    logEmpty.plots[0].series.push_back({"Not on a log axis", {{0.0, 1.0}, {-1.0, 2.0}}});
    for (const ChartData& c : {chart, logEmpty}) {
        EXPECT_FALSE(RenderChart(c, PictureFormat::Png).isEmpty());
    }
}

// Twelve lines, each with its safe load: every line in a colour and dash of its own, and every
// entry of the legend whole, at the chart's own size and at the least a window gives it, too
// narrow for the legend to stand beside the plots.
TEST_F(LineCharts, TwelveLinesEachInAStyleOfItsOwnWithEveryLegendEntryWhole) {
    std::vector<double> diameters;
    for (int j = 0; j < 12; ++j) {
        diameters.push_back(0.2 + 0.025 * j);
    }
    const ResultsGrid grid =
        SweepGrid(*doc, InputId::Airspeed, {30, 45, 60, 75, 90}, InputId::LineDiameter, diameters);
    const ResultField* fields[] = {FindResultField("lineTension"), FindResultField("lapTime")};
    const ChartData chart = ResultsChart(grid, fields);
    // One safe load per diameter, from 0.2 to 0.475. This has to hold first, or the list of
    // entries below would be too short to prove anything.
    ASSERT_EQ(chart.plots[0].references.size(), 12u);
    QStringList entries;
    for (const ChartSeries& series : chart.plots[0].series) {
        entries.append(QString::fromStdString(series.name));
    }
    for (const ChartReference& reference : chart.plots[0].references) {
        entries.append(QString::fromStdString(reference.legend));
    }
    const QSize sizes[] = {DefaultChartSize(chart), QSize(480, ChartHeight(chart, 260))};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        const QByteArray svg = RenderChart(chart, PictureFormat::Svg, size);
        ExpectTexts(ReadSvgTexts(svg), entries);
        std::set<std::pair<QString, QString>> styles;
        for (const SvgStroke& line : LinePaths(svg)) {
            styles.insert({line.colour, line.dashes});
        }
        // Both plots draw the twelve diameters, and the set merges equal styles. Fewer than 12
        // means two lines look alike; more means a line changes its style from one plot to the
        // other.
        EXPECT_EQ(styles.size(), 12u);
    }
}

TEST_F(LineCharts, LinesBreakWherePointsHaveNoValue) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> ys;
        qsizetype pieces;  // drawn as paths; a piece of one point is a dot
    };
    // Only breaks between points with a value add a piece. In the third case the line is 1, 2 and
    // then 4, 5: the double gap counts once, and the gaps at the ends not at all.
    const Case cases[] = {
        {"whole", {1, 2, 3, 4, 5}, 1},
        {"a gap", {1, 2, NaN, 4, 5}, 2},
        {"gaps of several points, and at the ends", {NaN, 1, 2, NaN, NaN, 4, 5, NaN}, 2},
        {"an infinity is no value", {1, 2, std::numeric_limits<double>::infinity(), 4, 5}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ChartPoint> points;
        for (std::size_t i = 0; i < c.ys.size(); ++i) {
            points.push_back({static_cast<double>(i), c.ys[i]});
        }
        const std::vector<SvgStroke> lines =
            LinePaths(RenderChart(OneLine(points), PictureFormat::Svg));
        // However many pieces it has, the line is one entry with one pen. The assertion also
        // guards the index below.
        ASSERT_EQ(lines.size(), 1u);
        // Each piece starts with a move, "M", whether the pieces share one path or have one each,
        // so the paths are joined before counting.
        EXPECT_EQ(lines[0].paths.join(' ').count('M'), c.pieces);
    }
}

// However many points a line has, it is drawn as a few per pixel column across the plot.
TEST_F(LineCharts, ALongLineIsDrawnAtThePlotsWidth) {
    std::vector<ChartPoint> points;
    // The points run from x = 0 to just under 200, about 32 periods of the sine, so the line rises
    // and falls across the whole plot.
    for (int i = 0; i < 200'000; ++i) {
        points.push_back({i * 1e-3, std::sin(i * 1e-3)});
    }
    const QByteArray svg = RenderChart(OneLine(points), PictureFormat::Svg);
    const std::vector<SvgStroke> lines = LinePaths(svg);
    ASSERT_EQ(lines.size(), 1u);
    // Each "L" is one segment. The limit of four per pixel uses the width of the whole chart,
    // which is no less than that of the plot inside it.
    EXPECT_LE(lines[0].paths.join(' ').count('L'), 4 * DefaultChartSize(OneLine({})).width());
    // This is two bytes for each point given. One segment takes at least four characters, so a
    // line with all its points written out could not fit.
    EXPECT_LT(svg.size(), 400'000);
}
