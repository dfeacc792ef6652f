// The picture of the flight circle seen from above, painted on any QPainter, and exported as
// PNG or SVG. Needs a QGuiApplication for the fonts.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include "charts/flight_circle.h"
#include "charts/picture_output.h"

class QPainter;

// The size the picture is laid out for; it keeps its proportions in any other.
QSize FlightCirclePictureSize();

// Where the picture goes in an area of `size`: the whole canvas at one scale (the circle's
// rectangle) where its key still reads at that scale; else the key apart, beside or below
// the circle, at the smallest scale at which it reads, and the circle's part of the canvas
// as large as the rest allows. Rectangles from the area's corner.
struct FlightCirclePlaces {
    double circleScale;
    double keyScale;
    bool keyApart;
    QRectF circle;
    QRectF key;  // empty unless apart
};
FlightCirclePlaces PlaceFlightCircle(QSizeF size);

// Paints the picture within `area`, as PlaceFlightCircle places it: the title, the flight
// circle with the handle, the line, the aircraft, the angles and the offsets marked by
// symbols, and a key with every value in the case's display units. Leaves the painter as it
// was.
void DrawFlightCircle(const FlightCircleGeometry& geometry, QPainter& painter, const QRectF& area);

// The picture as the bytes of a PNG or SVG file, at its own size when `size` is empty.
QByteArray RenderFlightCircle(const FlightCircleGeometry& geometry, PictureFormat format,
                              QSize size = {});
