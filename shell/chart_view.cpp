/*
 * Holds either a chart or a sentence and paints it on a white page; each setter clears the other's
 * content, so the two never show together. The setters only store, announce new size hints and
 * schedule a repaint, and the drawing follows in paintEvent. Until one is called the page stays
 * blank.
 */
#include "shell/chart_view.h"

#include <QPainter>

#include "charts/line_chart.h"
#include "charts/picture_output.h"

namespace {

// Below this a plot's axes crowd its lines; plots stacked over each other need this much
// each, or what their legends need, and the window's scroll area shows the rest.
constexpr int SMALLEST_PLOT_HEIGHT = 260;
constexpr int SMALLEST_WIDTH = 480;

}  // namespace

CChartView::CChartView(QWidget* parent) : QWidget(parent) {
    // Fixed colours keep the sentence readable, black on white, under a dark desktop theme.
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    page.setColor(QPalette::WindowText, Qt::black);
    setPalette(page);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CChartView::SetChart(ChartData chart) {
    m_chart = std::move(chart);
    m_problem.clear();
    // The size hints depend on the chart, so the layout must ask for them again.
    updateGeometry();
    update();
}

void CChartView::SetProblem(const QString& problem) {
    m_chart = ChartData();
    m_problem = problem;
    updateGeometry();
    update();
}

QSize CChartView::sizeHint() const {
    const QSize full = DefaultChartSize(m_chart);
    return {full.width() * 3 / 4, full.height() * 3 / 4};
}

QSize CChartView::minimumSizeHint() const {
    // The height follows the chart's plots, which makes an enclosing scroll area scroll instead of
    // squeezing them.
    return {SMALLEST_WIDTH, ChartHeight(m_chart, SMALLEST_PLOT_HEIGHT)};
}

void CChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!m_problem.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(PictureFont(11));
        // At the smallest width, 480, the margins leave 432 for the wrapped sentence.
        painter.drawText(QRectF(rect()).adjusted(24, 24, -24, -24),
                         Qt::AlignCenter | Qt::TextWordWrap, m_problem);
        return;
    }
    if (!m_chart.plots.empty()) {
        painter.setFont(PictureFont(9));
        DrawChart(m_chart, painter, QRectF(rect()));
    }
}
