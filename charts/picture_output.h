// A picture painted by a function, as the bytes of a PNG or an SVG file, offscreen, on white
// in the pictures' font (PictureFont).
#pragma once

#include <QByteArray>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

#include "charts/picture_format.h"
#include "report/picture_files.h"

class QPainter;

// Paints into the rectangle it is given, in the painter's logical units.
using PaintFunction = std::function<void(QPainter&, const QRectF&)>;

// The file's bytes: a white picture of `size` pixels at 96 dots per inch, so that a point is
// the size it is in a window; empty when it could not be made. Needs a QGuiApplication (a
// QApplication for Qt Charts).
QByteArray RenderPicture(QSize size, PictureFormat format, const QString& title,
                         const PaintFunction& paint);
