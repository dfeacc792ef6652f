#include "report/compose_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "base/units.h"
#include "document/case_notes.h"
#include "document/tethra_doc.h"
#include "report/report_format.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

// Horizontal places of the report's lines.
constexpr int X_DATA = 10;
constexpr int X_TIME_STAMP = 20;
constexpr int X_HEADING = 200;
constexpr int X_US_UNITS = 150;
constexpr int X_CONTINUED = 30;  // the second and later rows of a long warning

constexpr int SI_RULE_ROW = 28;
constexpr int US_RULE_ROW = 26;

class CReportLines {
public:
    explicit CReportLines(ComposedReport& report) : m_report(report) {}

    void Text(int row, int x, ReportColour colour, std::string text) {
        m_report.lines.push_back({x, row, colour, std::move(text)});
    }
    void String(int row, int x, ReportColour colour, int id) {
        Text(row, x, colour, std::string(LoadString(id)));
    }
    void Values(int row, ReportColour colour, int id, std::initializer_list<ReportValue> values) {
        Text(row, X_DATA, colour, FormatReportText(LoadString(id), values));
    }

private:
    ComposedReport& m_report;
};

void ComposeSI(const CTethraDoc& doc, ComposedReport& report) {
    const LineResults& r = doc.m_results;
    const CAtmosphere& air = doc.m_lineModel.m_caseAir;
    constexpr ReportColour blue = ReportColour::Blue;
    constexpr ReportColour black = ReportColour::Black;
    CReportLines lines(report);
    lines.String(3, X_HEADING, ReportColour::Red, IDS_SI_UNITS_USED);
    lines.Text(5, X_TIME_STAMP, blue, doc.m_strDateTime);
    lines.String(7, X_HEADING, blue, IDS_INPUT_DATA);
    lines.Values(8, blue, IDS_SI_LINES, {r.numLines, r.lineDiameter});
    lines.Values(9, blue, IDS_SI_HANDLE_RADIUS, {r.handleRadius, r.coverLength});
    lines.Values(10, blue, IDS_HANDLE_ANGLE, {r.handleAngle});
    lines.Values(11, blue, IDS_SI_LINE_LENGTH, {r.lineLength, r.circleRadius});
    lines.Values(12, blue, IDS_SI_WEIGHT, {r.weight});
    lines.Values(13, blue, IDS_SI_SPEEDS, {r.airSpeed, r.windSpeed});
    lines.Values(
        14, blue, IDS_SI_AIR,
        {doc.m_inputs.m_dTemperature, doc.m_inputs.m_dPressure, doc.m_inputs.m_dRelHumidity});
    lines.String(16, X_HEADING, black, IDS_COMPUTED_DATA);
    lines.Values(17, black, IDS_SI_LAP_TIME, {r.lapTime, r.timedSpeed});
    lines.Values(18, black, IDS_SI_TENSION, {r.lineTension, r.safeLoadPercent});
    lines.Values(19, black, IDS_SI_ALTITUDES, {air.m_pressureAltitude, air.m_humidDensityAltitude});
    lines.Values(20, black, IDS_SI_DENSITY, {air.m_humidDensity, r.dynamicPressure});
    lines.Values(21, black, IDS_SI_POWER, {r.powerRequired});
    lines.Values(22, black, IDS_SI_DRAG_AREA, {r.linesDragArea * CM2_PER_M2});
    lines.Values(23, black, IDS_SI_OFFSETS,
                 {r.projectedOffset, doc.m_inputs.m_dCoverLength * r.tipDragTangent * CM_PER_M});
    lines.Values(24, black, IDS_TANGENTS, {r.tipDragTangent, std::tan(r.totalAngle)});
    lines.Values(25, black, IDS_REYNOLDS, {r.lineReynolds});
    report.ruleRow = SI_RULE_ROW;
}

void ComposeUS(const CTethraDoc& doc, ComposedReport& report) {
    const LineResults& r = doc.m_results;
    const CAtmosphere& air = doc.m_lineModel.m_caseAir;
    constexpr ReportColour blue = ReportColour::Blue;
    constexpr ReportColour black = ReportColour::Black;
    CReportLines lines(report);
    lines.String(3, X_US_UNITS, ReportColour::Red, IDS_US_UNITS_USED);
    lines.String(5, X_HEADING, blue, IDS_INPUT_DATA);
    lines.Values(6, blue, IDS_US_LINES, {r.numLines, r.lineDiameter});
    lines.Values(7, blue, IDS_US_HANDLE_RADIUS, {r.handleRadius, r.coverLength});
    lines.Values(8, blue, IDS_HANDLE_ANGLE, {r.handleAngle});
    lines.Values(9, blue, IDS_US_LINE_LENGTH, {r.lineLength, r.circleRadius});
    lines.Values(10, blue, IDS_US_WEIGHT, {r.weight});
    lines.Values(11, blue, IDS_US_SPEEDS, {r.airSpeed, r.windSpeed});
    lines.Values(
        12, blue, IDS_US_AIR,
        {doc.m_inputs.m_dTemperature, doc.m_inputs.m_dPressure, doc.m_inputs.m_dRelHumidity});
    lines.String(14, X_HEADING, black, IDS_COMPUTED_DATA);
    lines.Values(15, black, IDS_US_LAP_TIME, {r.lapTime, r.timedSpeed});
    lines.Values(16, black, IDS_US_TENSION, {r.lineTension, r.safeLoadPercent});
    lines.Values(17, black, IDS_US_ALTITUDES,
                 {air.m_pressureAltitudeFt, air.m_humidDensityAltitude * FT_PER_KM});
    lines.Values(18, black, IDS_US_DENSITY, {air.m_humidDensityUS, r.dynamicPressure});
    lines.Values(19, black, IDS_US_POWER, {r.powerRequired});
    lines.Values(20, black, IDS_US_DRAG_AREA, {r.linesDragArea * IN2_PER_FT2});
    lines.Values(21, black, IDS_US_OFFSETS,
                 {r.projectedOffset * IN_PER_FT,
                  doc.m_inputs.m_dCoverLength * r.tipDragTangent * IN_PER_FT});
    lines.Values(22, black, IDS_TANGENTS, {r.tipDragTangent, std::tan(r.totalAngle)});
    lines.Values(23, black, IDS_REYNOLDS, {r.lineReynolds});
    report.ruleRow = US_RULE_ROW;
}

// The texts of the warnings: why the case has no meaningful result, then what the model did
// to it. Figures that are not finite get one line, and none when the problem or the wind
// already explains them.
std::vector<std::string> WarningTexts(const CTethraDoc& doc) {
    std::vector<std::string> texts;
    const std::optional<std::string> problem = FindCaseProblem(doc);
    if (problem) {
        texts.push_back(*problem);
    }
    const std::vector<CaseNote> notes = CollectCaseNotes(doc);
    const auto any = [&](CaseNote::Kind kind) {
        return std::any_of(notes.begin(), notes.end(),
                           [kind](const CaseNote& n) { return n.kind == kind; });
    };
    const bool explained = problem || any(CaseNote::Kind::NoHeadway);
    for (const CaseNote& note : notes) {
        if (note.kind != CaseNote::Kind::NotFinite) {
            texts.push_back(note.text);
        }
    }
    if (!explained && any(CaseNote::Kind::NotFinite)) {
        texts.emplace_back(
            "some computed figures are not finite numbers: the case gives no "
            "meaningful value for them");
    }
    return texts;
}

// A sentence of the report: capital first letter, full stop, broken at blanks into pieces of
// at most `width` characters (a longer word stays whole).
std::vector<std::string> WarningRows(std::string text, std::size_t width) {
    if (!text.empty()) {
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
        if (text.back() != '.') {
            text += '.';
        }
    }
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (text.size() - start > width) {
        std::size_t cut = text.rfind(' ', start + width);
        if (cut == std::string::npos || cut <= start) {
            cut = text.find(' ', start + width);
            if (cut == std::string::npos) {
                break;
            }
        }
        rows.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    rows.push_back(text.substr(start));
    return rows;
}

void ComposeWarnings(const CTethraDoc& doc, ComposedReport& report) {
    CReportLines lines(report);
    int row = report.ruleRow + WARNING_ROWS_BELOW_RULE;
    for (const std::string& text : WarningTexts(doc)) {
        int x = X_DATA;
        for (std::string& piece : WarningRows(text, WARNING_LINE_CHARS)) {
            lines.Text(row++, x, ReportColour::Red, std::move(piece));
            x = X_CONTINUED;
        }
    }
}

}  // namespace

ComposedReport ComposeReport(CTethraDoc& doc) {
    ComposedReport report;
    report.lines.push_back({X_DATA, 1, ReportColour::Black, doc.m_strCaseName});
    doc.UpdateForDrawing();
    if (doc.m_bSIUnits) {
        ComposeSI(doc, report);
    } else {
        ComposeUS(doc, report);
    }
    ComposeWarnings(doc, report);
    return report;
}
