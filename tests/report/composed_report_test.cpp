/*
 * Checks, by tables of cases, how control characters are masked in text and how the rows of a
 * report are split over pages. The paging test builds a report from bare row numbers, hands it to
 * PaginateReport and turns the pages back into short strings, so that a failure shows which row
 * landed where. The sign of a row number carries the one further fact a case needs.
 */
#include "report/composed_report.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "report/printable_text.h"

TEST(PrintableText, DisarmsTerminalControls) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A control is replaced as a character, not byte by byte: C2 9B gives one "?", while C2 A0 and
    // C3 A9 pass unchanged. The literal is split before "31m" because a hex escape takes in every
    // hex digit that follows it.
    const Case cases[] = {
        {"plain", "plain"},
        {"tab\tkept", "tab\tkept"},
        {"\x1b[2Jcleared", "?[2Jcleared"},
        {"two\nlines\r", "two?lines?"},
        {"bell\a del\x7f", "bell? del?"},
        {"csi \xc2\x9b"
         "31m",
         "csi ?31m"},
        {"Caf\xc3\xa9 \xc2\xa0nbsp", "Caf\xc3\xa9 \xc2\xa0nbsp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintableText(c.text), c.shown) << c.text;
    }
}

namespace {

// Rows given as negative numbers go on from the row before them.
ComposedReport ReportOfRows(std::vector<int> rows, int ruleRow) {
    ComposedReport report;
    for (const int given : rows) {
        const int row = std::abs(given);
        // The text keeps the row number from before paging, so it still names the row once
        // PaginateReport has given it a new one.
        report.lines.push_back(
            {10, row, ReportColour::Black, "row " + std::to_string(row), given < 0});
    }
    report.ruleRow = ruleRow;
    report.nameRow = NAME_ROW;
    report.notes = {"A note."};
    return report;
}

// Each page's rows as "row N" texts at their new rows, the rule as "rule".
std::vector<std::vector<std::string>> Pages(const std::vector<ComposedReport>& pages) {
    std::vector<std::vector<std::string>> out;
    for (const ComposedReport& page : pages) {
        std::vector<std::string> texts;
        for (const ReportLine& line : page.lines) {
            texts.push_back(line.text + " at " + std::to_string(line.row));
        }
        // A ruleRow of 0 means no rule on the page. The rule is listed last whatever its row, so
        // "rule at 3" can follow "row 4 at 4".
        if (page.ruleRow > 0) {
            texts.push_back("rule at " + std::to_string(page.ruleRow));
        }
        out.push_back(texts);
    }
    return out;
}

}  // namespace

// What the page cannot hold goes on to the next pages, each starting with the first row that
// holds something; the case name and the rule stay where they are.
TEST(PaginateReport, CarriesTheRowsThatDoNotFitOnToFurtherPages) {
    using Texts = std::vector<std::vector<std::string>>;
    struct Case {
        const char* what;
        std::vector<int> rows;
        int ruleRow;
        int rowsPerPage;
        Texts pages;
    };
    // With 6 rows a page, the note in rows 5, 6 and 7 would be split after row 6. All of it moves
    // on instead, and the second page counts from row 5, giving rows 1, 2 and 3. A note of four
    // rows with 2 rows a page cannot be kept whole: it starts a page and is cut after each second
    // row.
    const Case cases[] = {
        {"all on one page",
         {1, 3, 5},
         6,
         10,
         {{"row 1 at 1", "row 3 at 3", "row 5 at 5", "rule at 6"}}},
        {"exactly full", {1, 8}, 6, 8, {{"row 1 at 1", "row 8 at 8", "rule at 6"}}},
        {"notes below the rule go on",
         {1, 5, 8, 9, 10},
         6,
         7,
         {{"row 1 at 1", "row 5 at 5", "rule at 6"}, {"row 8 at 1", "row 9 at 2", "row 10 at 3"}}},
        {"the empty rows between are dropped",
         {1, 2, 14, 15},
         3,
         4,
         {{"row 1 at 1", "row 2 at 2", "rule at 3"}, {"row 14 at 1", "row 15 at 2"}}},
        {"three pages",
         {1, 3, 4, 5},
         0,
         2,
         {{"row 1 at 1"}, {"row 3 at 1", "row 4 at 2"}, {"row 5 at 1"}}},
        {"a rule that falls on a later page",
         {1, 2},
         5,
         2,
         {{"row 1 at 1", "row 2 at 2"}, {"rule at 1"}}},
        {"no room is a row a page", {1, 2}, 0, 0, {{"row 1 at 1"}, {"row 2 at 1"}}},
        {"a note's rows stay together",
         {1, 4, 5, -6, -7},
         3,
         6,
         {{"row 1 at 1", "row 4 at 4", "rule at 3"}, {"row 5 at 1", "row 6 at 2", "row 7 at 3"}}},
        {"a note longer than a page is cut",
         {1, 2, -3, -4, -5},
         0,
         2,
         {{"row 1 at 1"}, {"row 2 at 1", "row 3 at 2"}, {"row 4 at 1", "row 5 at 2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ComposedReport> pages =
            PaginateReport(ReportOfRows(c.rows, c.ruleRow), c.rowsPerPage);
        EXPECT_EQ(Pages(pages), c.pages);
        // The name and the notes belong to the first page.
        EXPECT_EQ(pages.front().nameRow, NAME_ROW);
        EXPECT_EQ(pages.front().notes, std::vector<std::string>{"A note."});
        for (std::size_t i = 1; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].nameRow, 0);
            EXPECT_TRUE(pages[i].notes.empty());
        }
    }
}
