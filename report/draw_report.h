// The report drawn on any Qt paint device: a window, a printer, a PDF, an image or an SVG.
#pragma once

#include "report/composed_report.h"

class QPainter;

// Rows apart, in device units: the height of the painter's font on its device plus 5, or 25
// when the painter has no device to measure the font on.
int ReportLinePitch(const QPainter& painter);

// Draws every line in its colour with the painter's font, the top of the text at row times
// the pitch, then the rule; each text as ShownText makes it. Leaves the painter's pen and font
// as they were.
void DrawReport(const ComposedReport& report, QPainter& painter);
