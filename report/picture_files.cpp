#include "report/picture_files.h"

#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>

namespace {

constexpr double INCHES_PER_METRE = 1.0 / 0.0254;
constexpr const char* FONT_FAMILY = "DejaVu Sans";

}  // namespace

QByteArray PngFile(QSize size, int dotsPerInch, const DevicePainting& paint) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    // The image's resolution sets the size of a point, as a page's does.
    const int dotsPerMetre = qRound(dotsPerInch * INCHES_PER_METRE);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    if (!paint(image)) {
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

QByteArray SvgFile(QSize size, int dotsPerInch, const QString& title, const DevicePainting& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(dotsPerInch);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        // The generator writes the title as it stands, so it must be XML already.
        generator.setTitle(title.toHtmlEscaped());
        if (!paint(generator)) {
            return {};
        }
    }
    return bytes;
}

QFont PictureFont(qreal points, bool bold) {
    QFont font(QString::fromLatin1(FONT_FAMILY));
    font.setPointSizeF(points);
    font.setBold(bold);
    // No ligatures: "Offset" must stay six letters for whoever searches or copies the text.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    return font;
}
