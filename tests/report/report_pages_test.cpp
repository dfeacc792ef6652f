#include "report/report_pages.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>
#include <string>
#include <vector>

#include "report/compose_report.h"
#include "report/composed_report.h"
#include "report/printable_text.h"
#include "report/shown_text.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/svg_texts.h"

namespace {

// Blanks collapsed: tools that read text back out of a page do not keep runs of blanks.
QString Words(const QString& text) {
    return text.simplified();
}

class ReportPages : public NewDocument {
protected:
    // Writes the page to a file and returns what a program says about it.
    std::string RunOnPage(const QByteArray& bytes, const char* name,
                          std::vector<std::string> args) {
        const std::string path = folder.At(name);
        WriteBytes(path, {bytes.begin(), bytes.end()});
        args.push_back(path);
        if (args.front() == "/usr/bin/pdftotext") {
            args.push_back("-");
        }
        const ProcessResult r = RunProcess(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    // Every text of the report is real text on the page, in the order of the rows.
    void ExpectAllTexts(const ComposedReport& report, const QString& pageText) {
        const QString words = Words(pageText);
        qsizetype from = 0;
        for (const ReportLine& line : report.lines) {
            const QString text = Words(QString::fromStdString(PrintableText(line.text)));
            if (text.isEmpty()) {
                continue;
            }
            const qsizetype at = words.indexOf(text, from);
            EXPECT_NE(at, -1) << line.text;
            from = at < 0 ? from : at + text.size();
        }
    }

    const CTempFolder folder;
};

}  // namespace

TEST_F(ReportPages, PdfIsOnePageOfRealText) {
    struct Case {
        bool si;
        PaperSize paper;
        const char* pageSize;
    };
    const Case cases[] = {
        {true, PaperSize::A4, "(A4)"},
        {false, PaperSize::Letter, "612 x 792 pts (letter)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageSize);
        ASSERT_TRUE(doc->OnNewDocument());
        if (!c.si) {
            SwitchUnits(false);
        }
        const ComposedReport report = ComposeReport(*doc);
        const QByteArray pdf = RenderReportPage(report, PageFormat::Pdf, c.paper, "Case title");
        ASSERT_TRUE(pdf.startsWith("%PDF-"));
        const std::string info = RunOnPage(pdf, "case.pdf", {"/usr/bin/pdfinfo"});
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find(c.pageSize), std::string::npos) << info;
        EXPECT_NE(info.find("Title:           Case title\n"), std::string::npos) << info;
        const QString text = QString::fromStdString(
            RunOnPage(pdf, "case.pdf", {"/usr/bin/pdftotext", "-layout", "-enc", "UTF-8"}));
        EXPECT_TRUE(text.contains("INPUT DATA"));
        EXPECT_TRUE(text.contains("COMPUTED DATA"));
        // No ligature hides a word from a search.
        EXPECT_TRUE(text.contains("Leadout Offset")) << text.toStdString();
        ExpectAllTexts(report, text);
    }
}

TEST_F(ReportPages, PngIsThePageAsTheWindowShowsIt) {
    const ComposedReport report = ComposeReport(*doc);
    const QImage image = QImage::fromData(
        RenderReportPage(report, PageFormat::Png, PaperSize::A4, "Case title"), "PNG");
    ASSERT_FALSE(image.isNull());
    // A4 at 96 dots per inch, 15 mm of margin.
    EXPECT_NEAR(image.width(), 794, 1);
    EXPECT_NEAR(image.height(), 1123, 1);
    EXPECT_NEAR(image.dotsPerMeterX(), 3780, 1);
    const int margin = 57;
    const int pitch = QFontMetrics(ReportPageFont(), &image).height() + 5;

    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    const int ruleY = margin + report.ruleRow * pitch;
    EXPECT_EQ(image.pixelColor(margin + 275, ruleY), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(margin + 275, ruleY - 4), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(margin + 45, ruleY), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(margin + 505, ruleY), QColor(Qt::white));

    // The band of a row holds pixels of its colour, smoothed edges aside: "SI Units Used" in
    // red, "INPUT DATA" in blue, "COMPUTED DATA" in black; the row between them is empty.
    const auto countInBand = [&](int row, auto isColour) {
        int count = 0;
        for (int y = margin + row * pitch; y < margin + (row + 1) * pitch; ++y) {
            for (int x = margin + 190; x < margin + 400; ++x) {
                count += isColour(image.pixelColor(x, y)) ? 1 : 0;
            }
        }
        return count;
    };
    const auto red = [](const QColor& c) {
        return c.red() > 200 && c.green() < 120 && c.blue() < 120;
    };
    const auto blue = [](const QColor& c) {
        return c.blue() > 200 && c.red() < 120 && c.green() < 120;
    };
    const auto black = [](const QColor& c) { return c.value() < 80; };
    const auto white = [](const QColor& c) { return c == QColor(Qt::white); };
    EXPECT_GT(countInBand(3, red), 40);
    EXPECT_EQ(countInBand(3, blue), 0);
    EXPECT_GT(countInBand(7, blue), 40);
    EXPECT_EQ(countInBand(7, red), 0);
    EXPECT_GT(countInBand(16, black), 40);
    EXPECT_EQ(countInBand(15, white), pitch * 210);
}

TEST_F(ReportPages, SvgHoldsTheTextsAsTextNodes) {
    doc->ConfirmCaseName("Tom & Jerry's <F2C> \x1b[1m");
    const ComposedReport report = ComposeReport(*doc);
    const SvgTexts svg =
        ReadSvgTexts(RenderReportPage(report, PageFormat::Svg, PaperSize::A4, "Title & co"));
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_EQ(svg.title, "Title & co");
    EXPECT_EQ(svg.texts.value(0), "Tom & Jerry's <F2C> ?[1m");
    EXPECT_TRUE(svg.texts.contains("INPUT DATA"));
    EXPECT_TRUE(svg.texts.contains("COMPUTED DATA"));
    ExpectAllTexts(report, svg.texts.join(' '));
}

// A name as the SVG and the PDF's title hold it: no control character, nothing that XML
// forbids, and no more of a long name than a page can show.
TEST_F(ReportPages, NamesAreShownSafelyInTitlesAndText) {
    std::string longName;
    std::string longShown;
    for (std::size_t i = 0; i < SHOWN_NAME_MAX_CHARS + 1000; ++i) {
        longName += "é";
        longShown += i < SHOWN_NAME_MAX_CHARS - 1 ? "é" : "";
    }
    longShown += "…";
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"controls", "Club \x1b]0;x\a case", "Club ?]0;x? case"},
        {"noncharacters", "UTF-16 \uFFFE\uFFFF case", "UTF-16 \uFFFD\uFFFD case"},
        {"long", longName, longShown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->ConfirmCaseName(c.name);
        const ComposedReport report = ComposeReport(*doc);
        const QString title = QString::fromStdString(c.name);

        const SvgTexts svg =
            ReadSvgTexts(RenderReportPage(report, PageFormat::Svg, PaperSize::A4, title));
        ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
        EXPECT_EQ(svg.title.toStdString(), c.shown);
        // On the page a name that its row cannot hold goes on to the next, and ends there.
        const std::string first = svg.texts.value(0).toStdString();
        if (c.name != longName) {
            EXPECT_EQ(first, c.shown);
        } else {
            const std::string second = svg.texts.value(1).toStdString();
            EXPECT_EQ(c.shown.rfind(first, 0), 0u);
            ASSERT_GT(second.size(), std::string("…").size());
            EXPECT_EQ(second.substr(second.size() - 3), "…");
            EXPECT_EQ(c.shown.find(second.substr(0, second.size() - 3), first.size()),
                      first.size());
        }

        const QByteArray pdf = RenderReportPage(report, PageFormat::Pdf, PaperSize::A4, title);
        const std::string info = RunOnPage(pdf, "case.pdf", {"/usr/bin/pdfinfo", "-enc", "UTF-8"});
        EXPECT_NE(info.find("Title:           " + c.shown + "\n"), std::string::npos) << info;
    }
}
