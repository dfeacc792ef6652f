// The report drawn on any Qt paint device: a window, a printer, a PDF, an image or an SVG.
#pragma once

#include <QSizeF>
#include <QStringList>
#include <QtGlobal>

#include "report/composed_report.h"

class QFont;
class QFontMetrics;
class QPaintDevice;
class QPainter;

// Rows apart, in device units: the height of the painter's font on its device plus 5, or 25
// when the painter has no device to measure the font on.
int ReportLinePitch(const QPainter& painter);
// The same for text of these metrics, for a front end that measures before it paints.
int ReportLinePitch(const QFontMetrics& metrics);

// What DrawReport covers of a painter in `font` on `device`, from the report's origin: as far
// right as the rule or the widest line (the case name wraps within that width, so it counts
// not), and down to the rule or the foot of the last row.
QSizeF ReportExtent(const ComposedReport& report, const QFont& font, const QPaintDevice& device);

// Draws every line in its colour with the painter's font, the top of the text at row times
// the pitch, then the rule (none for a ruleRow of 0); each text as ShownText makes it. Leaves
// the painter's pen and font as they were. With a `width` (the room from x = 0 to the right
// edge of the page or window, in the painter's units), a case name wider than its room wraps
// onto the empty row after it and ends in "…" when two rows do not hold it.
void DrawReport(const ComposedReport& report, QPainter& painter, qreal width = 0);

// The rows that DrawReport gives a case name of `room` width on the painter's device: the
// name itself when it fits, else two rows broken at a blank (anywhere in a long word), the
// second cut with "…" when the name goes on.
QStringList CaseNameRows(const QString& name, const QPainter& painter, qreal room);
