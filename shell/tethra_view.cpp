#include "shell/tethra_view.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "report/draw_report.h"
#include "report/page_mapping.h"
#include "report/report_pages.h"
#include "report/shown_text.h"
#include "shell/case_document.h"
#include "shell/case_name_dialog.h"
#include "shell/input_sheet.h"
#include "shell/units_dialog.h"

namespace {

// Space around the report, in report units; the report's own x places start at 10.
constexpr int VIEW_MARGIN = 20;
constexpr int PITCH_GAP = 5;  // as DrawReport puts rows apart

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

QSize CTethraView::ReportSize(const ComposedReport& report) const {
    const QFont font = ReportFontFor(ReportPageFont(), *viewport());
    const QFontMetricsF metrics(font, viewport());
    const int pitch = QFontMetrics(font, viewport()).height() + PITCH_GAP;
    double width = RULE_RIGHT;
    double height = report.ruleRow * pitch + RULE_WIDTH;
    for (const ReportLine& line : report.lines) {
        const QString text = QString::fromStdString(ShownText(line.text));
        width = std::max(width, line.x + metrics.horizontalAdvance(text));
        height = std::max(height, line.row * pitch + metrics.height());
    }
    const double scale = viewport()->logicalDpiX() / static_cast<double>(REPORT_UNITS_PER_INCH);
    return QSize(static_cast<int>(std::ceil((width + 2 * VIEW_MARGIN) * scale)),
                 static_cast<int>(std::ceil((height + 2 * VIEW_MARGIN) * scale)));
}

QSize CTethraView::sizeHint() const {
    // Before the first drawing, the report that it will draw.
    return m_reportSize.isEmpty() ? ReportSize(m_document.Report()) : m_reportSize;
}

void CTethraView::paintEvent(QPaintEvent*) {
    const ComposedReport report = m_document.Report();
    const QSize size = ReportSize(report);
    if (size != m_reportSize) {
        m_reportSize = size;
        UpdateScrollBars();
    }
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF origin(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const double scale = viewport()->logicalDpiX() / static_cast<double>(REPORT_UNITS_PER_INCH);
    MapReportUnits(painter, origin + QPointF(VIEW_MARGIN, VIEW_MARGIN) * scale, ReportPageFont());
    DrawReport(report, painter);
    painter.end();
    emit painted();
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
