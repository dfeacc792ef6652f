// Charts drawn with Qt Charts from chart data, on any painter, and exported as PNG or SVG.
// Qt Charts' items are widgets of a graphics scene, so all of this needs a QApplication.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSize>

#include "charts/chart_data.h"
#include "charts/picture_output.h"

class QPainter;

// Draws the chart into `area`: the title and subtitle, then each plot below the one before,
// all over the same x range.
void DrawChart(const ChartData& chart, QPainter& painter, const QRectF& area);

// A size at which the chart's texts and lines read well: wider than high, taller for each
// further plot.
QSize DefaultChartSize(const ChartData& chart);

// The chart as the bytes of a PNG or SVG file, at its default size when `size` is empty.
QByteArray RenderChart(const ChartData& chart, PictureFormat format, QSize size = {});
