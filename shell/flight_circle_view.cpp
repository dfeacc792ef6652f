#include "shell/flight_circle_view.h"

#include <QPainter>

#include "charts/flight_circle_drawing.h"
#include "shell/case_document.h"

namespace {

// The picture is laid out for 1000 by 660. Where its key would be too small to read, the key
// goes beside or below the circle at a size that reads (DrawFlightCircle), which a pane of
// about a third of that size still holds.
constexpr double HINT_SCALE = 0.7;
constexpr double SMALLEST_SCALE = 0.3;

QSize Scaled(double scale) {
    const QSize full = FlightCirclePictureSize();
    return {qRound(full.width() * scale), qRound(full.height() * scale)};
}

}  // namespace

CFlightCircleView::CFlightCircleView(CaseDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    // A picture of paper: white in any theme, as the report is.
    QPalette page = palette();
    page.setColor(QPalette::Window, Qt::white);
    setPalette(page);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_document, &CaseDocument::changed, this, [this] {
        m_stale = true;
        update();
    });
}

QSize CFlightCircleView::sizeHint() const {
    return Scaled(HINT_SCALE);
}

QSize CFlightCircleView::minimumSizeHint() const {
    return Scaled(SMALLEST_SCALE);
}

int CFlightCircleView::heightForWidth(int width) const {
    const QSize full = FlightCirclePictureSize();
    return width * full.height() / full.width();
}

const FlightCircleGeometry& CFlightCircleView::Geometry() {
    if (m_stale) {
        m_geometry = FlightCircleGeometryOf(m_document.Computed());
        m_stale = false;
    }
    return m_geometry;
}

void CFlightCircleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawFlightCircle(Geometry(), painter, QRectF(rect()));
    painter.end();
    emit painted();
}
