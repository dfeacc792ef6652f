/*
 * Moves and scales a painter to report units and divides the font's size by the same scale, so
 * text and places keep their proportion. MapReportPage finds the origin and leaves the rest to
 * MapReportUnits.
 */
#include "report/page_mapping.h"

#include <QPaintDevice>
#include <QPainter>

#include "report/report_pages.h"

// The horizontal resolution serves both axes: 600 dpi gives 6.25.
double ReportUnitsScale(const QPaintDevice& device) {
    const int dpi = device.logicalDpiX();
    return dpi > 0 ? static_cast<double>(dpi) / REPORT_UNITS_PER_INCH : 1.0;
}

QFont ReportFontFor(const QFont& font, const QPaintDevice& device) {
    const double scale = ReportUnitsScale(device);
    // A font sized in pixels reports -1 points and is returned as it is.
    if (scale == 1.0 || font.pointSizeF() <= 0) {
        return font;
    }
    // The painter's scale enlarges the text too: a font sized for the device would come out
    // `scale` times too large, and its metrics (the row pitch) with it.
    QFont fitted(font);
    fitted.setPointSizeF(font.pointSizeF() / scale);
    return fitted;
}

void MapReportUnits(QPainter& painter, QPointF origin, const QFont& font) {
    const QPaintDevice* device = painter.device();
    if (device == nullptr) {
        return;
    }
    // Must come before the scale: afterwards an origin of 100 dots would move 625 at scale 6.25.
    if (!origin.isNull()) {
        painter.translate(origin);
    }
    if (const double scale = ReportUnitsScale(*device); scale != 1.0) {
        painter.scale(scale, scale);
    }
    painter.setFont(ReportFontFor(font, *device));
}

QSizeF ReportPageRoom(const QPageLayout& layout) {
    return layout.paintRect(QPageLayout::Inch).size() * REPORT_UNITS_PER_INCH;
}

void MapReportPage(QPainter& painter, const QPageLayout& layout, PageOrigin origin) {
    QPointF corner;
    // Otherwise the corner stays null and nothing is moved.
    if (origin == PageOrigin::PaperCorner && painter.device() != nullptr) {
        corner = layout.paintRectPixels(painter.device()->logicalDpiX()).topLeft();
    }
    MapReportUnits(painter, corner, ReportPageFont());
}
