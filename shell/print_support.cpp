/*
 * Takes the report through print, preview, page setup and PDF export. Print, Preview and PageSetup
 * share one QPrinter, made at the first of them with its page layout drawn from the settings; the
 * export uses the same layout but makes no printer. Each drawing asks m_report for the report
 * again. Preview and PageSetup write the layout back to the settings, Print does not.
 */
#include "shell/print_support.h"

#include <QLocale>
#include <QMarginsF>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "report/report_pages.h"
#include "shell/file_places.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"

namespace {

// The page of the settings, else A4 (Letter where the locale measures in US units) with the
// exported pages' margins.
QPageLayout StoredPageLayout() {
    // Only US measures pick Letter: a locale on the UK's imperial system gets A4.
    const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    QPageLayout layout = ReportPageLayout(us ? PaperSize::Letter : PaperSize::A4);
    const CSettings settings;
    if (settings.Has(settings::PAGE_SIZE)) {
        const auto id = static_cast<QPageSize::PageSizeId>(settings.Number(settings::PAGE_SIZE));
        if (id >= QPageSize::A4 && id <= QPageSize::LastPageSize && id != QPageSize::Custom) {
            layout.setPageSize(QPageSize(id));
        }
    }
    if (settings.Has(settings::PAGE_ORIENTATION)) {
        layout.setOrientation(settings.Number(settings::PAGE_ORIENTATION) == QPageLayout::Landscape
                                  ? QPageLayout::Landscape
                                  : QPageLayout::Portrait);
    }
    // Margins come last because QPageLayout checks them against the page size and orientation it
    // has at that moment. setMargins reads them in the layout's own unit, which has to be
    // millimetres to match StorePageLayout. A setting never written gives an empty list, and the
    // default margins stay.
    const QVariantList margins = settings.List(settings::PAGE_MARGINS);
    if (margins.size() == 4) {
        layout.setMargins(QMarginsF(margins[0].toDouble(), margins[1].toDouble(),
                                    margins[2].toDouble(), margins[3].toDouble()));
    }
    return layout;
}

void StorePageLayout(const QPageLayout& layout) {
    CSettings settings;
    settings.Set(settings::PAGE_SIZE, static_cast<int>(layout.pageSize().id()));
    settings.Set(settings::PAGE_ORIENTATION, static_cast<int>(layout.orientation()));
    // In millimetres whatever unit a dialog left in the layout, and stored in the order left, top,
    // right, bottom that StoredPageLayout reads.
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    settings.Set(settings::PAGE_MARGINS, QVariantList{m.left(), m.top(), m.right(), m.bottom()});
}

}  // namespace

bool PrintReportPages(QPrinter& printer, const ComposedReport& report) {
    // A printer's origin is the corner inside its margins already, as a PDF writer's is.
    return DrawReportPages(printer, report) > 0;
}

CPrintSupport::CPrintSupport(ReportSource report) : m_report(std::move(report)) {}

// Defaulted here, where QPrinter is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
CPrintSupport::~CPrintSupport() = default;

QPrinter& CPrintSupport::Printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageLayout(StoredPageLayout());
    }
    return *m_printer;
}

// Without a printer this reads the settings, so an export need not wait for printers to be found;
// once there is one, its layout counts.
QPageLayout CPrintSupport::PageLayout() const {
    return m_printer ? m_printer->pageLayout() : StoredPageLayout();
}

QString CPrintSupport::Print(QWidget* parent, const QString& title) {
    QPrinter& printer = Printer();
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QObject::tr("Print"));
    // Every page of the report: the notes that go on to a second page belong to the first.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    printer.setDocName(title);
    if (!PrintReportPages(printer, m_report())) {
        return QObject::tr("The report could not be printed on %1: the printer cannot be opened.")
            .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                 : printer.printerName());
    }
    return {};
}

void CPrintSupport::Preview(QWidget* parent, const QString& title) {
    QPrinter& printer = Printer();
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QObject::tr("Print Preview - %1").arg(title));
    // Runs whenever the dialog needs its pages again, such as after a change of orientation.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* previewed) { PrintReportPages(*previewed, m_report()); });
    // The larger of each dimension is taken: a parent of 1200 by 700 gives a preview of 1200 by
    // 800.
    const QSize screen = parent != nullptr ? parent->size() : QSize(900, 800);
    dialog.resize(screen.expandedTo(QSize(900, 800)));
    dialog.exec();
    // The preview's own page setup (its orientation buttons) holds for the next print too.
    StorePageLayout(printer.pageLayout());
}

void CPrintSupport::PageSetup(QWidget* parent) {
    QPageSetupDialog dialog(&Printer(), parent);
    dialog.setWindowTitle(QObject::tr("Print Setup"));
    if (dialog.exec() == QDialog::Accepted) {
        StorePageLayout(Printer().pageLayout());
    }
}

// The whole PDF is made in memory first, so a failed rendering returns before the file at the path
// is touched.
QString CPrintSupport::ExportPdf(const QString& path, const QString& title) {
    const QByteArray bytes = RenderReportPage(m_report(), PageFormat::Pdf, PageLayout(), title);
    if (bytes.isEmpty()) {
        return QObject::tr("the PDF page could not be made");
    }
    return ReplaceWholeFile(path, bytes);
}
