// The picture of the flight circle seen from above, painted on any QPainter, and exported as
// PNG or SVG. Needs a QGuiApplication for the fonts.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSize>

#include "charts/flight_circle.h"
#include "charts/picture_output.h"

class QPainter;

// The size the picture is laid out for; it keeps its proportions in any other.
QSize FlightCirclePictureSize();

// Paints the picture, scaled to fit `area` and centred in it: the title, the flight circle with
// the handle, the line, the aircraft, the angles and the offsets marked by symbols, and a key
// with every value in the case's display units. Leaves the painter as it was.
void DrawFlightCircle(const FlightCircleGeometry& geometry, QPainter& painter, const QRectF& area);

// The picture as the bytes of a PNG or SVG file, at its own size when `size` is empty.
QByteArray RenderFlightCircle(const FlightCircleGeometry& geometry, PictureFormat format,
                              QSize size = {});
