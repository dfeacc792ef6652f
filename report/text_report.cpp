#include "report/text_report.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "report/printable_text.h"

namespace {

// Device units per character column.
constexpr int UNITS_PER_COLUMN = 10;

constexpr std::string_view kAnsiRed = "\x1b[31m";
constexpr std::string_view kAnsiBlue = "\x1b[34m";
constexpr std::string_view kAnsiReset = "\x1b[0m";

std::string_view AnsiColour(ReportColour colour) {
    switch (colour) {
        case ReportColour::Red:
            return kAnsiRed;
        case ReportColour::Blue:
            return kAnsiBlue;
        case ReportColour::Black:
            break;
    }
    return {};  // the terminal's own text colour, which may be light on dark
}

std::size_t Column(int x) {
    return static_cast<std::size_t>(std::max(x, 0) / UNITS_PER_COLUMN);
}

// Places a text at its column; a text that would overlap the one before follows it after
// one blank.
void Place(std::string& line, std::size_t& width, std::size_t column, std::string_view text,
           std::string_view colour) {
    const std::size_t at = width == 0 ? column : std::max(column, width + 1);
    line.append(at - width, ' ');
    if (!colour.empty()) {
        line += colour;
    }
    line += text;
    if (!colour.empty()) {
        line += kAnsiReset;
    }
    width = at + text.size();
}

}  // namespace

std::string RenderReportText(const ComposedReport& report, bool ansiColours) {
    std::map<int, std::vector<const ReportLine*>> rows;
    for (const ReportLine& line : report.lines) {
        rows[line.row].push_back(&line);
    }
    const int firstRow = std::min(1, rows.empty() ? 1 : rows.begin()->first);
    const int lastRow = std::max(report.ruleRow, rows.empty() ? 0 : rows.rbegin()->first);

    std::string out;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::string line;
        std::size_t width = 0;  // columns taken, colour sequences aside
        if (const auto it = rows.find(row); it != rows.end()) {
            std::vector<const ReportLine*> texts = it->second;
            std::stable_sort(texts.begin(), texts.end(),
                             [](const ReportLine* a, const ReportLine* b) { return a->x < b->x; });
            for (const ReportLine* text : texts) {
                if (text->text.empty()) {
                    continue;  // an empty case name leaves an empty line, not blanks
                }
                Place(line, width, Column(text->x), PrintableText(text->text),
                      ansiColours ? AnsiColour(text->colour) : std::string_view{});
            }
        }
        if (row == report.ruleRow) {
            const std::string rule(Column(RULE_RIGHT) - Column(RULE_LEFT), '-');
            Place(line, width, Column(RULE_LEFT), rule, {});
        }
        out += line;
        out += '\n';
    }
    return out;
}
