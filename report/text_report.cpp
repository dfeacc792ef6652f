#include "report/text_report.h"

#include <algorithm>
#include <map>
#include <vector>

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

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c0 = c < 0x20 && c != '\t';
        // C1 controls, as UTF-8 spells them (0xC2 0x80 to 0xC2 0x9F); 0x9B alone starts a
        // sequence on some terminals too.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c0 || c == 0x7F) {
            out += '?';
        } else if (c1) {
            out += '?';
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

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
