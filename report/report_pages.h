// The report as one exported page: PDF, PNG or SVG, laid out in the device units of a window.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QString>

#include "report/composed_report.h"
#include "report/page_format.h"

// The paper in portrait with the pages' margins.
QPageLayout ReportPageLayout(PaperSize paper);

// The font the pages draw in: an installed sans serif at the size of a desktop's window text.
QFont ReportPageFont();

// The file's bytes: one page of the given paper with a margin, at 96 dots per inch, so that a
// device unit is a window's pixel. The title (the case name) is cut and disarmed as ShownText
// does. Empty when the page could not be made. Needs a QGuiApplication for the fonts.
QByteArray RenderReportPage(const ComposedReport& report, PageFormat format, PaperSize paper,
                            const QString& title);

// The same on the paper and margins of `layout` (a printer's page setup, say).
QByteArray RenderReportPage(const ComposedReport& report, PageFormat format,
                            const QPageLayout& layout, const QString& title);
