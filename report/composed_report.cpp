#include "report/composed_report.h"

#include <algorithm>
#include <map>

#include "report/printable_text.h"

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

std::vector<ComposedReport> PaginateReport(const ComposedReport& report, int rowsPerPage) {
    rowsPerPage = std::max(rowsPerPage, 1);
    // The rows that hold something, and whether each goes on from the one before.
    std::map<int, bool> rows;
    for (const ReportLine& line : report.lines) {
        const auto [at, added] = rows.emplace(line.row, line.continues);
        at->second = at->second && line.continues;
    }
    if (report.ruleRow > 0) {
        rows[report.ruleRow] = false;
    }
    // The first row of each page; the first page starts where the report does.
    std::vector<int> firsts = {1};
    int groupStart = 1;  // the first row of the rows that go together
    for (const auto& [row, continues] : rows) {
        if (!continues) {
            groupStart = row;
        }
        if (row >= firsts.back() + rowsPerPage && continues && groupStart > firsts.back()) {
            firsts.push_back(groupStart);
        }
        if (row >= firsts.back() + rowsPerPage) {
            firsts.push_back(row);
        }
    }
    const auto pageOf = [&](int row) {
        const auto after = std::upper_bound(firsts.begin(), firsts.end(), row);
        return after == firsts.begin() ? std::size_t{0}
                                       : static_cast<std::size_t>(after - firsts.begin() - 1);
    };
    std::vector<ComposedReport> pages(firsts.size());
    for (const ReportLine& line : report.lines) {
        const std::size_t page = pageOf(line.row);
        ReportLine moved = line;
        moved.row -= firsts[page] - 1;
        pages[page].lines.push_back(std::move(moved));
    }
    if (report.ruleRow > 0) {
        const std::size_t page = pageOf(report.ruleRow);
        pages[page].ruleRow = report.ruleRow - (firsts[page] - 1);
    }
    if (report.nameRow > 0) {
        const std::size_t page = pageOf(report.nameRow);
        pages[page].nameRow = report.nameRow - (firsts[page] - 1);
    }
    pages.front().notes = report.notes;
    return pages;
}
