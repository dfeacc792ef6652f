/*
 * Checks the composed text report: the place, colour and text of its rows in SI and US units, the
 * row of the rule, and the notes below it. ComposeReport shows the results as they stand in the
 * document; UpdateForDrawing is what brings waiting changes into them. The tests therefore change
 * the document, through the fixture's helpers or by editing the results directly, and then
 * compose. The SI listing also serves as the baseline for cases in which only single rows differ.
 */
#include "report/compose_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/doc_access.h"
#include "tests/support/doc_fixture.h"

namespace {

// K is black, because B is blue.
constexpr ReportColour K = ReportColour::Black;
constexpr ReportColour R = ReportColour::Red;
constexpr ReportColour B = ReportColour::Blue;

// The default case, with the tests' clock, as each report shows it.
const std::vector<ReportLine> kNewCaseSI = {
    {10, 1, K, "Baseline F2C from Brenholt Spreadsheet Calculator"},
    {200, 3, R, "SI Units Used"},
    {20, 5, B, "Mon  22  Dec  04:00  PM  UTC"},
    {200, 7, B, "INPUT DATA"},
    {10, 8, B, "2 Lines;    Line diameter  0.300 mm"},
    {10, 9, B, "Handle radius 0.361 m    Wing cover 0.337 m"},
    {10, 10, B, "Handle angle  56.3 deg. (lag is positive)"},
    {10, 11, B, "Line length  15.920 m    Flight circle radius 16.117 m"},
    {10, 12, B, "Weight  0.350 kg."},
    {10, 13, B, "Airspeed   53.000 m/s      Windspeed   0.000 m/s"},
    {10, 14, B, "Temp  15.0 C                         Press  760.0 mmHg    RH  0.0 percent"},
    {200, 16, K, "COMPUTED DATA"},
    {10, 17, K, "Lap time  1.911 sec                Timed speed  52.351 m/sec"},
    {10, 18, K, "Line Tension    61.00 N;     pct. Safe Load 36.1"},
    {10, 19, K, "Pressure Alt -0.00 km   Density Alt   0.00 km"},
    {10, 20, K, "Density   1.22500 kg/m^3       Dynamic pressure  q=  1720.5 Pa"},
    {10, 21, K, "Power required   271.54  W  (drag + pilot lead or lag)"},
    {10, 22, K, "Spi Lines    23.122  cm^2"},
    {10, 23, K, "Proj Offset 41.23 cm               Leadout Offset  2.20 cm"},
    {10, 24, K,
     "Tangent  line angle at wingtip   0.0652  (drag only);  Total angle   0.0842   "
     "(drag+pilot  lead or lag) "},
    {10, 25, K, "Rn Lines 1088.5"},
    {10, 30, K, "Line pull 17.8 g"},
};

// The same case in US units. There is no time stamp row here, so everything from INPUT DATA down
// sits two rows higher than in SI, and the heading above it starts at x 150 instead of 200.
const std::vector<ReportLine> kNewCaseUS = {
    {10, 1, K, "Baseline F2C from Brenholt Spreadsheet Calculator"},
    {150, 3, R, "USCS Units Used"},
    {200, 5, B, "INPUT DATA"},
    {10, 6, B, "2 Lines;    Line diameter  11.81 mils"},
    {10, 7, B, "Handle radius 1.184 ft    Wing cover 1.106 ft"},
    {10, 8, B, "Handle angle  56.3 deg. (lag is positive)"},
    {10, 9, B, "Line length   52.23  ft      Flight circle radius   52.88 ft"},
    {10, 10, B, "Weight  0.772 lbm"},
    {10, 11, B, "Airspeed 173.885 ft/sec           Windspeed   0.000  ft/sec"},
    {10, 12, B, "Temp  59.0 F                         Press   29.92 inHg     RH  0.0  percent"},
    {200, 14, K, "COMPUTED DATA"},
    {10, 15, K, "Lap time  1.911 sec                Timed speed 171.754 ft/sec"},
    {10, 16, K, "Tension  13.713 lbf;  pct. Safe Load 36.1"},
    {10, 17, K, "Pressure Alt    -0.0 ft    Density Alt     0.0 ft"},
    {10, 18, K, "Density 0.0023769 slug/ft^3\t\t Dynamic pressure q= 35.934 lb/ft^2"},
    {10, 19, K, "Power required   0.3641   HP (drag + pilot lead or lag)"},
    {10, 20, K, "Spi Lines     3.584 in^2"},
    {10, 21, K, "Proj offset 16.23 in                  Leadout Offset  0.87 in"},
    {10, 22, K,
     "Tangent  line angle at wingtip   0.0652  (drag only);  Total angle   0.0842   "
     "(drag+pilot  lead or lag) "},
    {10, 23, K, "Rn Lines 1088.5"},
    {10, 28, K, "Line pull 17.8 g"},
};

void ExpectLines(const ComposedReport& report, const std::vector<ReportLine>& expected) {
    // This assertion keeps the loop from reading past the end. It leaves only this helper, so the
    // calling test goes on after a failure.
    ASSERT_EQ(report.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ReportLine& got = report.lines[i];
        const ReportLine& want = expected[i];
        // The members are compared one by one under the row's number, so a failure names the row
        // and the part that differs.
        SCOPED_TRACE("row " + std::to_string(want.row));
        EXPECT_EQ(got.row, want.row);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.colour, want.colour);
        EXPECT_EQ(got.text, want.text);
    }
}

// The notes below the rule, in red after the block's black lines.
std::vector<const ReportLine*> LinesBelowRule(const ComposedReport& report) {
    // The result points into the report's own lines, so the report must outlive it. Colour alone
    // tells a note from the block: a failed class check would be red too and be taken for a note,
    // but the tests here confirm no event class.
    std::vector<const ReportLine*> below;
    for (const ReportLine& line : report.lines) {
        if (line.row > report.ruleRow && line.colour == ReportColour::Red) {
            below.push_back(&line);
        }
    }
    return below;
}

// The rows of the block below the rule.
int BlockRows(const ComposedReport& report) {
    int rows = 0;
    for (const ReportLine& line : report.lines) {
        // A new case with no event class has one such row, the line pull.
        rows += line.row > report.ruleRow && line.colour == ReportColour::Black ? 1 : 0;
    }
    return rows;
}

}  // namespace

TEST_F(NewDocument, ComposesTheSIReport) {
    const ComposedReport report = ComposeReport(*doc);
    ExpectLines(report, kNewCaseSI);
    // The rule lies between the last computed row, 25, and the block, which starts at row 30.
    EXPECT_EQ(report.ruleRow, 28);
}

TEST_F(NewDocument, ComposesTheUSReport) {
    SwitchUnits(false);
    const ComposedReport report = ComposeReport(*doc);
    ExpectLines(report, kNewCaseUS);
    EXPECT_EQ(report.ruleRow, 26);
}

TEST_F(NewDocument, ComposingChangesNothingAndTheRepaintComputes) {
    const ComposedReport before = ComposeReport(*doc);
    // A later repaint with nothing changed shows the same text, time stamp included.
    now += 3600;
    // False means that no change was waiting, so the results and their time stamp stay as they
    // were although the clock has moved on by an hour.
    EXPECT_FALSE(doc->UpdateForDrawing());
    EXPECT_EQ(ComposeReport(*doc).lines, before.lines);

    // The Units dialog confirmed: composing alone shows the case as it stands and leaves the
    // switch waiting for the repaint.
    doc->ConfirmUnits(UNITS_US);
    EXPECT_EQ(ComposeReport(*doc).lines, before.lines);
    EXPECT_TRUE(doc->UnitsChanged());
    // This call carries out the waiting switch and reports that it did; the flag is down
    // afterwards.
    EXPECT_TRUE(doc->UpdateForDrawing());
    ComposedReport switched = ComposeReport(*doc);
    EXPECT_FALSE(doc->UnitsChanged());
    // The rule moves from row 28 to row 26 with the US layout.
    EXPECT_EQ(switched.ruleRow, 26);
    EXPECT_EQ(switched.lines[1].text, "USCS Units Used");

    // The sheet confirmed with a longer line, back in SI.
    SwitchUnits(true);
    TypeIntoSheet([](CaseInputs& in) { in.m_dLineLength = 20; });
    doc->UpdateForDrawing();
    const ComposedReport edited = ComposeReport(*doc);
    EXPECT_FALSE(doc->InputsChanged());
    // The stamp is taken when results are computed: the 3600 seconds added above show only now, as
    // 05:00 instead of 04:00.
    EXPECT_EQ(edited.lines[2].text, "Mon  22  Dec  05:00  PM  UTC");
    // Searching backwards from position 0 matches only at the start of the text. The rest of the
    // row is left out because the circle radius changes with the line length.
    EXPECT_EQ(edited.lines[7].text.rfind("Line length  20.000 m", 0), 0u) << edited.lines[7].text;
}

TEST_F(NewDocument, AnEmptyCaseNameLeavesRowOneBlank) {
    doc->ConfirmCaseName("");
    const ComposedReport report = ComposeReport(*doc);
    std::vector<ReportLine> expected = kNewCaseSI;
    // Only the text goes; the line itself stays in the report, so the count and all later rows are
    // unchanged.
    expected.front().text.clear();
    ExpectLines(report, expected);
}

TEST_F(NewDocument, WideAndNegativeValuesKeepEveryCharacter) {
    // The row names the one line whose text the edit changes.
    struct Case {
        const char* what;
        std::function<void(LineResults&)> edit;
        int row;
        const char* text;
    };
    const Case cases[] = {
        {"tension wider than its field", [](LineResults& r) { r.lineTension = 123456.789; }, 18,
         "Line Tension  123456.79 N;     pct. Safe Load 36.1"},
        {"percentage wider than its field", [](LineResults& r) { r.safeLoadPercent = 1234.56; }, 18,
         "Line Tension    61.00 N;     pct. Safe Load 1234.6"},
        {"many lines", [](LineResults& r) { r.numLines = 12345; }, 8,
         "12345 Lines;    Line diameter  0.300 mm"},
        {"leading handle", [](LineResults& r) { r.handleAngle = -30; }, 10,
         "Handle angle -30.0 deg. (lag is positive)"},
        {"wind from ahead", [](LineResults& r) { r.windSpeed = -4.5; }, 13,
         "Airspeed   53.000 m/s      Windspeed  -4.500 m/s"},
        {"lap time not finite", [](LineResults& r) { r.lapTime = INFINITY; }, 17,
         "Lap time    inf sec                Timed speed  52.351 m/sec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The edits write straight into the document's results, so each case needs a new document
        // or it would inherit the figures of the one before.
        ASSERT_TRUE(doc->OnNewDocument());
        // Figures no case computes, with no flag set: the report shows them as they stand.
        c.edit(CTethraDocTestAccess::Results(*doc));
        const ComposedReport report = ComposeReport(*doc);
        // More lines than the baseline are accepted, since notes may follow below the rule.
        ASSERT_GE(report.lines.size(), kNewCaseSI.size());
        for (std::size_t i = 0; i < kNewCaseSI.size(); ++i) {
            const ReportLine& line = report.lines[i];
            // The edited row must show the new text and every other row the old one. A tension of
            // 123456.789, for example, widens its own row to 123456.79 but leaves the safe load at
            // 36.1, because composing derives nothing from it.
            EXPECT_EQ(line.text, line.row == c.row ? c.text : kNewCaseSI[i].text);
        }
    }
}

TEST_F(NewDocument, NegativeInputsOfARealCase) {
    ConfirmSheet([](CaseInputs& in) {
        in.m_dHandleAngle = -12.5;
        in.m_dWindspeed = -4.5;
        in.m_dTemperature = -5;
    });
    const ComposedReport report = ComposeReport(*doc);
    // The index counts lines, not rows: empty rows have no entry, so lines[6] is row 10, lines[9]
    // row 13 and lines[10] row 14.
    EXPECT_EQ(report.lines[6].text, "Handle angle -12.5 deg. (lag is positive)");
    EXPECT_EQ(report.lines[9].text, "Airspeed   53.000 m/s      Windspeed  -4.500 m/s");
    EXPECT_EQ(report.lines[10].text.rfind("Temp  -5.0 C ", 0), 0u) << report.lines[10].text;
    // Nothing is clamped; below the rule stands only what the wind does on the other side.
    const std::vector<const ReportLine*> below = LinesBelowRule(report);
    ASSERT_FALSE(below.empty());
    // With a negative wind the note says that the tension falls on the other side; with a positive
    // one it says that the tension reaches a higher figure. Only the start is compared, so the
    // figures are left open.
    EXPECT_EQ(below.front()->text.rfind("With the wind, the line tension falls to ", 0), 0u)
        << below.front()->text;
}

TEST_F(NewDocument, TheNewCaseHasNoWarnings) {
    // The temporary report lives until the end of the statement, long enough for the pointers into
    // it.
    EXPECT_TRUE(LinesBelowRule(ComposeReport(*doc)).empty());
    SwitchUnits(false);
    EXPECT_TRUE(LinesBelowRule(ComposeReport(*doc)).empty());
}

TEST_F(NewDocument, WarningsBelowTheRule) {
    // The edit is applied in the units chosen by si, so the 60 of the US case means mils. The
    // sentences are listed in the order in which the report must give them.
    struct Case {
        const char* what;
        bool si;
        std::function<void(CaseInputs&)> edit;
        std::vector<std::string> sentences;  // each may run over several rows
    };
    const Case cases[] = {
        {"no headway",
         true,
         [](CaseInputs& in) { in.m_dWindspeed = 53; },
         {"The windspeed reaches the airspeed: the aircraft makes no headway upwind, so the "
          "computed data mean nothing."}},
        {"wind stronger than the airspeed",
         true,
         [](CaseInputs& in) { in.m_dWindspeed = 60; },
         {"Windspeed 60 m/s is stronger than the airspeed; the line model takes a tailwind equal "
          "to the airspeed instead: computed with 53 m/s.",
          "The windspeed reaches the airspeed: the aircraft makes no headway upwind, so the "
          "computed data mean nothing."}},
        {"a wind",
         true,
         [](CaseInputs& in) { in.m_dWindspeed = 10; },
         {"With the wind, the line tension reaches 86.19 N (51.0 percent of the safe load) on the "
          "downwind side of the circle; the results are those of the upwind side."}},
        {"thick line, SI",
         true,
         [](CaseInputs& in) { in.m_dLineDiameter = 1.6; },
         {"Line diameter 1.6 mm is beyond the safe-load fit, which holds up to about 1.35509 mm: "
          "the percentage of safe load means nothing."}},
        {"thick line, US",
         false,
         [](CaseInputs& in) { in.m_dLineDiameter = 60; },
         {"Line diameter 60 mils is beyond the safe-load fit, which holds up to about 53.35 mils: "
          "the percentage of safe load means nothing."}},
        {"clamped inputs",
         true,
         [](CaseInputs& in) {
             // Two inputs out of range give two notes, one for each, and both values are replaced
             // for the computation: 10 m by 8 m and -100 C by -70 C.
             in.m_dHandleRadius = 10;
             in.m_dTemperature = -100;
         },
         {"Handle radius 10 m is outside the line model's range: computed with 8 m.",
          "Temperature -100 C is outside the line model's range: computed with -70 C."}},
        {"no flight circle",
         true,
         [](CaseInputs& in) {
             // The sine of 90 degrees is 1, so 7 * 1 = 7 m exceeds the 5 m line. The radius stays
             // below the 8 m at which it would be clamped, so no second note joins this one.
             in.m_dLineLength = 5;
             in.m_dHandleRadius = 7;
             in.m_dHandleAngle = 90;
         },
         {"No flight circle exists: the handle radius times the sine of the handle angle (7 m) is "
          "longer than the line (5 m); use a smaller handle radius or handle angle, or longer "
          "lines."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(doc->OnNewDocument());
        if (!c.si) {
            // The switch comes before both the plain report and the edit, so that the two reports
            // compared below have the same layout.
            SwitchUnits(false);
        }
        const ComposedReport plain = ComposeReport(*doc);
        ConfirmSheet(c.edit);
        const ComposedReport report = ComposeReport(*doc);

        // Above the rule the rows, places and colours are those of any case.
        ASSERT_GE(report.lines.size(), plain.lines.size());
        // The texts are left out of this comparison because the edited inputs change the figures.
        for (std::size_t i = 0; i < plain.lines.size(); ++i) {
            EXPECT_EQ(report.lines[i].row, plain.lines[i].row);
            EXPECT_EQ(report.lines[i].x, plain.lines[i].x);
            EXPECT_EQ(report.lines[i].colour, plain.lines[i].colour);
        }
        // Below it and its block, red rows one after another from a row after the block; a
        // sentence too long for one row goes on indented.
        const std::vector<const ReportLine*> below = LinesBelowRule(report);
        // Each line added by the edit must be a red one below the rule; none may appear elsewhere.
        ASSERT_EQ(below.size(), report.lines.size() - plain.lines.size());
        ASSERT_EQ(BlockRows(report), 1);
        std::vector<std::string> sentences;
        // This start row holds for a block of one row, which the assertion above makes sure of.
        int row = report.ruleRow + WARNING_ROWS_BELOW_RULE + 1 + BLOCK_ROWS_BEFORE_NOTES;
        for (const ReportLine* line : below) {
            // Counting up with each line also proves that the notes leave no row empty between
            // them.
            EXPECT_EQ(line->row, row++);
            EXPECT_EQ(line->colour, ReportColour::Red);
            EXPECT_LE(line->text.size(), WARNING_LINE_CHARS);
            // The indent tells the two kinds of row apart: x 10 begins a sentence and x 30
            // continues the one before.
            if (line->x == 10) {
                sentences.push_back(line->text);
            } else {
                EXPECT_EQ(line->x, 30);
                // A continuation cannot come first, and calling back() on an empty vector would be
                // undefined.
                ASSERT_FALSE(sentences.empty());
                // The line break took the place of one space, which is put back to rebuild the
                // sentence.
                sentences.back() += " " + line->text;
            }
        }
        EXPECT_EQ(sentences, c.sentences);
        // The same sentences whole, for a front end that keeps them in sight.
        EXPECT_EQ(report.notes, c.sentences);
        // The plain report had no notes, so those found above come from the edit alone.
        EXPECT_TRUE(plain.notes.empty());
    }
}
