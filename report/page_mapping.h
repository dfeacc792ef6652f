// The one mapping from a device to the report's units: a ninety-sixth of an inch, the pixel of
// a desktop window, with the origin at the top-left corner inside the page's margins. The
// window, the printer, the preview and the exported pages all draw the report through it, so
// that the x places and the rows keep their proportions to the text on any resolution.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPointF>
#include <QSizeF>

class QPainter;
class QPaintDevice;

// Report units per inch.
constexpr int REPORT_UNITS_PER_INCH = 96;

// Where a device puts its origin: at the paper's corner (an image, an SVG) or already at the
// corner inside the margins (a printer, a PDF writer, a print preview).
enum class PageOrigin { PaperCorner, InsideMargins };

// Device units per report unit on `device`: its dots per inch over 96 (1 where it has none).
double ReportUnitsScale(const QPaintDevice& device);

// The report's font as it must be set on `device` to have the size it has on a 96-dpi page,
// once the painter is scaled to report units. On a 96-dpi device it is the font itself.
QFont ReportFontFor(const QFont& font, const QPaintDevice& device);

// Maps `painter` (active on its device) so that one logical unit is one report unit with the
// origin at `origin`, given in the device's own units, and sets `font` at its report size.
void MapReportUnits(QPainter& painter, QPointF origin, const QFont& font);

// The room inside the margins of `layout`, in report units.
QSizeF ReportPageRoom(const QPageLayout& layout);

// Maps `painter`, active on one page of `layout`, to report units inside the margins, in the
// font of the exported pages (ReportPageFont).
void MapReportPage(QPainter& painter, const QPageLayout& layout, PageOrigin origin);
