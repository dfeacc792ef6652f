#include "charts/line_chart.h"

#include <QAreaSeries>
#include <QBrush>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "report/text_report.h"

namespace {

constexpr int CHART_WIDTH = 960;
constexpr int TITLE_BAND = 70;  // the title and subtitle above the plots
constexpr int PLOT_HEIGHT = 520;
constexpr qreal TITLE_POINTS = 13;
constexpr qreal SUBTITLE_POINTS = 10;
constexpr qreal PLOT_TITLE_POINTS = 11;
constexpr qreal AXIS_TITLE_POINTS = 10;
constexpr qreal LABEL_POINTS = 9;
// Legends of more entries than this stand beside the plot, where each has a row of its own.
constexpr std::size_t LEGEND_BELOW_MAX = 3;
constexpr int X_TICKS_WANTED = 8;
// Lines in colours that stay apart on screen and paper, in order; then round again.
const QColor SERIES_COLOURS[] = {
    {31, 119, 180}, {255, 127, 14},  {44, 160, 44},   {214, 39, 40},  {148, 103, 189},
    {140, 86, 75},  {227, 119, 194}, {127, 127, 127}, {188, 189, 34}, {23, 190, 207},
};
const QColor REFERENCE_COLOUR(190, 30, 30);
const QColor SPAN_COLOUR(70, 130, 180, 60);

QString Text(const std::string& text) {
    return QString::fromStdString(PrintableText(text));
}

struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();

    void Add(double v) {
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    bool Empty() const { return !(lo <= hi); }
};

// Only positive values can stand on a logarithmic axis.
bool Drawable(double x, bool logX) {
    return std::isfinite(x) && (!logX || x > 0.0);
}

Range XRangeOf(const ChartData& chart) {
    Range range;
    for (const ChartPlot& plot : chart.plots) {
        for (const ChartSeries& series : plot.series) {
            for (const ChartPoint& p : series.points) {
                if (Drawable(p.x, chart.logX) && std::isfinite(p.y)) {
                    range.Add(p.x);
                }
            }
        }
    }
    for (const ChartPlot& plot : chart.plots) {
        for (const ChartSpan& span : plot.spans) {
            if (!chart.logX) {
                range.Add(span.from);
                range.Add(span.to);
            }
        }
    }
    if (range.Empty()) {
        return chart.logX ? Range{1.0, 10.0} : Range{0.0, 1.0};
    }
    if (range.lo == range.hi) {
        return chart.logX ? Range{range.lo / 2, range.lo * 2} : Range{range.lo - 1, range.hi + 1};
    }
    return range;
}

Range YRangeOf(const ChartPlot& plot, bool logX) {
    Range range;
    for (const ChartSeries& series : plot.series) {
        for (const ChartPoint& p : series.points) {
            if (Drawable(p.x, logX)) {
                range.Add(p.y);
            }
        }
    }
    for (const ChartReference& reference : plot.references) {
        range.Add(reference.y);
    }
    if (range.Empty()) {
        return {0.0, 1.0};
    }
    if (range.lo == range.hi) {
        const double pad = range.lo == 0.0 ? 1.0 : std::fabs(range.lo) * 0.1;
        return {range.lo - pad, range.hi + pad};
    }
    return range;
}

// 1, 2 or 5 times a power of ten, at least `rough`.
double NiceInterval(double rough) {
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= rough) {
            return step * power;
        }
    }
    return 10.0 * power;
}

QAbstractAxis* MakeXAxis(const ChartData& chart, const Range& range) {
    QAbstractAxis* axis = nullptr;
    if (chart.logX) {
        auto* log = new QLogValueAxis;
        log->setBase(10.0);
        log->setLabelFormat(QStringLiteral("%g"));
        log->setMinorTickCount(-1);
        log->setRange(range.lo, range.hi);
        axis = log;
    } else {
        // The range is the data's own (a sweep's ends stay the ends); the ticks fall on round
        // numbers inside it.
        auto* linear = new QValueAxis;
        linear->setRange(range.lo, range.hi);
        const double interval = NiceInterval((range.hi - range.lo) / X_TICKS_WANTED);
        linear->setTickType(QValueAxis::TicksDynamic);
        linear->setTickInterval(interval);
        linear->setTickAnchor(std::ceil(range.lo / interval) * interval);
        linear->setLabelFormat(QStringLiteral("%g"));
        axis = linear;
    }
    axis->setTitleText(Text(AxisTitle(chart.xTitle, chart.xUnit)));
    return axis;
}

QValueAxis* MakeYAxis(const ChartPlot& plot, const Range& range) {
    auto* axis = new QValueAxis;
    axis->setRange(range.lo, range.hi);
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%g"));
    axis->setTitleText(Text(AxisTitle(plot.yTitle, plot.yUnit)));
    return axis;
}

void StyleAxis(QAbstractAxis& axis) {
    axis.setTitleFont(PictureFont(AXIS_TITLE_POINTS));
    axis.setLabelsFont(PictureFont(LABEL_POINTS));
}

// Attaches a series that the chart owns to both axes.
void Add(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

// Where the legends stand: beside the plots when any plot has many entries, so that plots
// stacked over each other keep the same width.
Qt::Alignment LegendPlace(const ChartData& chart) {
    for (const ChartPlot& plot : chart.plots) {
        if (plot.series.size() + plot.references.size() + plot.spans.size() > LEGEND_BELOW_MAX) {
            return Qt::AlignRight;
        }
    }
    return Qt::AlignBottom;
}

std::unique_ptr<QChart> MakeChart(const ChartData& data, const ChartPlot& plot, const Range& xRange,
                                  bool titled) {
    auto chart = std::make_unique<QChart>();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    if (titled) {
        chart->setTitleFont(PictureFont(PLOT_TITLE_POINTS, true));
        chart->setTitle(Text(plot.title));
    }
    chart->legend()->setAlignment(LegendPlace(data));
    chart->legend()->setFont(PictureFont(LABEL_POINTS));

    QAbstractAxis* x = MakeXAxis(data, xRange);
    QValueAxis* y = MakeYAxis(plot, YRangeOf(plot, data.logX));
    StyleAxis(*x);
    StyleAxis(*y);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // The marked stretches lie under the lines.
    for (const ChartSpan& span : plot.spans) {
        const double from = std::clamp(std::min(span.from, span.to), xRange.lo, xRange.hi);
        const double to = std::clamp(std::max(span.from, span.to), xRange.lo, xRange.hi);
        auto* area = new QAreaSeries;
        auto* upper = new QLineSeries(area);
        auto* lower = new QLineSeries(area);
        upper->append(from, y->max());
        upper->append(to, y->max());
        lower->append(from, y->min());
        lower->append(to, y->min());
        area->setUpperSeries(upper);
        area->setLowerSeries(lower);
        area->setName(Text(span.label));
        Add(*chart, area, x, y);
        area->setBrush(SPAN_COLOUR);
        area->setPen(QPen(SPAN_COLOUR.darker(150), 1.0));
    }

    std::vector<QLineSeries*> lines;
    for (const ChartSeries& series : plot.series) {
        auto* line = new QLineSeries;
        line->setName(Text(series.name));
        for (const ChartPoint& p : series.points) {
            if (Drawable(p.x, data.logX) && std::isfinite(p.y)) {
                line->append(p.x, p.y);
            }
        }
        Add(*chart, line, x, y);
        line->setPen(QPen(SERIES_COLOURS[lines.size() % std::size(SERIES_COLOURS)], 2.0));
        lines.push_back(line);
    }

    for (const ChartReference& reference : plot.references) {
        auto* line = new QLineSeries;
        line->setName(Text(reference.label));
        line->append(xRange.lo, reference.y);
        line->append(xRange.hi, reference.y);
        Add(*chart, line, x, y);
        const bool own = reference.series < 0 || reference.series >= static_cast<int>(lines.size());
        line->setPen(
            QPen(own ? REFERENCE_COLOUR : lines[reference.series]->color(), 1.5, Qt::DashLine));
    }
    return chart;
}

}  // namespace

QSize DefaultChartSize(const ChartData& chart) {
    const int plots = std::max<int>(1, static_cast<int>(chart.plots.size()));
    return {CHART_WIDTH, TITLE_BAND + plots * PLOT_HEIGHT};
}

void DrawChart(const ChartData& chart, QPainter& painter, const QRectF& area) {
    painter.save();
    const QFont titleFont = PictureFont(TITLE_POINTS, true);
    const QFont subtitleFont = PictureFont(SUBTITLE_POINTS);
    const qreal titleHeight = QFontMetricsF(titleFont, painter.device()).height();
    const qreal subtitleHeight =
        chart.subtitle.empty() ? 0.0 : QFontMetricsF(subtitleFont, painter.device()).height();
    const qreal band = titleHeight + subtitleHeight + 16;
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(area.left(), area.top() + 8, area.width(), titleHeight),
                     Qt::AlignCenter, Text(chart.title));
    if (!chart.subtitle.empty()) {
        painter.setFont(subtitleFont);
        painter.drawText(
            QRectF(area.left(), area.top() + 8 + titleHeight, area.width(), subtitleHeight),
            Qt::AlignCenter, Text(chart.subtitle));
    }

    const Range xRange = XRangeOf(chart);
    const bool several = chart.plots.size() > 1;
    const qreal plotHeight =
        (area.height() - band) / std::max<qreal>(1, static_cast<qreal>(chart.plots.size()));
    std::vector<std::unique_ptr<QChart>> plots;
    for (const ChartPlot& plot : chart.plots) {
        plots.push_back(MakeChart(chart, plot, xRange, several));
        plots.back()->setGeometry(QRectF(0, 0, area.width(), plotHeight));
        plots.back()->layout()->activate();
    }
    // Plots stacked over each other share their left and right edges, whatever the width of
    // their axis labels and legends, so that one airspeed stands at one place in all of them.
    if (several) {
        qreal left = 0;
        qreal right = area.width();
        for (const auto& plot : plots) {
            left = std::max(left, plot->plotArea().left());
            right = std::min(right, plot->plotArea().right());
        }
        if (right > left) {
            for (const auto& plot : plots) {
                const QRectF own = plot->plotArea();
                plot->setPlotArea(QRectF(left, own.top(), right - left, own.height()));
                plot->layout()->invalidate();
                plot->layout()->activate();
            }
        }
    }
    QGraphicsScene scene;
    for (std::size_t i = 0; i < plots.size(); ++i) {
        QChart& plot = *plots[i];
        const QRectF target(area.left(), area.top() + band + plotHeight * static_cast<qreal>(i),
                            area.width(), plotHeight);
        scene.addItem(&plot);
        scene.setSceneRect(plot.geometry());
        scene.render(&painter, target, plot.geometry());
        // Taken back before the scene goes, which would delete what it holds.
        scene.removeItem(&plot);
    }
    painter.restore();
}

QByteArray RenderChart(const ChartData& chart, PictureFormat format, QSize size) {
    if (size.isEmpty()) {
        size = DefaultChartSize(chart);
    }
    return RenderPicture(
        size, format, QString::fromStdString(PrintableText(chart.title)),
        [&chart](QPainter& painter, const QRectF& area) { DrawChart(chart, painter, area); });
}
