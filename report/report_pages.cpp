#include "report/report_pages.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "report/draw_report.h"
#include "report/page_mapping.h"
#include "report/picture_files.h"
#include "report/shown_text.h"

namespace {

// The pages' own resolution is the report's unit, so that they need no scaling.
constexpr int PAGE_DPI = REPORT_UNITS_PER_INCH;
constexpr qreal MARGIN_MM = 15.0;
constexpr int FONT_POINTS = 10;

// Viewers show a PDF's title in their window's title; an SVG's is XML.
QString ShownTitle(const QString& title) {
    return QString::fromStdString(ShownText(title.toStdString()));
}

// Draws on a device whose origin is the page's corner.
bool DrawOnPage(QPaintDevice& device, const ComposedReport& report, const QPageLayout& layout) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.fillRect(layout.fullRectPixels(PAGE_DPI), Qt::white);
    MapReportPage(painter, layout, PageOrigin::PaperCorner);
    DrawReport(report, painter, ReportPageRoom(layout).width());
    return painter.end();
}

QByteArray Pdf(const ComposedReport& report, const QPageLayout& layout, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PAGE_DPI);
        writer.setPageLayout(layout);
        writer.setTitle(ShownTitle(title));
        writer.setCreator(QStringLiteral("Tethra"));
        if (DrawReportPages(writer, report) == 0) {
            return {};
        }
    }
    return bytes;
}

// Its corner is the image's and the SVG's origin.
QSize PageSize(const QPageLayout& layout) {
    return layout.fullRectPixels(PAGE_DPI).size();
}

}  // namespace

int DrawReportPages(QPagedPaintDevice& device, const ComposedReport& report) {
    const QPageLayout layout = device.pageLayout();
    const QSizeF room = ReportPageRoom(layout);
    QPainter painter;
    if (!painter.begin(&device)) {
        return 0;
    }
    std::vector<ComposedReport> pages;
    for (std::size_t page = 0; page == 0 || page < pages.size(); ++page) {
        if (page > 0 && !device.newPage()) {
            return 0;
        }
        painter.save();
        MapReportPage(painter, layout, PageOrigin::InsideMargins);
        if (page == 0) {
            // As many rows as the page holds with the text of the last one inside it; the
            // pitch is the font's on this device, as DrawReport measures it.
            const int pitch = ReportLinePitch(painter);
            const qreal textHeight = painter.fontMetrics().height();
            pages = PaginateReport(report, static_cast<int>((room.height() - textHeight) / pitch));
        }
        DrawReport(pages[page], painter, room.width());
        painter.restore();
    }
    return painter.end() ? static_cast<int>(pages.size()) : 0;
}

QPageLayout ReportPageLayout(PaperSize paper) {
    const QPageSize size(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
    return QPageLayout(size, QPageLayout::Portrait,
                       QMarginsF(MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM),
                       QPageLayout::Millimeter);
}

QFont ReportPageFont() {
    return PictureFont(FONT_POINTS);
}

QByteArray RenderReportPage(const ComposedReport& report, PageFormat format, PaperSize paper,
                            const QString& title) {
    return RenderReportPage(report, format, ReportPageLayout(paper), title);
}

QByteArray RenderReportPage(const ComposedReport& report, PageFormat format,
                            const QPageLayout& layout, const QString& title) {
    const DevicePainting paint = [&](QPaintDevice& device) {
        return DrawOnPage(device, report, layout);
    };
    switch (format) {
        case PageFormat::Pdf:
            return Pdf(report, layout, title);
        case PageFormat::Png:
            return PngFile(PageSize(layout), PAGE_DPI, paint);
        case PageFormat::Svg:
            return SvgFile(PageSize(layout), PAGE_DPI, ShownTitle(title), paint);
    }
    return {};
}
