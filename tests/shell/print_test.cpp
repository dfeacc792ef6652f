// Printing, print preview and the export to PDF: drawn through the one page mapping, so that
// the words stand where the exported page has them whatever the printer's resolution, and cut
// into pages alike where the notes do not fit on the first.
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "report/report_pages.h"
#include "shell/case_document.h"
#include "shell/print_support.h"
#include "tests/shell/modal.h"

namespace {

struct Word {
    QString text;
    QRectF box;  // in points
};

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of a PDF's page with their boxes, as a reader of the file finds them.
QList<Word> WordsOf(const QString& pdf) {
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)"
        "</word>"));
    QList<Word> words;
    const QString html =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append(
            {m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

int PagesOf(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+([0-9]+)"));
    return pages.match(Run(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// Every word in the same place and of the same size, to within a point.
void ExpectSamePlaces(const QList<Word>& words, const QList<Word>& expected) {
    QCOMPARE(words.size(), expected.size());
    QVERIFY(expected.size() > 100);
    for (qsizetype i = 0; i < words.size(); ++i) {
        QCOMPARE(words[i].text, expected[i].text);
        const QRectF& a = words[i].box;
        const QRectF& b = expected[i].box;
        QVERIFY2(std::abs(a.left() - b.left()) < 1.0 && std::abs(a.top() - b.top()) < 1.0 &&
                     std::abs(a.width() - b.width()) < 1.0 &&
                     std::abs(a.height() - b.height()) < 1.0,
                 qPrintable(QStringLiteral("%1 at %2,%3 instead of %4,%5")
                                .arg(words[i].text)
                                .arg(a.left())
                                .arg(a.top())
                                .arg(b.left())
                                .arg(b.top())));
    }
}

// Runs the print preview, which prints what it shows to the printer's file; the number of
// pages it showed.
int PreviewedPages(CPrintSupport& printing) {
    int pages = -1;
    WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        QVERIFY(preview != nullptr);
        pages = preview->pageCount();
        preview->print();
        dialog->reject();
    });
    printing.Preview(nullptr, QStringLiteral("Untitled"));
    return pages;
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printedPageAsExported_data();
    void printedPageAsExported();
    void previewShowsTheSamePage();
    void exportFollowsPrintSetup();
    void failedExportLeavesNoFile();
    void notesGoOnToASecondPageAlike();

private:
    QString Exported(CPrintSupport& printing, const QString& name);

    QTemporaryDir m_folder;
};

void PrintTest::initTestCase() {
    QVERIFY(m_folder.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is not installed");
    }
}

QString PrintTest::Exported(CPrintSupport& printing, const QString& name) {
    const QString path = m_folder.filePath(name);
    const QString reason = printing.ExportPdf(path, QStringLiteral("Tethra test"));
    return reason.isEmpty() ? path : QString();
}

void PrintTest::printedPageAsExported_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("us");
    QTest::newRow("600 dpi") << 600 << false;
    QTest::newRow("1200 dpi") << 1200 << false;
    QTest::newRow("300 dpi, US report") << 300 << true;
    QTest::newRow("72 dpi") << 72 << false;
}

void PrintTest::printedPageAsExported() {
    QFETCH(int, dpi);
    QFETCH(bool, us);
    CaseDocument document;
    if (us) {
        document.ConfirmUnits(UNITS_US);
    }
    const ComposedReport report = document.Report();
    CPrintSupport printing([&] { return report; });
    const QString exported = Exported(printing, QStringLiteral("exported.pdf"));
    QVERIFY(!exported.isEmpty());

    // A printer of that resolution, printing to a file that can be read back.
    QPrinter& printer = printing.Printer();
    printer.setResolution(dpi);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = m_folder.filePath(QStringLiteral("printed-%1.pdf").arg(dpi));
    printer.setOutputFileName(printed);
    QVERIFY(PrintReportPages(printer, report));
    QCOMPARE(PagesOf(printed), 1);

    ExpectSamePlaces(WordsOf(printed), WordsOf(exported));
}

void PrintTest::previewShowsTheSamePage() {
    CaseDocument document;
    CPrintSupport printing([&] { return document.Report(); });
    const QString exported = Exported(printing, QStringLiteral("exported.pdf"));
    QPrinter& printer = printing.Printer();
    QCOMPARE(printer.resolution() >= 300, true);
    // The preview prints what it shows: here, to a file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString previewed = m_folder.filePath(QStringLiteral("previewed.pdf"));
    printer.setOutputFileName(previewed);
    const int pages = PreviewedPages(printing);
    QCOMPARE(pages, 1);
    QCOMPARE(PagesOf(previewed), 1);
    ExpectSamePlaces(WordsOf(previewed), WordsOf(exported));
}

void PrintTest::exportFollowsPrintSetup() {
    CaseDocument document;
    CPrintSupport printing([&] { return document.Report(); });
    QPageLayout letter = ReportPageLayout(PaperSize::Letter);
    letter.setMargins(QMarginsF(25, 25, 25, 25));
    printing.Printer().setPageLayout(letter);
    const QString path = Exported(printing, QStringLiteral("letter.pdf"));
    QVERIFY(!path.isEmpty());
    QVERIFY(Run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("612 x 792 pts")));
    const QList<Word> words = WordsOf(path);
    QVERIFY(!words.isEmpty());
    // The case name's first word at x 10 inside a margin of 25 mm: 70.9 + 7.5 points.
    QCOMPARE(words.first().text, QStringLiteral("Baseline"));
    QVERIFY2(std::abs(words.first().box.left() - (25 / 25.4 * 72 + 7.5)) < 1.0,
             qPrintable(QString::number(words.first().box.left())));
}

void PrintTest::failedExportLeavesNoFile() {
    CaseDocument document;
    CPrintSupport printing([&] { return document.Report(); });
    const QString path = m_folder.filePath(QStringLiteral("no such folder/page.pdf"));
    QVERIFY(!printing.ExportPdf(path, QStringLiteral("t")).isEmpty());
    QVERIFY(!QFile::exists(path));
}

// In landscape, a case with many notes: the page cannot hold them all, and the rest go on to a
// second page, the same in the print, the preview and the PDF.
void PrintTest::notesGoOnToASecondPageAlike() {
    CaseDocument document;
    CaseInputs inputs = document.Inputs();
    inputs.m_dLineLength = 300;
    inputs.m_dHandleRadius = 12;
    inputs.m_dWeight = 100;
    inputs.m_dTemperature = -100;
    inputs.m_dWindspeed = 53;
    document.ConfirmInputSheet(inputs);
    const ComposedReport report = document.Report();
    QCOMPARE(report.notes.size(), std::size_t{5});
    CPrintSupport printing([&] { return report; });
    QPageLayout landscape = ReportPageLayout(PaperSize::A4);
    landscape.setOrientation(QPageLayout::Landscape);
    printing.Printer().setPageLayout(landscape);

    const QString exported = Exported(printing, QStringLiteral("landscape.pdf"));
    QVERIFY(!exported.isEmpty());
    QCOMPARE(PagesOf(exported), 2);
    // The last note is on the second page, at its top; the first page ends inside the page.
    const QString second = Run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                QStringLiteral("2"), exported, QStringLiteral("-")});
    QVERIFY2(second.simplified().contains(QStringLiteral("the computed data mean nothing.")),
             qPrintable(second));
    QVERIFY(!second.contains(QStringLiteral("COMPUTED DATA")));
    const QList<Word> words = WordsOf(exported);
    for (const Word& word : words) {
        // Inside the margins of 15 mm on a page of 595 points.
        QVERIFY2(word.box.bottom() < 595 - 15 / 25.4 * 72, qPrintable(word.text));
    }

    QPrinter& printer = printing.Printer();
    printer.setResolution(600);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = m_folder.filePath(QStringLiteral("landscape-printed.pdf"));
    printer.setOutputFileName(printed);
    QVERIFY(PrintReportPages(printer, report));
    QCOMPARE(PagesOf(printed), 2);
    ExpectSamePlaces(WordsOf(printed), words);

    const QString previewed = m_folder.filePath(QStringLiteral("landscape-previewed.pdf"));
    printer.setOutputFileName(previewed);
    const int pages = PreviewedPages(printing);
    QCOMPARE(pages, 2);
    ExpectSamePlaces(WordsOf(previewed), words);
}

QTEST_MAIN(PrintTest)
#include "print_test.moc"
