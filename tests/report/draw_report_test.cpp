/*
 * Draws reports on a paint device that records instead of painting, then compares the recorded
 * texts, lines and pens with positions worked out from the font's metrics. CRecordingDevice hands
 * QPainter its CRecordingEngine, which turns paint calls into entries that a test reads once the
 * painter has ended. DrawAndCheck does this for one font and resolution; other tests use the
 * device directly to check exact rows and the wrapping of a case name. Metrics must come from a
 * device of the same resolution as the one drawn on, or fonts sized in points would measure
 * differently.
 */
#include "report/draw_report.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <algorithm>
#include <vector>

#include "report/compose_report.h"
#include "report/report_pages.h"
#include "tests/support/doc_fixture.h"

namespace {

// One text item as the painter passed it on. A line of the report may arrive in several items, so
// the text can be just a piece of it, and the position is on the baseline, not at the top.
struct DrawnText {
    QPointF baseline;
    QString text;
    QColor colour;
};

struct DrawnLine {
    QLineF line;
    QPen pen;
};

// A paint device that keeps what was drawn on it, in device units.
class CRecordingEngine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating what an engine lacks, which could turn a
    // text into shapes before it got here.
    CRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override {
        // QPainter reports state changes apart from the drawing calls, and the flags say which
        // parts changed. The pen is therefore remembered for the texts and lines that follow.
        if (changed.state() & QPaintEngine::DirtyPen) {
            m_pen = changed.pen();
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        texts.push_back({p, item.text(), m_pen.color()});
    }
    using QPaintEngine::drawLines;
    // One call may bring several lines. Lines in whole numbers arrive here too, as the base
    // class's QLine overload converts them and calls this one.
    void drawLines(const QLineF* drawn, int count) override {
        for (int i = 0; i < count; ++i) {
            lines.push_back({drawn[i], m_pen});
        }
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;

private:
    QPen m_pen;
};

class CRecordingDevice : public QPaintDevice {
public:
    explicit CRecordingDevice(int dpi = 96) : m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    CRecordingEngine& Engine() { return m_engine; }

protected:
    // The millimetres fit the dots at 96 dots per inch: 800 / 96 * 25.4 is about 212, and 1200
    // gives about 318.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return 800;
            case PdmHeight:
                return 1200;
            case PdmWidthMM:
                return 212;
            case PdmHeightMM:
                return 318;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return m_dpi;
            case PdmDevicePixelRatio:
                return 1;
            // Qt reads this ratio as a scaled whole number, so a ratio of 1 is the scale factor
            // itself.
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 1 << 24;
        }
        return 0;
    }

private:
    int m_dpi;
    // Mutable because paintEngine() is const but must hand out an engine that records. The device
    // owns it, so the records can be read after the painter has ended.
    mutable CRecordingEngine m_engine;
};

QColor Expected(ReportColour colour) {
    const Rgb rgb = ToRgb(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

// A size in pixels gives the same height at any resolution, unlike the size in points that some
// tests use on purpose.
QFont PixelFont(int pixels) {
    QFont font = ReportPageFont();
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

class DrawReportTest : public NewDocument {
protected:
    // Draws the report of the case in `font` and checks every text and the rule against the
    // pitch of that font on the device.
    void DrawAndCheck(const QFont& font, int dpi = 96) {
        const ComposedReport report = ComposeReport(*doc);
        CRecordingDevice device(dpi);
        QPainter painter(&device);
        painter.setFont(font);
        const QFontMetrics metrics(font, &device);
        const int pitch = metrics.height() + 5;
        EXPECT_EQ(ReportLinePitch(painter), pitch);

        // Differs from the rule's black pen of width 4 in both colour and width, so a pen that
        // DrawReport failed to put back would show.
        const QPen penBefore(Qt::green, 7);
        painter.setPen(penBefore);
        DrawReport(report, painter);
        EXPECT_EQ(painter.pen(), penBefore);
        EXPECT_EQ(painter.font(), font);
        painter.end();

        const CRecordingEngine& engine = device.Engine();
        for (const ReportLine& line : report.lines) {
            // An empty text leaves nothing on the device to look for.
            if (line.text.empty()) {
                continue;
            }
            SCOPED_TRACE(line.text);
            // The line's first piece starts at x and has its top at row times the pitch.
            const auto drawn =
                std::find_if(engine.texts.begin(), engine.texts.end(), [&](const DrawnText& t) {
                    // The recorded item may be the first piece of the line, hence startsWith.
                    // Equal texts can occur in several places, so x and the row must match too;
                    // the ascent leads from the top of the row to the baseline.
                    return QString::fromStdString(line.text).startsWith(t.text) &&
                           qFuzzyCompare(t.baseline.x(), line.x) &&
                           qFuzzyCompare(t.baseline.y(), line.row * pitch + metrics.ascent());
                });
            ASSERT_NE(drawn, engine.texts.end());
            EXPECT_EQ(drawn->colour, Expected(line.colour));
        }
        // Stops the test unless there is exactly one line, since front() needs an entry.
        ASSERT_EQ(engine.lines.size(), 1u);
        const DrawnLine& rule = engine.lines.front();
        EXPECT_EQ(rule.line, QLineF(50, report.ruleRow * pitch, 500, report.ruleRow * pitch));
        EXPECT_EQ(rule.pen.widthF(), 4.0);
        EXPECT_EQ(rule.pen.color(), QColor(0, 0, 0));
        EXPECT_EQ(rule.pen.style(), Qt::SolidLine);

        // What a view measures before it paints holds every text but the case name's (which
        // wraps within it) and reaches down to the foot of the last one.
        const QSizeF extent = ReportExtent(report, font, device);
        // Keeps fractions of a dot in widths and heights, while the pitch above is built from the
        // whole numbers of QFontMetrics.
        const QFontMetricsF exact(font, &device);
        qreal foot = 0;
        for (const DrawnText& t : engine.texts) {
            if (t.baseline.y() - metrics.ascent() != report.nameRow * pitch) {
                EXPECT_LE(t.baseline.x() + exact.horizontalAdvance(t.text), extent.width())
                    << t.text.toStdString();
            }
            foot = std::max(foot, t.baseline.y() - metrics.ascent() + exact.height());
        }
        EXPECT_GE(extent.width(), rule.line.x2());
        // The lower of two edges counts: the foot of the lowest text, or the rule's y plus its
        // full pen width.
        EXPECT_EQ(extent.height(), std::max(foot, rule.line.y1() + rule.pen.widthF()));
    }
};

TEST(ReportPageFont, IsInstalledAndHasTheDigits) {
    const QFont font = ReportPageFont();
    // A QFont keeps the family it was asked for even when the system supplies another; QFontInfo
    // names the one really used.
    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans");
    const QFontMetrics metrics(font);
    for (const char16_t c : u"0123456789.-^") {
        // The range over the literal includes its terminating zero, which is no character of the
        // page.
        if (c != 0) {
            EXPECT_TRUE(metrics.inFont(QChar(c))) << char(c);
        }
    }
}

TEST_F(DrawReportTest, PlacesEveryLineByThePitchOfThePaintersFont) {
    for (const int pixels : {9, 13, 24}) {
        SCOPED_TRACE(pixels);
        DrawAndCheck(PixelFont(pixels));
    }
    // A font in points is as many dots high as the device makes it: a printer's, not the
    // screen's.
    DrawAndCheck(ReportPageFont(), 96);
    DrawAndCheck(ReportPageFont(), 300);
    // The switch lasts to the end of the test, so the report with warnings is drawn in US units as
    // well.
    SwitchUnits(false);
    DrawAndCheck(PixelFont(13));
    ConfirmSheet([](CaseInputs& in) {
        in.m_dWindspeed = 60;  // warning lines below the rule
    });
    DrawAndCheck(PixelFont(13));
}

TEST_F(DrawReportTest, AFontSixteenHighGivesRowsTwentyOneApart) {
    int pixels = 0;
    CRecordingDevice device;
    for (int p = 8; p <= 24 && pixels == 0; ++p) {
        // A size of another height sets pixels back to 0, which keeps the loop going; the first
        // size that is 16 high ends it.
        pixels = QFontMetrics(PixelFont(p), &device).height() == 16 ? p : 0;
    }
    if (pixels == 0) {
        GTEST_SKIP() << "no pixel size of the page font is 16 high";
    }
    const ComposedReport report = ComposeReport(*doc);
    QPainter painter(&device);
    painter.setFont(PixelFont(pixels));
    // Read while the painter is still active, as its font metrics depend on the device. The
    // records hold baselines, so top() takes the ascent off again.
    const int ascent = painter.fontMetrics().ascent();
    DrawReport(report, painter);
    painter.end();
    const auto& texts = device.Engine().texts;
    const auto top = [&](const QString& text) {
        for (const DrawnText& t : texts) {
            if (t.text.startsWith(text)) {
                return t.baseline.y() - ascent;
            }
        }
        // No row has a negative top, so a text that was not drawn fails the comparison.
        return -1.0;
    };
    // With a pitch of 16 + 5 = 21, the tops 21, 147 and 588 are rows 1, 7 and 28.
    EXPECT_EQ(top("Baseline F2C"), 21);
    EXPECT_EQ(top("INPUT DATA"), 147);
    EXPECT_EQ(device.Engine().lines.front().line.y1(), 588);
}

TEST(ReportLinePitch, IsTwentyFiveWithoutADevice) {
    const QPainter painter;
    EXPECT_EQ(ReportLinePitch(painter), 25);
}

// A case name wider than its room goes on to the empty row after it, broken at a blank, and
// ends in "…" when two rows do not hold it; it never reaches past the right edge.
TEST_F(DrawReportTest, ACaseNameWiderThanTheRoomWrapsToTwoRowsAtMost) {
    const QFont font = PixelFont(13);
    CRecordingDevice device;
    const QFontMetricsF metrics(font, &device);
    const int pitch = QFontMetrics(font, &device).height() + 5;
    struct Case {
        const char* what;
        std::string name;
        std::size_t rows;
        bool ellipsis;
    };
    // The blank at the end lets copies join as separate words. The first 30 characters end inside
    // "before", so the two-row name ends in "bef".
    const std::string words = "Practice at the club field before the regional contest ";
    const Case cases[] = {
        {"fits", "Baseline", 1, false},
        {"two rows", words + words.substr(0, 30), 2, false},
        {"more than two rows", words + words + words + words, 2, true},
        {"one long word", std::string(200, 'W'), 2, true},
    };
    constexpr qreal width = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->ConfirmCaseName(c.name);
        const ComposedReport report = ComposeReport(*doc);
        // A new device for each case keeps the texts of earlier names out of the count; the outer
        // one is used for measuring alone.
        CRecordingDevice recording;
        QPainter painter(&recording);
        painter.setFont(font);
        DrawReport(report, painter, width);
        painter.end();
        std::vector<DrawnText> name;
        for (const DrawnText& t : recording.Engine().texts) {
            // Row 2 has its baseline at 2 * pitch plus the ascent, which is less than 3 * pitch,
            // while anything from row 3 on lies lower.
            if (t.baseline.y() < 3 * pitch && t.colour == QColor(Qt::black)) {
                name.push_back(t);
            }
        }
        ASSERT_EQ(name.size(), c.rows);
        QString shown;
        for (std::size_t i = 0; i < name.size(); ++i) {
            EXPECT_EQ(name[i].baseline.x(), 10);
            EXPECT_EQ(name[i].baseline.y(),
                      (1 + static_cast<int>(i)) * pitch + QFontMetrics(font, &device).ascent());
            EXPECT_LE(10 + metrics.horizontalAdvance(name[i].text), width + 0.5);
            // A break may drop a blank or fall inside a word, as in the 200 W's. The blank put in
            // here does no harm, because the comparison below ignores blanks.
            shown += (i > 0 ? " " : "") + name[i].text;
        }
        EXPECT_EQ(shown.endsWith(QStringLiteral("…")), c.ellipsis);
        // As much of the name as the rows hold, in its order.
        if (c.ellipsis) {
            // The ellipsis is a single QChar, so this removes it whole and leaves the part of the
            // name that was drawn.
            shown.chop(1);
        }
        const QString whole = QString::fromStdString(c.name).remove(' ');
        EXPECT_TRUE(c.ellipsis ? whole.startsWith(shown.remove(' ')) : whole == shown.remove(' '));
        // The row after the name is empty in the report, which is what it goes on to.
        for (const ReportLine& line : report.lines) {
            EXPECT_NE(line.row, NAME_ROW + 1);
        }
    }
}
