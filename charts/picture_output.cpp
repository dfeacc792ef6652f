#include "charts/picture_output.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace {

constexpr int PICTURE_DPI = 96;
constexpr double INCHES_PER_METRE = 1.0 / 0.0254;
constexpr const char* FONT_FAMILY = "DejaVu Sans";

bool Paint(QPaintDevice& device, QSize size, const PaintFunction& paint) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    painter.fillRect(area, Qt::white);
    painter.setFont(PictureFont(9));
    paint(painter, area);
    return painter.end();
}

QByteArray Png(QSize size, const PaintFunction& paint) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    const int dotsPerMetre = qRound(PICTURE_DPI * INCHES_PER_METRE);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    if (!Paint(image, size, paint)) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

QByteArray Svg(QSize size, const QString& title, const PaintFunction& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(PICTURE_DPI);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        // The generator writes the title as it stands, so it must be XML already.
        generator.setTitle(title.toHtmlEscaped());
        if (!Paint(generator, size, paint)) {
            return {};
        }
    }
    return bytes;
}

}  // namespace

QFont PictureFont(qreal points, bool bold) {
    QFont font(QString::fromLatin1(FONT_FAMILY));
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures, so that every word stays searchable in the SVG.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    return font;
}

QByteArray RenderPicture(QSize size, PictureFormat format, const QString& title,
                         const PaintFunction& paint) {
    if (size.isEmpty()) {
        return {};
    }
    switch (format) {
        case PictureFormat::Png:
            return Png(size, paint);
        case PictureFormat::Svg:
            return Svg(size, title, paint);
    }
    return {};
}
