// Picture files made offscreen: the bytes of a PNG or an SVG painted by a function, at a
// resolution that sets the size of a point, and the font that the pages and pictures draw
// their texts in. The exported report pages, the charts and the flight circle are all written
// through these.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QSize>
#include <QString>
#include <functional>

class QPaintDevice;

// Paints the whole picture on `device`, whose origin is the picture's corner; false when it
// could not.
using DevicePainting = std::function<bool(QPaintDevice& device)>;

// A PNG of `size` pixels, `dotsPerInch` in its header; empty when it could not be made.
QByteArray PngFile(QSize size, int dotsPerInch, const DevicePainting& paint);

// An SVG of `size` units at `dotsPerInch`, with `title` (plain text, escaped here) as its
// title; empty when it could not be made.
QByteArray SvgFile(QSize size, int dotsPerInch, const QString& title, const DevicePainting& paint);

// An installed sans serif at a size in points, without ligatures, so that every word stays
// searchable and copyable in an SVG or a PDF.
QFont PictureFont(qreal points, bool bold = false);
