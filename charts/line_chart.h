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
// all over the same x range, with its legend beside or below it. Each line is thinned to the
// pixels of the painter's device across the plot, and broken where a point has no value.
void DrawChart(const ChartData& chart, QPainter& painter, const QRectF& area);

// A size at which the chart's texts and lines read well: wider than high, taller for each
// further plot, and tall enough for each legend to stand beside its plot in one column.
QSize DefaultChartSize(const ChartData& chart);

// The chart's height with every plot at least `plotHeight` high, or as high as its legend
// needs to stand beside it in one column: the least height at which a window shows it whole.
int ChartHeight(const ChartData& chart, int plotHeight);

// The chart as the bytes of a PNG or SVG file, at its default size when `size` is empty.
QByteArray RenderChart(const ChartData& chart, PictureFormat format, QSize size = {});
