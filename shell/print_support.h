// Printing, print preview, print setup and the export to PDF, all drawn through the one page
// mapping (report/page_mapping.h): a ninety-sixth of an inch per report unit inside the
// margins, so that paper, preview, PDF and window look alike on any printer, and cut into
// pages alike where the report is longer than the paper.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

#include "report/composed_report.h"

class QPrinter;
class QWidget;

// Draws the report on the pages of `printer`: the print job, the preview's pages and a PDF
// printer alike. False when the printer cannot be painted on.
bool PrintReportPages(QPrinter& printer, const ComposedReport& report);

class CPrintSupport {
public:
    // The report to print, composed when it is needed.
    using ReportSource = std::function<ComposedReport()>;

    explicit CPrintSupport(ReportSource report);
    ~CPrintSupport();
    CPrintSupport(const CPrintSupport&) = delete;
    CPrintSupport& operator=(const CPrintSupport&) = delete;

    // File Print: the print dialog, then the job. What went wrong, or an empty text when the
    // page was printed or the dialog cancelled.
    QString Print(QWidget* parent, const QString& title);
    // File Print Preview.
    void Preview(QWidget* parent, const QString& title);
    // File Print Setup: paper, orientation and margins, kept in the settings.
    void PageSetup(QWidget* parent);
    // File Export to PDF: the printed pages as a PDF file at `path`, replaced only once the new
    // one is complete. The reason of a failure, or an empty text.
    QString ExportPdf(const QString& path, const QString& title);

    // The paper and margins of print setup, as the PDF export uses them too.
    QPageLayout PageLayout() const;
    // The printer, made at its first use (finding the printers takes a while).
    QPrinter& Printer();

private:
    ReportSource m_report;
    std::unique_ptr<QPrinter> m_printer;
};
