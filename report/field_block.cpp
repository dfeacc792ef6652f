/*
 * Collects the sentences first and gives them rows afterwards, so a figure that was not given
 * leaves no gap. Figures reach the formats unconverted; the unit system of the case only picks the
 * string.
 */
#include "report/field_block.h"

#include <cmath>
#include <string>

#include "document/case_inputs.h"
#include "document/case_view.h"
#include "report/class_block.h"
#include "report/report_format.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

constexpr int X_BLOCK = 10;

// A conversion is filled by a figure of its own kind, taken in order; otherwise FormatReportText
// leaves it in the text as written.
std::string Text(int formatId, std::initializer_list<ReportValue> figures) {
    return FormatReportText(LoadString(formatId), figures);
}

}  // namespace

std::vector<ReportLine> ComposeFieldBlock(const CCaseView& view, int firstRow,
                                          const EventClassTable& classes) {
    const LineResults& r = view.Results();
    const CaseInputs& in = view.Inputs();
    const bool us = view.Units() == UNITS_US;
    std::vector<std::string> texts;
    texts.push_back(Text(IDS_FIELD_PULL, {r.tensionG}));
    if (!InputInfoOf(InputId::LineStrength).NotGiven(in)) {
        texts.push_back(Text(us ? IDS_US_FIELD_STRENGTH : IDS_SI_FIELD_STRENGTH,
                             {r.safeLoadPercent, r.lineStrength}));
    }
    if (!InputInfoOf(InputId::TimedLaps).NotGiven(in)) {
        // Compared exactly: 1 takes the first string, 0.5 or 10 the second.
        texts.push_back(Text(in.m_dTimedLaps == 1.0 ? IDS_FIELD_TIMED_LAP : IDS_FIELD_TIMED_LAPS,
                             {in.m_dTimedLaps, in.m_dTimedTime}));
    }
    // Exactly 0 adds no line; a negative elevation still does.
    if (r.elevation != 0.0) {
        // Overhead the lift is infinite, and with slack lines it means nothing (the red note
        // says so): the elevation alone then.
        if (r.lineTension > 0.0 && std::isfinite(r.lift)) {
            texts.push_back(
                Text(us ? IDS_US_FIELD_ELEVATION : IDS_SI_FIELD_ELEVATION, {r.elevation, r.lift}));
        } else {
            texts.push_back(Text(IDS_FIELD_ELEVATION_NO_LIFT, {r.elevation}));
        }
    }
    std::vector<ReportLine> lines;
    int row = firstRow;
    for (std::string& text : texts) {
        // From firstRow 12, three texts take rows 12 to 14 and leave row at 15 for the class
        // checks.
        lines.push_back({X_BLOCK, row++, ReportColour::Black, std::move(text)});
    }
    AppendClassChecks(view, classes, row, lines);
    return lines;
}
