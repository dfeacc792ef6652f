// The report as composed from a case: lines of text with their places and colours, and the
// row of the closing rule. Every front end draws or prints this one list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ReportColour : std::uint8_t { Black, Red, Blue };

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

constexpr Rgb ToRgb(ReportColour colour) {
    switch (colour) {
        case ReportColour::Red:
            return {255, 0, 0};
        case ReportColour::Blue:
            return {0, 0, 255};
        case ReportColour::Black:
            break;
    }
    return {0, 0, 0};
}

struct ReportLine {
    int x = 0;    // left end of the text, in device units
    int row = 0;  // the text's top is at row times the line pitch
    ReportColour colour = ReportColour::Black;
    std::string text;
    // Goes on from the row before (a note too long for one row): kept on its page.
    bool continues = false;

    bool operator==(const ReportLine&) const = default;
};

struct ComposedReport {
    std::vector<ReportLine> lines;  // in drawing order
    int ruleRow = 0;                // 0: no rule (a page that continues the report)
    int nameRow = 0;                // the row of the case name; 0: none on this page
    // What the figures alone do not tell, one sentence each, as the red lines below the rule
    // print them: for a front end that keeps them in sight.
    std::vector<std::string> notes;
};

// The row of the case name in a composed report. The row after it is empty in both reports,
// so that a name too wide for a page can go on there.
constexpr int NAME_ROW = 1;

// The report cut into pages of at most `rowsPerPage` rows each: the first page as the report
// has it, the rows that do not fit on further pages, where the first row that holds a text (or
// the rule) comes at row 1 again. A page never starts with a row that continues the one before,
// unless the rows that go together are more than a page. The rule and the case name stay on
// the page of their rows.
std::vector<ComposedReport> PaginateReport(const ComposedReport& report, int rowsPerPage);

// The closing rule, in device units.
constexpr int RULE_LEFT = 50;
constexpr int RULE_RIGHT = 500;
constexpr int RULE_WIDTH = 4;
