/*
 * Holds the text rendering of a report to exact output. The first three tests fill a
 * ComposedReport by hand, while the last goes through a document, ComposeReport and
 * RenderReportText and then looks at chosen rows. In the expected texts ten units across make one
 * column, so 200 starts at column 20, and row 1 is the first line, with empty rows kept as bare
 * newlines.
 */
#include "report/text_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "report/compose_report.h"
#include "tests/support/doc_fixture.h"

namespace {

// A final newline adds no empty entry, so entry i is row i + 1.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

const std::string kRule = "     ---------------------------------------------";

}  // namespace

TEST(RenderReportText, LaysRowsOutAsColumns) {
    ComposedReport report;
    report.lines = {
        {10, 1, ReportColour::Black, "Name"}, {200, 3, ReportColour::Red, "Heading"},
        {20, 4, ReportColour::Blue, "a\tb"},  {0, 5, ReportColour::Black, "at the edge"},
        {10, 6, ReportColour::Black, ""},
    };
    report.ruleRow = 8;
    EXPECT_EQ(RenderReportText(report, false),
              " Name\n"
              "\n"
              "                    Heading\n"
              "  a\tb\n"
              "at the edge\n"
              "\n"
              "\n" +
                  kRule + "\n");
    EXPECT_EQ(kRule.size(), 50u);  // 45 dashes from column 5
}

TEST(RenderReportText, ColoursRedAndBlueLinesOnly) {
    ComposedReport report;
    report.lines = {
        {10, 1, ReportColour::Black, "black"},
        {10, 2, ReportColour::Red, "red"},
        {10, 3, ReportColour::Blue, "blue"},
    };
    report.ruleRow = 4;
    EXPECT_EQ(RenderReportText(report, true),
              " black\n"
              " \x1b[31mred\x1b[0m\n"
              " \x1b[34mblue\x1b[0m\n" +
                  kRule + "\n");
}

TEST(RenderReportText, LinesBelowTheRuleAndTextsSharingARow) {
    ComposedReport report;
    report.lines = {
        {10, 3, ReportColour::Red, "warning"},
        {300, 1, ReportColour::Black, "right"},
        {10, 1, ReportColour::Black, "left"},
        {10, 2, ReportColour::Black, "a text longer than twenty columns"},
        {100, 2, ReportColour::Black, "overlaps"},
    };
    report.ruleRow = 2;
    // Row 1 comes out by position, not in the order given. In row 2 the text at 100 belongs in
    // column 10, already taken up to column 34, so it follows after one blank, and so does the
    // rule, less its five leading blanks.
    EXPECT_EQ(RenderReportText(report, false),
              " left                         right\n"
              " a text longer than twenty columns overlaps " +
                  kRule.substr(5) + "\n" + " warning\n");
}

TEST_F(NewDocument, TheNewCaseAsText) {
    doc->ConfirmCaseName("Club \x1b]0;title\x07 case");
    const std::vector<std::string> lines = Lines(RenderReportText(ComposeReport(*doc), false));
    ASSERT_EQ(lines.size(), 30u);
    // Each control character becomes one question mark.
    EXPECT_EQ(lines[0], " Club ?]0;title? case");
    EXPECT_EQ(lines[2], "                    SI Units Used");
    EXPECT_EQ(lines[4], "  Mon  22  Dec  04:00  PM  UTC");
    EXPECT_EQ(lines[7], " 2 Lines;    Line diameter  0.300 mm");
    EXPECT_EQ(lines[23].back(), ' ');  // the tangent format ends in a blank
    EXPECT_EQ(lines[25], "");
    EXPECT_EQ(lines[27], kRule);
    // The block below the rule.
    EXPECT_EQ(lines[28], "");
    EXPECT_EQ(lines[29], " Line pull 17.8 g");
}
