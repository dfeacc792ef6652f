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
#include <QPainterPath>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "charts/chart_thinning.h"
#include "report/printable_text.h"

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
// A legend beside the plots takes at most this share of the chart's width.
constexpr qreal LEGEND_MOST_WIDTH = 0.4;
constexpr qreal LEGEND_SAMPLE = 30;   // the stretch of line before an entry's text
constexpr qreal LEGEND_GAP = 6;       // between a sample and its text
constexpr qreal LEGEND_SPACING = 16;  // between entries side by side
constexpr qreal LEGEND_MARGIN = 10;
constexpr qreal LEGEND_ROW_SPACING = 4;
constexpr int X_TICKS_WANTED = 8;
constexpr qreal LINE_WIDTH = 2.0;
constexpr qreal REFERENCE_WIDTH = 1.0;

// Dashes in multiples of the pen's width, as QPen takes them; empty for a solid line.
enum class Dash { Solid, Dashed, Dotted, DashDot };

QList<qreal> DashPattern(Dash dash) {
    switch (dash) {
        case Dash::Solid:
            return {};
        case Dash::Dashed:
            return {4, 2};
        case Dash::Dotted:
            return {1, 2};
        case Dash::DashDot:
            return {4, 2, 1, 2};
    }
    return {};
}

struct LineStyle {
    QRgb colour;
    Dash dash;
};

// The lines of a plot, in order: Paul Tol's muted qualitative palette, which stays apart for
// colour-blind eyes and on paper, darkest first since the lines stand on white, with four
// dashes turn about, so that each of the twelve lines a chart draws at most differs from every
// other in colour or dash, and from its neighbours in both. Beyond twelve they come round again.
constexpr LineStyle LINE_STYLES[] = {
    {0xFF332288, Dash::Solid},    // indigo
    {0xFFCC6677, Dash::Dashed},   // rose
    {0xFF117733, Dash::Dotted},   // green
    {0xFF882255, Dash::DashDot},  // wine
    {0xFF44AA99, Dash::Solid},    // teal
    {0xFF999933, Dash::Dashed},   // olive
    {0xFFAA4499, Dash::Dotted},   // purple
    {0xFF88CCEE, Dash::DashDot},  // cyan
    {0xFFDDCC77, Dash::Solid},    // sand
    {0xFF332288, Dash::Dashed},   // indigo again, dashed
    {0xFFCC6677, Dash::Dotted},   // rose again, dotted
    {0xFF117733, Dash::DashDot},  // green again, dash-dotted
};
static_assert(std::size(LINE_STYLES) == MOST_CHART_LINES, "one style for each line of a plot");
const QColor REFERENCE_COLOUR(190, 30, 30);
const QColor SPAN_COLOUR(70, 130, 180, 60);

QPen LinePen(std::size_t line) {
    const LineStyle& style = LINE_STYLES[line % std::size(LINE_STYLES)];
    QPen pen(QColor::fromRgba(style.colour), LINE_WIDTH);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (style.dash != Dash::Solid) {
        pen.setDashPattern(DashPattern(style.dash));
    }
    return pen;
}

// A reference line: thin and finely dashed, in the colour of its line or its own.
QPen ReferencePen(const QColor& colour) {
    QPen pen(colour, REFERENCE_WIDTH);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({6, 3});
    return pen;
}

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

// Every point's x, with a value or without: where a sweep has no result, the plot shows the
// gap rather than end short of it.
Range XRangeOf(const ChartData& chart) {
    Range range;
    for (const ChartPlot& plot : chart.plots) {
        for (const ChartSeries& series : plot.series) {
            for (const ChartPoint& p : series.points) {
                if (!chart.logX || p.x > 0.0) {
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
            if (Drawable(p, logX)) {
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

// Whether a reference line has a line of the plot to take its colour from.
bool OwnsColour(const ChartPlot& plot, const ChartReference& reference) {
    return reference.series < 0 || reference.series >= static_cast<int>(plot.series.size());
}

struct LegendEntry {
    QString text;
    QPen pen;             // the sample's line
    bool filled = false;  // a marked stretch: a filled box instead
};

// Each line with the reference lines of its own after it (one line's safe load after the
// line of that diameter), then the plot's other reference lines and its marked stretches.
std::vector<LegendEntry> LegendOf(const ChartPlot& plot) {
    std::vector<LegendEntry> entries;
    for (std::size_t j = 0; j < plot.series.size(); ++j) {
        entries.push_back({Text(plot.series[j].name), LinePen(j)});
        for (const ChartReference& reference : plot.references) {
            if (reference.series == static_cast<int>(j)) {
                entries.push_back(
                    {Text(reference.legend.empty() ? reference.label : reference.legend),
                     ReferencePen(LinePen(j).color())});
            }
        }
    }
    for (const ChartReference& reference : plot.references) {
        if (OwnsColour(plot, reference)) {
            entries.push_back({Text(reference.label), ReferencePen(REFERENCE_COLOUR)});
        }
    }
    for (const ChartSpan& span : plot.spans) {
        entries.push_back({Text(span.label), QPen(SPAN_COLOUR.darker(150), 1.0), true});
    }
    return entries;
}

// Beside the plots when any plot has many entries, so that plots stacked over each other keep
// the same width, and each entry has a row of its own; else below each plot, in rows.
bool LegendBeside(const ChartData& chart) {
    for (const ChartPlot& plot : chart.plots) {
        if (plot.series.size() + plot.references.size() + plot.spans.size() > LEGEND_BELOW_MAX) {
            return true;
        }
    }
    return false;
}

// The measures of a legend's entries in the legend's font on a device.
class CLegendMetrics {
public:
    CLegendMetrics(const std::vector<LegendEntry>& entries, const QPaintDevice* device)
        : m_font(PictureFont(LABEL_POINTS)), m_metrics(m_font, device) {
        m_row = m_metrics.height() + LEGEND_ROW_SPACING;
        for (const LegendEntry& entry : entries) {
            m_texts.push_back(entry.text);
            m_widths.push_back(LEGEND_SAMPLE + LEGEND_GAP +
                               m_metrics.horizontalAdvance(entry.text));
            m_widest = std::max(m_widest, m_widths.back());
        }
    }

    const QFont& Font() const { return m_font; }
    std::size_t Count() const { return m_widths.size(); }
    qreal Row() const { return m_row; }
    qreal Widest() const { return m_widest; }
    qreal Width(std::size_t k, qreal entryWidth) const { return std::min(m_widths[k], entryWidth); }
    // One row, or as many lines as the text needs to wrap within `entryWidth`.
    qreal Height(std::size_t k, qreal entryWidth) const {
        if (m_widths[k] <= entryWidth) {
            return m_row;
        }
        const QRectF wrapped = m_metrics.boundingRect(QRectF(0, 0, TextWidth(entryWidth), 1e6),
                                                      Qt::AlignLeft | Qt::TextWordWrap, m_texts[k]);
        return std::max(m_metrics.height(), wrapped.height()) + LEGEND_ROW_SPACING;
    }
    static qreal TextWidth(qreal entryWidth) {
        return std::max<qreal>(1, entryWidth - LEGEND_SAMPLE - LEGEND_GAP);
    }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    qreal m_row = 0;     // the height of an entry of one line
    qreal m_widest = 0;  // the widest entry, sample and text on one line
    std::vector<QString> m_texts;
    std::vector<qreal> m_widths;
};

// Where a legend's entries stand within its box.
struct LegendLayout {
    std::vector<QRectF> places;  // each entry, from the box's top left
    qreal entryWidth = 0;        // the most an entry takes; its text wraps beyond
    QSizeF size;
};

// Beside the plot: a column of entries, and more columns where the plot is not high enough.
LegendLayout LayOutBeside(const CLegendMetrics& metrics, qreal height) {
    LegendLayout layout;
    layout.entryWidth = metrics.Widest();
    const std::size_t perColumn = std::max<std::size_t>(
        1, static_cast<std::size_t>((height - 2 * LEGEND_MARGIN) / metrics.Row()));
    for (std::size_t k = 0; k < metrics.Count(); ++k) {
        const qreal column = static_cast<qreal>(k / perColumn);
        const qreal row = static_cast<qreal>(k % perColumn);
        layout.places.emplace_back(LEGEND_MARGIN + column * (layout.entryWidth + LEGEND_SPACING),
                                   row * metrics.Row(), layout.entryWidth, metrics.Row());
    }
    const std::size_t columns = (metrics.Count() + perColumn - 1) / perColumn;
    layout.size = {
        LEGEND_MARGIN + static_cast<qreal>(columns) * (layout.entryWidth + LEGEND_SPACING),
        static_cast<qreal>(std::min(metrics.Count(), perColumn)) * metrics.Row()};
    return layout;
}

// Below the plot: entries side by side, centred, in as many rows as the width needs.
LegendLayout LayOutBelow(const CLegendMetrics& metrics, qreal width) {
    LegendLayout layout;
    layout.entryWidth = std::min(metrics.Widest(), width - 2 * LEGEND_MARGIN);
    const qreal room = width - 2 * LEGEND_MARGIN;
    qreal y = 0;
    for (std::size_t first = 0; first < metrics.Count();) {
        std::size_t end = first + 1;
        qreal rowWidth = metrics.Width(first, layout.entryWidth);
        while (end < metrics.Count() &&
               rowWidth + LEGEND_SPACING + metrics.Width(end, layout.entryWidth) <= room) {
            rowWidth += LEGEND_SPACING + metrics.Width(end, layout.entryWidth);
            ++end;
        }
        qreal left = (width - rowWidth) / 2;
        qreal rowHeight = 0;
        for (std::size_t k = first; k < end; ++k) {
            const qreal w = metrics.Width(k, layout.entryWidth);
            const qreal h = metrics.Height(k, layout.entryWidth);
            layout.places.emplace_back(left, y, w, h);
            left += LEGEND_SPACING + w;
            rowHeight = std::max(rowHeight, h);
        }
        y += rowHeight;
        first = end;
    }
    layout.size = {width, y > 0 ? y + LEGEND_MARGIN : 0.0};
    return layout;
}

void DrawLegend(const std::vector<LegendEntry>& entries, const CLegendMetrics& metrics,
                const LegendLayout& layout, const QPointF& origin, QPainter& painter) {
    painter.save();
    painter.setFont(metrics.Font());
    for (std::size_t k = 0; k < entries.size() && k < layout.places.size(); ++k) {
        const LegendEntry& entry = entries[k];
        const QRectF place = layout.places[k].translated(origin);
        // The sample stands by the text's first line.
        const qreal middle = place.top() + metrics.Row() / 2;
        painter.setPen(entry.pen);
        if (entry.filled) {
            painter.setBrush(SPAN_COLOUR);
            painter.drawRect(QRectF(place.left(), middle - 5, LEGEND_SAMPLE, 10));
        } else {
            painter.drawLine(QPointF(place.left(), middle),
                             QPointF(place.left() + LEGEND_SAMPLE, middle));
        }
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(place.left() + LEGEND_SAMPLE + LEGEND_GAP, place.top() + LEGEND_ROW_SPACING / 2,
                   CLegendMetrics::TextWidth(place.width()), place.height() - LEGEND_ROW_SPACING),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, entry.text);
    }
    painter.restore();
}

// From the values of a plot to its place on the painter.
class CPlotMapping {
public:
    CPlotMapping(const QRectF& area, const Range& x, double yLo, double yHi, bool logX)
        : m_area(area),
          m_xLo(Scaled(x.lo, logX)),
          m_xSpan(Scaled(x.hi, logX) - m_xLo),
          m_yLo(yLo),
          m_ySpan(yHi - yLo),
          m_logX(logX) {}

    QPointF operator()(const ChartPoint& p) const {
        return {m_area.left() + (Scaled(p.x, m_logX) - m_xLo) / m_xSpan * m_area.width(),
                m_area.bottom() - (p.y - m_yLo) / m_ySpan * m_area.height()};
    }
    qreal Y(double y) const { return (*this)({m_logX ? 1.0 : 0.0, y}).y(); }

private:
    static double Scaled(double x, bool logX) { return logX ? std::log10(x) : x; }

    QRectF m_area;
    double m_xLo;
    double m_xSpan;
    double m_yLo;
    double m_ySpan;
    bool m_logX;
};

// A line drawn through its thinned points, broken where a point has no value; a piece of one
// point is a dot, so that a lone value between two breaks is still seen.
void DrawLine(const std::vector<ChartPoint>& points, const CPlotMapping& map, const QPen& pen,
              QPainter& painter) {
    QPainterPath path;
    std::vector<QPointF> dots;
    std::size_t pieceLength = 0;
    for (std::size_t i = 0; i <= points.size(); ++i) {
        const bool ends = i == points.size() || IsBreak(points[i]);
        if (ends) {
            if (pieceLength == 1) {
                dots.push_back(map(points[i - 1]));
            }
            pieceLength = 0;
            continue;
        }
        const QPointF at = map(points[i]);
        if (pieceLength++ == 0) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.color());
    for (const QPointF& dot : dots) {
        painter.drawEllipse(dot, pen.widthF(), pen.widthF());
    }
}

// One plot laid out: its Qt chart of axes and marked stretches, its legend, and where both
// stand within the plot's rectangle.
struct PlotLayout {
    std::unique_ptr<QChart> chart;
    std::vector<LegendEntry> entries;
    CLegendMetrics metrics;
    LegendLayout legend;
    bool beside = false;
    QValueAxis* y = nullptr;
};

std::unique_ptr<QChart> MakeChart(const ChartData& data, const ChartPlot& plot, const Range& xRange,
                                  bool titled, QValueAxis*& yAxis) {
    auto chart = std::make_unique<QChart>();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTheme(QChart::ChartThemeLight);
    chart->setBackgroundRoundness(0);
    if (titled) {
        chart->setTitleFont(PictureFont(PLOT_TITLE_POINTS, true));
        chart->setTitle(Text(plot.title));
    }
    // The legend is drawn by DrawLegend, which can stand it in columns and give a reference
    // line the look of its own.
    chart->legend()->hide();

    QAbstractAxis* x = MakeXAxis(data, xRange);
    QValueAxis* y = MakeYAxis(plot, YRangeOf(plot, data.logX));
    StyleAxis(*x);
    StyleAxis(*y);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    yAxis = y;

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
    // The lines are drawn over the chart by DrawLine; an empty series holds the axes to the
    // plot, as a chart without series would not draw them.
    Add(*chart, new QLineSeries, x, y);
    return chart;
}

// The height of a legend that stands beside a plot in one column.
qreal OneColumnHeight(const ChartPlot& plot) {
    const CLegendMetrics metrics(LegendOf(plot), nullptr);
    return static_cast<qreal>(metrics.Count()) * metrics.Row() + 2 * LEGEND_MARGIN;
}

// The height of the chart, each plot at least `plotHeight` high or as high as its legend
// beside it needs in one column.
int ChartHeightWith(const ChartData& chart, int plotHeight) {
    qreal each = plotHeight;
    if (LegendBeside(chart)) {
        for (const ChartPlot& plot : chart.plots) {
            each = std::max(each, OneColumnHeight(plot));
        }
    }
    const int plots = std::max<int>(1, static_cast<int>(chart.plots.size()));
    return TITLE_BAND + plots * static_cast<int>(std::ceil(each));
}

}  // namespace

QSize DefaultChartSize(const ChartData& chart) {
    return {CHART_WIDTH, ChartHeightWith(chart, PLOT_HEIGHT)};
}

int ChartHeight(const ChartData& chart, int plotHeight) {
    return ChartHeightWith(chart, plotHeight);
}

void DrawChart(const ChartData& chart, QPainter& painter, const QRectF& area) {
    painter.save();
    // A picture too small for its legends cuts them short rather than draw beyond its edges.
    painter.setClipRect(area, Qt::IntersectClip);
    const QFont titleFont = PictureFont(TITLE_POINTS, true);
    const QFont subtitleFont = PictureFont(SUBTITLE_POINTS);
    // A long title wraps in a narrow chart.
    const int titleFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const qreal titleHeight =
        QFontMetricsF(titleFont, painter.device())
            .boundingRect(QRectF(0, 0, area.width(), 1e6), titleFlags, Text(chart.title))
            .height();
    const qreal subtitleHeight =
        chart.subtitle.empty() ? 0.0 : QFontMetricsF(subtitleFont, painter.device()).height();
    const qreal band = titleHeight + subtitleHeight + 16;
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(area.left(), area.top() + 8, area.width(), titleHeight), titleFlags,
                     Text(chart.title));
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

    // The legends first, since the charts get what they leave. Beside the plots, every legend
    // is as wide as the widest, so that the plots keep one width; where that would leave the
    // plots too narrow, the legends move below them, where each entry stands whole.
    std::vector<PlotLayout> plots;
    bool beside = LegendBeside(chart);
    qreal legendWidth = 0;
    for (const ChartPlot& plot : chart.plots) {
        std::vector<LegendEntry> entries = LegendOf(plot);
        CLegendMetrics metrics(entries, painter.device());
        LegendLayout legend = LayOutBeside(metrics, plotHeight);
        legendWidth = std::max(legendWidth, legend.size.width());
        plots.push_back(
            {nullptr, std::move(entries), std::move(metrics), std::move(legend), true, nullptr});
    }
    beside = beside && legendWidth <= area.width() * LEGEND_MOST_WIDTH;
    for (PlotLayout& plot : plots) {
        plot.beside = beside;
        if (!beside) {
            plot.legend = LayOutBelow(plot.metrics, area.width());
        }
    }
    for (std::size_t i = 0; i < plots.size(); ++i) {
        PlotLayout& plot = plots[i];
        plot.chart = MakeChart(chart, chart.plots[i], xRange, several, plot.y);
        const QSizeF size = plot.beside
                                ? QSizeF(area.width() - legendWidth, plotHeight)
                                : QSizeF(area.width(), plotHeight - plot.legend.size.height());
        plot.chart->setGeometry(QRectF(QPointF(0, 0), size));
        plot.chart->layout()->activate();
    }
    // Plots stacked over each other share their left and right edges, whatever the width of
    // their axis labels, so that one airspeed stands at one place in all of them.
    if (several) {
        qreal left = 0;
        qreal right = area.width();
        for (const PlotLayout& plot : plots) {
            left = std::max(left, plot.chart->plotArea().left());
            right = std::min(right, plot.chart->plotArea().right());
        }
        if (right > left) {
            for (const PlotLayout& plot : plots) {
                const QRectF own = plot.chart->plotArea();
                plot.chart->setPlotArea(QRectF(left, own.top(), right - left, own.height()));
                plot.chart->layout()->invalidate();
                plot.chart->layout()->activate();
            }
        }
    }
    // As many columns as the painter's device has pixels across the plot.
    const qreal pixelsPerUnit = std::max<qreal>(
        1.0, std::hypot(painter.deviceTransform().m11(), painter.deviceTransform().m12()) *
                 painter.device()->devicePixelRatioF());
    QGraphicsScene scene;
    for (std::size_t i = 0; i < plots.size(); ++i) {
        const ChartPlot& data = chart.plots[i];
        PlotLayout& plot = plots[i];
        QChart& qchart = *plot.chart;
        const QPointF origin(area.left(), area.top() + band + plotHeight * static_cast<qreal>(i));
        const QRectF source = qchart.geometry();
        scene.addItem(&qchart);
        scene.setSceneRect(source);
        scene.render(&painter, QRectF(origin, source.size()), source);
        // Taken back before the scene goes, which would delete what it holds.
        scene.removeItem(&qchart);

        const QRectF plotArea = qchart.plotArea().translated(origin);
        const CPlotMapping map(plotArea, xRange, plot.y->min(), plot.y->max(), chart.logX);
        const ChartColumns columns{xRange.lo, xRange.hi,
                                   static_cast<int>(std::ceil(plotArea.width() * pixelsPerUnit)),
                                   chart.logX};
        painter.save();
        painter.setClipRect(plotArea.adjusted(-LINE_WIDTH, -LINE_WIDTH, LINE_WIDTH, LINE_WIDTH));
        for (const ChartReference& reference : data.references) {
            const QColor colour = OwnsColour(data, reference)
                                      ? REFERENCE_COLOUR
                                      : LinePen(static_cast<std::size_t>(reference.series)).color();
            painter.setPen(ReferencePen(colour));
            const qreal y = map.Y(reference.y);
            painter.drawLine(QPointF(plotArea.left(), y), QPointF(plotArea.right(), y));
        }
        for (std::size_t j = 0; j < data.series.size(); ++j) {
            DrawLine(ThinLine(data.series[j].points, columns), map, LinePen(j), painter);
        }
        painter.restore();

        const QPointF legendAt =
            plot.beside ? QPointF(area.right() - legendWidth,
                                  std::min(plotArea.top(),
                                           origin.y() + plotHeight - plot.legend.size.height()))
                        : QPointF(area.left(), origin.y() + source.height());
        DrawLegend(plot.entries, plot.metrics, plot.legend, legendAt, painter);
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
