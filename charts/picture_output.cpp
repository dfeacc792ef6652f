/*
 * Turns a paint function into the bytes of a picture file: RenderPicture wraps it with the size in
 * a callback that takes only a device, and the writer of the chosen format gets that callback.
 */
#include "charts/picture_output.h"

#include <QPainter>

namespace {

constexpr int PICTURE_DPI = 96;

bool Paint(QPaintDevice& device, QSize size, const PaintFunction& paint) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    painter.fillRect(area, Qt::white);
    // Set before the paint function runs, so one that chooses no font still draws in the pictures'
    // font.
    painter.setFont(PictureFont(9));
    paint(painter, area);
    return painter.end();
}

}  // namespace

QByteArray RenderPicture(QSize size, PictureFormat format, const QString& title,
                         const PaintFunction& paint) {
    if (size.isEmpty()) {
        return {};
    }
    const DevicePainting painting = [&](QPaintDevice& device) {
        return Paint(device, size, paint);
    };
    switch (format) {
        case PictureFormat::Png:
            return PngFile(size, PICTURE_DPI, painting);
        case PictureFormat::Svg:
            return SvgFile(size, PICTURE_DPI, title, painting);
    }
    return {};
}
