/*
 * Composes a case's report as placed and coloured lines: the case name, a fixed table of rows for
 * its unit system, the field block below the rule and last the warnings. Each table row pairs a
 * string-table format with a function that picks its figures from ReportSources, and RowText joins
 * the two. The order of the steps matters: ComposeRows sets the rule's row, which places the
 * block, and the block's last row places the notes. AppendReportRows wraps long texts, for the
 * class block as well.
 */
#include "report/compose_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "base/number_text.h"
#include "base/units.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"
#include "report/field_block.h"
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

// Each rule lies three rows below its table's last row (25 in SI, 23 in US units), so lengthening
// a table means moving its rule.
constexpr int SI_RULE_ROW = 28;
constexpr int US_RULE_ROW = 26;

// What a row prints from: the results block, the case's air, the inputs and the record.
struct ReportSources {
    // Only references: valid just while ComposeRows, which owns the CaseAir, is running.
    const LineResults& r;
    const CaseAir& air;
    const CaseInputs& in;
    const CCaseView& view;
};

// The figures of one row, at most three, in the order of its format's conversions.
struct Figures {
    // Implicit, so that a row's function can return a braced list; count tells the places in use
    // from the unused rest.
    template <class... T>
    Figures(T... figures) : values{figures...}, count(sizeof...(T)) {
        static_assert(sizeof...(T) <= 3, "a row of the report prints at most three figures");
    }
    std::array<ReportValue, 3> values;
    std::size_t count;
};

// Short, so that most figures below fit on one line.
using S = const ReportSources&;

// A line of the report: a string-table entry, printed as it stands or with the row's figures
// in its conversions, or a text of the record.
struct ReportRow {
    int x;
    int row;
    ReportColour colour;
    int formatId;
    Figures (*figures)(S);
    // When set, it alone decides the text; formatId and figures are then not looked at.
    const std::string& (CCaseView::*recordText)() const = nullptr;
};

constexpr ReportColour RED = ReportColour::Red;
constexpr ReportColour BLUE = ReportColour::Blue;
constexpr ReportColour BLACK = ReportColour::Black;

// What the rows print. The results block is in the report's units already; the air, the drag
// area and the offsets are converted here.
constexpr auto Lines = [](S s) -> Figures { return {s.r.numLines, s.r.lineDiameter}; };
// Without captures, these convert to the function pointer that ReportRow stores, which lets the
// tables be constexpr.
constexpr auto Handle = [](S s) -> Figures { return {s.r.handleRadius, s.r.coverLength}; };
constexpr auto HandleAngle = [](S s) -> Figures { return {s.r.handleAngle}; };
constexpr auto LineLength = [](S s) -> Figures { return {s.r.lineLength, s.r.circleRadius}; };
constexpr auto Weight = [](S s) -> Figures { return {s.r.weight}; };
constexpr auto Speeds = [](S s) -> Figures { return {s.r.airSpeed, s.r.windSpeed}; };
constexpr auto Air = [](S s) -> Figures {
    return {s.in.m_dTemperature, s.in.m_dPressure, s.in.m_dRelHumidity};
};
constexpr auto LapTime = [](S s) -> Figures { return {s.r.lapTime, s.r.timedSpeed}; };
constexpr auto Tension = [](S s) -> Figures { return {s.r.lineTension, s.r.safeLoadPercent}; };
constexpr auto AltitudesSI = [](S s) -> Figures {
    return {s.air.pressureAltitude, s.air.humidDensityAltitude};
};
// Only the density altitude needs converting, from kilometres: 1.2 km is about 3937 ft.
constexpr auto AltitudesUS = [](S s) -> Figures {
    return {s.air.pressureAltitudeFt, s.air.humidDensityAltitude * FT_PER_KM};
};
constexpr auto DensitySI = [](S s) -> Figures { return {s.air.humidDensity, s.r.dynamicPressure}; };
constexpr auto DensityUS = [](S s) -> Figures {
    return {s.air.humidDensityUS, s.r.dynamicPressure};
};
constexpr auto Power = [](S s) -> Figures { return {s.r.powerRequired}; };
// The results block holds square metres: 0.0012 m^2 prints as 12 cm^2.
constexpr auto DragAreaSI = [](S s) -> Figures { return {s.r.linesDragArea * CM2_PER_M2}; };
constexpr auto DragAreaUS = [](S s) -> Figures { return {s.r.linesDragArea * IN2_PER_FT2}; };
constexpr auto OffsetsSI = [](S s) -> Figures {
    // The first offset is in centimetres already. The second is the sideways run over the cover
    // length: 0.5 m at a tangent of 0.04 gives 2 cm.
    return {s.r.projectedOffset, s.in.m_dCoverLength * s.r.tipDragTangent * CM_PER_M};
};
constexpr auto OffsetsUS = [](S s) -> Figures {
    // Here both start in feet, so the projected offset is scaled too: 0.25 ft prints as 3 in.
    return {s.r.projectedOffset * IN_PER_FT, s.in.m_dCoverLength * s.r.tipDragTangent * IN_PER_FT};
};
constexpr auto Tangents = [](S s) -> Figures {
    // The total angle is in radians, as std::tan takes it, unlike the handle angle in degrees.
    return {s.r.tipDragTangent, std::tan(s.r.totalAngle)};
};
constexpr auto Reynolds = [](S s) -> Figures { return {s.r.lineReynolds}; };

// Row numbers are absolute and do not follow from the order of the entries: 4, 6 and 15 stay
// empty, and an inserted row means renumbering those below it.
constexpr ReportRow kSIRows[] = {
    {X_HEADING, 3, RED, IDS_SI_UNITS_USED, nullptr},
    {X_TIME_STAMP, 5, BLUE, 0, nullptr, &CCaseView::DateTime},
    {X_HEADING, 7, BLUE, IDS_INPUT_DATA, nullptr},
    {X_DATA, 8, BLUE, IDS_SI_LINES, Lines},
    {X_DATA, 9, BLUE, IDS_SI_HANDLE_RADIUS, Handle},
    {X_DATA, 10, BLUE, IDS_HANDLE_ANGLE, HandleAngle},
    {X_DATA, 11, BLUE, IDS_SI_LINE_LENGTH, LineLength},
    {X_DATA, 12, BLUE, IDS_SI_WEIGHT, Weight},
    {X_DATA, 13, BLUE, IDS_SI_SPEEDS, Speeds},
    {X_DATA, 14, BLUE, IDS_SI_AIR, Air},
    {X_HEADING, 16, BLACK, IDS_COMPUTED_DATA, nullptr},
    {X_DATA, 17, BLACK, IDS_SI_LAP_TIME, LapTime},
    {X_DATA, 18, BLACK, IDS_SI_TENSION, Tension},
    {X_DATA, 19, BLACK, IDS_SI_ALTITUDES, AltitudesSI},
    {X_DATA, 20, BLACK, IDS_SI_DENSITY, DensitySI},
    {X_DATA, 21, BLACK, IDS_SI_POWER, Power},
    {X_DATA, 22, BLACK, IDS_SI_DRAG_AREA, DragAreaSI},
    {X_DATA, 23, BLACK, IDS_SI_OFFSETS, OffsetsSI},
    {X_DATA, 24, BLACK, IDS_TANGENTS, Tangents},
    {X_DATA, 25, BLACK, IDS_REYNOLDS, Reynolds},
};

// Without a date row, everything from the input heading down sits two rows higher than in the SI
// table.
constexpr ReportRow kUSRows[] = {
    {X_US_UNITS, 3, RED, IDS_US_UNITS_USED, nullptr},
    {X_HEADING, 5, BLUE, IDS_INPUT_DATA, nullptr},
    {X_DATA, 6, BLUE, IDS_US_LINES, Lines},
    {X_DATA, 7, BLUE, IDS_US_HANDLE_RADIUS, Handle},
    {X_DATA, 8, BLUE, IDS_HANDLE_ANGLE, HandleAngle},
    {X_DATA, 9, BLUE, IDS_US_LINE_LENGTH, LineLength},
    {X_DATA, 10, BLUE, IDS_US_WEIGHT, Weight},
    {X_DATA, 11, BLUE, IDS_US_SPEEDS, Speeds},
    {X_DATA, 12, BLUE, IDS_US_AIR, Air},
    {X_HEADING, 14, BLACK, IDS_COMPUTED_DATA, nullptr},
    {X_DATA, 15, BLACK, IDS_US_LAP_TIME, LapTime},
    {X_DATA, 16, BLACK, IDS_US_TENSION, Tension},
    {X_DATA, 17, BLACK, IDS_US_ALTITUDES, AltitudesUS},
    {X_DATA, 18, BLACK, IDS_US_DENSITY, DensityUS},
    {X_DATA, 19, BLACK, IDS_US_POWER, Power},
    {X_DATA, 20, BLACK, IDS_US_DRAG_AREA, DragAreaUS},
    {X_DATA, 21, BLACK, IDS_US_OFFSETS, OffsetsUS},
    {X_DATA, 22, BLACK, IDS_TANGENTS, Tangents},
    {X_DATA, 23, BLACK, IDS_REYNOLDS, Reynolds},
};

struct UnitSystemReport {
    std::span<const ReportRow> rows;
    int ruleRow;
};

constexpr UnitSystemReport kSIReport = {kSIRows, SI_RULE_ROW};
constexpr UnitSystemReport kUSReport = {kUSRows, US_RULE_ROW};

std::string RowText(const ReportRow& row, const ReportSources& sources) {
    if (row.recordText != nullptr) {
        return (sources.view.*row.recordText)();
    }
    const std::string_view format = LoadString(row.formatId);
    if (row.figures == nullptr) {
        return std::string(format);
    }
    // Kept in a local because the span points into its array; first(count) hides the unused places
    // from the formatter.
    const Figures figures = row.figures(sources);
    return FormatReportText(format, std::span(figures.values).first(figures.count));
}

void ComposeRows(const CCaseView& view, const UnitSystemReport& table, ComposedReport& report) {
    const CaseAir air = view.Air();
    const ReportSources sources{view.Results(), air, view.Inputs(), view};
    for (const ReportRow& row : table.rows) {
        report.lines.push_back({row.x, row.row, row.colour, RowText(row, sources)});
    }
    report.ruleRow = table.ruleRow;
}

// The texts of the warnings: why the case has no meaningful result, then what the model did
// to it. Figures that are not finite get one line, and none when the problem or the wind
// already explains them.
std::vector<std::string> WarningTexts(const CCaseView& view) {
    std::vector<std::string> texts;
    const std::optional<NoResult> problem = view.WhyNoResult();
    if (problem) {
        texts.push_back(problem->text);
    }
    const std::vector<CaseNote> notes = view.Notes();
    const auto any = [&](CaseNote::Kind kind) {
        return std::any_of(notes.begin(), notes.end(),
                           [kind](const CaseNote& n) { return n.kind == kind; });
    };
    const bool explained =
        problem || any(CaseNote::Kind::NoHeadway) || any(CaseNote::Kind::Overhead);
    for (const CaseNote& note : notes) {
        // Left out here and merged below, so three such notes still give one line, after the
        // others.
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

// A note as the report writes it: capital first letter, full stop.
std::string Sentence(std::string text) {
    text = Capitalised(text);
    // The test for empty comes first because back() on an empty string is undefined.
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return text;
}

// A sentence broken at blanks into pieces of at most `width` characters (a longer word stays
// whole).
std::vector<std::string> WarningRows(const std::string& text, std::size_t width) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    // The search includes position start + width, so a piece may fill the width exactly: "aaa bbb
    // cc" at width 7 breaks at the blank at 7 into "aaa bbb" and "cc". A text that fits, even an
    // empty one, gives one row.
    while (text.size() - start > width) {
        std::size_t cut = text.rfind(' ', start + width);
        // No blank inside this piece means that its first word is too long: cut at the next blank
        // after it, or leave the rest whole if there is none.
        if (cut == std::string::npos || cut <= start) {
            cut = text.find(' ', start + width);
            if (cut == std::string::npos) {
                break;
            }
        }
        rows.push_back(text.substr(start, cut - start));
        // The blank at the cut is dropped. As cut lies beyond start, each pass moves forward and
        // the loop ends.
        start = cut + 1;
    }
    rows.push_back(text.substr(start));
    return rows;
}

void ComposeWarnings(const CCaseView& view, int row, ComposedReport& report) {
    for (const std::string& text : WarningTexts(view)) {
        // The notes keep the sentence whole, while the lines get it in wrapped pieces.
        report.notes.push_back(Sentence(text));
        row = AppendReportRows(report.lines, row, RED, report.notes.back());
    }
}

}  // namespace

// Returns the next free row, so that calls can be chained: a text in two pieces from row 30 fills
// 30 and 31 and returns 32. The last field of each line marks a continued row.
int AppendReportRows(std::vector<ReportLine>& lines, int row, ReportColour colour,
                     const std::string& text) {
    bool first = true;
    for (std::string& piece : WarningRows(text, WARNING_LINE_CHARS)) {
        lines.push_back({first ? X_DATA : X_CONTINUED, row++, colour, std::move(piece), !first});
        first = false;
    }
    return row;
}

ComposedReport ComposeReport(const CTethraDoc& doc, const EventClassTable& classes) {
    const CCaseView view(doc);
    ComposedReport report;
    report.lines.push_back({X_DATA, NAME_ROW, ReportColour::Black, view.CaseName()});
    report.nameRow = NAME_ROW;
    // Must precede the block, which reads the ruleRow set here. Any unit system other than
    // UNITS_SI gets the US table.
    ComposeRows(view, view.Units() == UNITS_SI ? kSIReport : kUSReport, report);
    // Below the rule the block, then after an empty row the notes.
    const std::vector<ReportLine> block =
        ComposeFieldBlock(view, report.ruleRow + WARNING_ROWS_BELOW_RULE, classes);
    report.lines.insert(report.lines.end(), block.begin(), block.end());
    // Without a block the notes take its place. Otherwise this relies on the block's last line
    // being its lowest.
    const int notesRow = block.empty() ? report.ruleRow + WARNING_ROWS_BELOW_RULE
                                       : block.back().row + 1 + BLOCK_ROWS_BEFORE_NOTES;
    ComposeWarnings(view, notesRow, report);
    return report;
}
