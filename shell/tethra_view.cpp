#include "shell/tethra_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "report/draw_report.h"
#include "report/page_mapping.h"
#include "report/report_pages.h"
#include "shell/case_document.h"
#include "shell/case_name_dialog.h"
#include "shell/input_sheet.h"
#include "shell/units_dialog.h"

namespace {

// Space around the report, in report units; the report's own x places start at 10.
constexpr int VIEW_MARGIN = 20;
// The least width of the view, in report units: the margin, the headings (at x 200) and the
// first figure of each line.
constexpr int REPORT_MIN_WIDTH = 340;

}  // namespace

CTethraView::CTethraView(CaseDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document) {
    setFrameShape(QFrame::NoFrame);
    // The report's colours are those of a printed page: it is drawn on white in any theme.
    QPalette page = viewport()->palette();
    page.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(page);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_document, &CaseDocument::changed, viewport(), qOverload<>(&QWidget::update));
}

QSizeF CTethraView::ReportExtent(const ComposedReport& report) const {
    // In the font that the mapping to report units sets on the view.
    return ::ReportExtent(report, ReportFontFor(ReportPageFont(), *viewport()), *viewport());
}

double CTethraView::Scale() const {
    return ReportUnitsScale(*viewport());
}

QSize CTethraView::ReportSize(const ComposedReport& report) const {
    const QSizeF extent = ReportExtent(report);
    return QSize(static_cast<int>(std::ceil((extent.width() + 2 * VIEW_MARGIN) * Scale())),
                 static_cast<int>(std::ceil((extent.height() + 2 * VIEW_MARGIN) * Scale())));
}

QSize CTethraView::sizeHint() const {
    // Before the first drawing, the report that it will draw.
    return m_reportSize.isEmpty() ? ReportSize(m_document.Report()) : m_reportSize;
}

QSize CTethraView::minimumSizeHint() const {
    // However much a pane beside it takes, the report keeps its headings and the first figure
    // of each line in sight; the rest scrolls.
    const QSize least = QAbstractScrollArea::minimumSizeHint();
    return {std::max(least.width(), static_cast<int>(std::ceil(REPORT_MIN_WIDTH * Scale()))),
            least.height()};
}

void CTethraView::paintEvent(QPaintEvent*) {
    const ComposedReport report = m_document.Report();
    const QSize size = ReportSize(report);
    if (size != m_reportSize) {
        m_reportSize = size;
        UpdateScrollBars();
    }
    QPainter painter(viewport());
    Draw(report, painter, QPointF(-horizontalScrollBar()->value(), -verticalScrollBar()->value()));
    painter.end();
    emit painted();
}

void CTethraView::Draw(const ComposedReport& report, QPainter& painter, QPointF origin) const {
    painter.setRenderHint(QPainter::TextAntialiasing);
    MapReportUnits(painter, origin + QPointF(VIEW_MARGIN, VIEW_MARGIN) * Scale(), ReportPageFont());
    DrawReport(report, painter, ReportExtent(report).width());
}

QImage CTethraView::ReportImage(const ComposedReport& report) const {
    // In the screen's own pixels on a high-resolution screen, at its size in points.
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage image(ReportSize(report) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const int dotsPerMetre = qRound(viewport()->logicalDpiX() / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(report, painter, QPointF());
    painter.end();
    return image;
}

void CTethraView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CTethraView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CTethraView::UpdateScrollBars() {
    // The room without scroll bars, when the report fits in it: otherwise bars shown once,
    // while the view was smaller, would keep the room they take and so keep themselves.
    QSize area = viewport()->size();
    if (const QSize most = maximumViewportSize();
        m_reportSize.width() <= most.width() && m_reportSize.height() <= most.height()) {
        area = most;
    }
    horizontalScrollBar()->setRange(0, std::max(0, m_reportSize.width() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, m_reportSize.height() - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(20);
}

void CTethraView::OnInputParameters() {
    if (const auto inputs =
            CInputSheet::Edit(window(), m_document.Inputs(), m_document.UnitsInForce())) {
        m_document.ConfirmInputSheet(*inputs);
    }
}

void CTethraView::OnUnits() {
    if (const auto units = CUnitsDialog::Choose(window(), m_document.UnitsChosen())) {
        m_document.ConfirmUnits(*units);
    }
}

void CTethraView::OnCaseName() {
    if (const auto name = CCaseNameDialog::Ask(window(), m_document.CaseName())) {
        m_document.ConfirmCaseName(*name);
    }
}
