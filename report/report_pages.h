// The report as one exported page: PDF, PNG or SVG, laid out in the device units of a window.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QString>

#include "report/composed_report.h"
#include "report/page_format.h"

class QPagedPaintDevice;

// The paper in portrait with the pages' margins.
QPageLayout ReportPageLayout(PaperSize paper);

// The font the pages draw in: an installed sans serif at the size of a desktop's window text.
QFont ReportPageFont();

// The file's bytes: the page of the given paper with a margin, at 96 dots per inch, so that a
// device unit is a window's pixel; a PDF has further pages for what does not fit on the
// first, a picture (PNG, SVG) is the first page alone. The title (the case name) is cut and
// disarmed as ShownText does. Empty when the page could not be made. Needs a QGuiApplication for
// the fonts.
QByteArray RenderReportPage(const ComposedReport& report, PageFormat format, PaperSize paper,
                            const QString& title);

// The same on the paper and margins of `layout` (a printer's page setup, say).
QByteArray RenderReportPage(const ComposedReport& report, PageFormat format,
                            const QPageLayout& layout, const QString& title);

// Draws the report on a device of pages whose painter starts inside the margins (a printer, a
// print preview, a PDF writer), on its page layout: what does not fit on the first page (the
// notes, on paper in landscape) goes on to further pages. The number of pages drawn, or 0 when
// the device cannot be painted on.
int DrawReportPages(QPagedPaintDevice& device, const ComposedReport& report);
