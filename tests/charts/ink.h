// Where a drawing left ink on a white image.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

// The pixels that are not white outside `inside` (all of them for an empty rectangle).
inline int InkOutside(const QImage& image, const QRectF& inside) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += !inside.contains(x, y) && image.pixelColor(x, y) != QColor(Qt::white);
        }
    }
    return count;
}
