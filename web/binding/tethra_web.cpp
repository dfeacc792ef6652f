// The page's one way into the core: a plain C ABI over cases. Each call takes a request in
// JSON, with the bytes of a case file when it opens one, and answers in JSON, with the bytes
// of a case file when it saves one. Every figure, text, table, range and message that the page
// shows comes from here, and from the core below it: the page lays them out and holds no
// formula of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/case_ranges.h"
#include "analysis/solve.h"
#include "analysis/solve_text.h"
#include "analysis/sweep_grid.h"
#include "analysis/timed_laps.h"
#include "base/number_text.h"
#include "base/units.h"
#include "base/version.h"
#include "charts/case_charts.h"
#include "charts/chart_data.h"
#include "charts/chart_thinning.h"
#include "charts/flight_circle.h"
#include "charts/sweep_results.h"
#include "document/case_evaluator.h"
#include "document/case_file.h"
#include "document/case_inputs.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/event_classes.h"
#include "document/sheet_pages.h"
#include "document/tethra_doc.h"
#include "document/typed_number.h"
#include "report/compose_report.h"
#include "report/composed_report.h"
#include "report/report_format.h"
#include "report/shown_text.h"
#include "report/text_report.h"

using Json = nlohmann::json;

namespace {

// ---------------------------------------------------------------------------------------------
// Reading requests. The page is ours, but a request that is not as expected gets an answer
// that says so rather than ending the module (with no exceptions, a wrong type would abort).

const std::string* TextAt(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

std::string TextOr(const Json& json, const char* key, std::string fallback = {}) {
    const std::string* text = TextAt(json, key);
    return text != nullptr ? *text : fallback;
}

std::optional<double> NumberAt(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) {
        return std::nullopt;
    }
    return it->get<double>();
}

const InputInfo* InputByKey(std::string_view key) {
    for (const InputInfo& input : CASE_INPUTS) {
        if (input.key == key) {
            return &input;
        }
    }
    return nullptr;
}

Json Refused(std::string message) {
    return {{"ok", false}, {"message", std::move(message)}};
}

// The unit system that a request names, or nothing.
std::optional<UnitSystem> UnitsNamed(std::string_view name) {
    for (const UnitSystem units : {UNITS_SI, UNITS_US}) {
        if (name == UnitSystemKey(units)) {
            return units;
        }
    }
    return std::nullopt;
}

// The most points along a chart's x on the page: more than a phone's plot shows, and computed
// on the page's one thread.
constexpr std::int64_t CHART_MOST_POINTS = 2000;
constexpr auto CHART_MOST_LINES = static_cast<std::int64_t>(MOST_CHART_LINES);

// How the page's user narrows the search of a solve without one answer: its form's range.
constexpr SolveNarrowing NARROWING = {"search a narrower range around one of them",
                                      "narrow the range to search to keep clear of it"};

// ---------------------------------------------------------------------------------------------
// The core's values as JSON.

Json Point(PlanePoint p) {
    return {{"x", p.x}, {"y", p.y}};
}

const char* PartName(FlightCirclePart part) {
    switch (part) {
        case FlightCirclePart::Circle:
            return "circle";
        case FlightCirclePart::Line:
            return "line";
        case FlightCirclePart::Handle:
            return "handle";
        case FlightCirclePart::Angle:
            return "angle";
        case FlightCirclePart::Offset:
            return "offset";
    }
    return "";
}

Json CircleKey(const FlightCircleGeometry& g, const FlightCircleLayout& layout) {
    Json rows = Json::array();
    for (const FlightCircleKeyRow& row : FlightCircleKey(g, layout)) {
        rows.push_back({{"symbol", row.symbol},
                        {"part", PartName(row.part)},
                        {"name", row.name},
                        {"value", ShownText(row.value)},
                        {"exaggerated", row.exaggerated}});
    }
    return rows;
}

Json CircleLabels() {
    const FlightCircleWords& words = FLIGHT_CIRCLE_WORDS;
    return {
        {"title", words.title},
        {"key", words.key},
        {"exaggerated", words.exaggerated},
        {"direction", words.direction},
        {"centre", words.centre},
        {"handle", words.handle},
        {"aircraft", words.aircraft},
        {"footnote", words.footnote},
    };
}

Json CircleJson(const CTethraDoc& doc) {
    const FlightCircleGeometry g = FlightCircleGeometryOf(doc);
    Json circle = {
        {"labels", CircleLabels()},
        {"caseName", ShownText(g.caseName)},
        {"drawable", g.drawable},
        {"whyNotDrawn", g.whyNotDrawn},
    };
    if (!g.drawable) {
        return circle;
    }
    const FlightCircleLayout layout = LayOutFlightCircle(g);
    circle["geometry"] = {
        {"circleRadius", g.circleRadius},
        {"handleAngle", g.handleAngle},
        {"centre", Point(g.centre)},
        {"aircraft", Point(g.aircraft)},
    };
    circle["layout"] = {
        {"handleRadius", layout.handleRadius},
        {"handle", Point(layout.handle)},
        {"lineAngle", layout.lineAngle},
        {"totalAngle", layout.totalAngle},
        {"handleSlopeAngle", layout.handleSlopeAngle},
        {"coverLength", layout.coverLength},
        {"leadouts", Point(layout.leadouts)},
        {"chordAtLeadouts", Point(layout.chordAtLeadouts)},
        {"handleDirectionEnd", Point(layout.handleDirectionEnd)},
    };
    circle["key"] = CircleKey(g, layout);
    return circle;
}

const char* ColourName(ReportColour colour) {
    switch (colour) {
        case ReportColour::Red:
            return "red";
        case ReportColour::Blue:
            return "blue";
        case ReportColour::Black:
            break;
    }
    return "black";
}

const char* NoteKindName(CaseNote::Kind kind) {
    switch (kind) {
        case CaseNote::Kind::ClampedInput:
            return "clampedInput";
        case CaseNote::Kind::CoveredLine:
            return "coveredLine";
        case CaseNote::Kind::NoHeadway:
            return "noHeadway";
        case CaseNote::Kind::NotFinite:
            return "notFinite";
        case CaseNote::Kind::SafeLoadFit:
            return "safeLoadFit";
        case CaseNote::Kind::OtherSideTension:
            return "otherSideTension";
        case CaseNote::Kind::SlackLines:
            return "slackLines";
        case CaseNote::Kind::Overhead:
            return "overhead";
    }
    return "";
}

Json ReportJson(const ComposedReport& report) {
    Json lines = Json::array();
    for (const ReportLine& line : report.lines) {
        lines.push_back({{"x", line.x},
                         {"row", line.row},
                         {"colour", ColourName(line.colour)},
                         {"text", ShownText(line.text)}});
    }
    Json notes = Json::array();
    for (const std::string& note : report.notes) {
        notes.push_back(ShownText(note));
    }
    return {
        {"lines", std::move(lines)},
        {"notes", std::move(notes)},
        {"ruleRow", report.ruleRow},
        {"rule", {{"left", RULE_LEFT}, {"right", RULE_RIGHT}, {"width", RULE_WIDTH}}},
        {"text", RenderReportText(report, false)},
    };
}

// Every figure of the case as last computed, under the names of the terminal's JSON.
Json FiguresJson(const CCaseView& view) {
    Json inputs;
    for (const InputInfo& input : CASE_INPUTS) {
        inputs[std::string(input.key)] = input.Get(view.Inputs());
    }
    Json results;
    for (const ResultField& field : RESULT_FIELDS) {
        results[field.name] = view.Results().*field.member;
    }
    results["numLines"] = view.Results().numLines;
    Json air;
    const CaseAir figures = view.Air();
    for (const AirFigure& figure : AIR_FIGURES) {
        air[figure.name] = figures.*figure.member;
    }
    const IntegrandEvaluations evaluations = view.Evaluations();
    return {
        {"units", UnitSystemKey(view.Units())},
        {"inputs", std::move(inputs)},
        {"results", std::move(results)},
        {"air", std::move(air)},
        {"evaluations", {{"tip", evaluations.tip}, {"handle", evaluations.handle}}},
    };
}

// "<name>.tqx" without the characters that file systems refuse in a name.
std::string SuggestedName(const std::string& caseName, std::string_view extension) {
    std::string name = ShortenedName(caseName);
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("/\\:*?\"<>|", c) != nullptr) {
            c = '_';
        }
    }
    const std::size_t first = name.find_first_not_of(" .");
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) {
        name.pop_back();
    }
    return (name.empty() ? std::string("Tethra case") : name) + std::string(extension);
}

// A chart's lines, each thinned to what a plot `columns` pixels wide shows, with a null where
// a line breaks at points without a result; each reference line at the ends of the x range.
Json ChartJson(const ChartData& chart, const SweepAxis& axis, int columns) {
    const ChartColumns thinning{std::min(axis.from, axis.to), std::max(axis.from, axis.to), columns,
                                chart.logX};
    Json plots = Json::array();
    for (const ChartPlot& plot : chart.plots) {
        Json series = Json::array();
        for (const ChartSeries& line : plot.series) {
            Json x = Json::array();
            Json y = Json::array();
            for (const ChartPoint& point : ThinLine(line.points, thinning)) {
                x.push_back(point.x);
                y.push_back(point.y);  // a break is NaN, which JSON writes as null
            }
            series.push_back(
                {{"name", ShownText(line.name)}, {"x", std::move(x)}, {"y", std::move(y)}});
        }
        Json references = Json::array();
        for (const ChartReference& reference : plot.references) {
            references.push_back({{"x", {thinning.from, thinning.to}},
                                  {"y", reference.y},
                                  {"label", reference.label},
                                  {"series", reference.series}});
        }
        plots.push_back({{"title", plot.title},
                         {"yTitle", AxisTitle(plot.yTitle, plot.yUnit)},
                         {"series", std::move(series)},
                         {"references", std::move(references)}});
    }
    return {{"title", chart.title},
            {"subtitle", ShownText(chart.subtitle)},
            {"xTitle", AxisTitle(chart.xTitle, chart.xUnit)},
            {"logX", chart.logX},
            {"plots", std::move(plots)}};
}

// A number typed into one of the page's own forms (a range, a target), as the sheet reads it.
std::optional<double> FormNumber(const std::string& text, bool wholeNumber = false) {
    const TypedNumber typed = ParseTypedNumber(text, wholeNumber);
    return typed.problem == TypedNumber::Problem::None ? std::optional(typed.value) : std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The class that an address or the page's select names: a class of the built-in table (the
// page has no file of classes), or none ("none" or empty).
std::optional<std::string> KnownClassId(const std::string& id) {
    if (id.empty() || id == NO_CLASS_ID) {
        return std::string();
    }
    if (BuiltInEventClasses().Find(id) == nullptr) {
        return std::nullopt;
    }
    return id;
}

// The classes with their rules in their sources' words, for the page's select.
Json ClassesJson() {
    Json classes = Json::array();
    for (const EventClass& c : BuiltInEventClasses().classes) {
        Json rules = Json::array();
        for (const ClassRuleText& rule : ClassRuleTexts(c)) {
            rules.push_back({{"rule", Capitalised(rule.rule)}, {"text", rule.text}});
        }
        classes.push_back({{"id", c.id},
                           {"name", c.name},
                           {"source", SourceWithYear(c)},
                           {"rules", std::move(rules)}});
    }
    return classes;
}

// The case of the page: the desktop's document behind its operations, one request at a time.

class CWebCase {
public:
    CWebCase() : m_doc(NewDocument()) {}

    Json Call(const Json& request, std::span<const std::uint8_t> attachment,
              std::vector<std::uint8_t>& reply);

private:
    std::unique_ptr<CTethraDoc> NewDocument() const;
    Json State();
    Json Type(const Json& request);
    Json Address(const Json& request);
    Json Link() const;
    Json Open(const Json& request, std::span<const std::uint8_t> bytes);
    Json Save(std::vector<std::uint8_t>& bytes);
    Json Sweep(const Json& request);
    Json SolveFor(const Json& request);
    Json Laps(const Json& request);
    Json Apply(const Json& request);
    Json Timed(const Json& request);

    // For tests: every time stamp at this second. Before the document, which reads it.
    std::optional<std::uint32_t> m_fixedClock;
    std::unique_ptr<CTethraDoc> m_doc;
};

std::unique_ptr<CTethraDoc> CWebCase::NewDocument() const {
    auto doc = std::make_unique<CTethraDoc>();
    if (m_fixedClock) {
        const std::time_t at = *m_fixedClock;
        doc->SetClock([at] { return at; });
    }
    doc->OnNewDocument();  // at the clock set
    return doc;
}

Json CWebCase::State() {
    m_doc->UpdateForDrawing();  // the repaint, first
    const CTethraDoc& doc = *m_doc;
    const CCaseView view(doc);
    const ComposedReport report = ComposeReport(doc);
    Json fields;
    for (const InputInfo& input : CASE_INPUTS) {
        fields[std::string(input.key)] = SheetFieldText(input, view.Inputs());
    }
    Json results;
    for (const ResultField& field : RESULT_FIELDS) {
        const double value = view.Results().*field.member;
        results[field.name] = std::isfinite(value) ? FormatTypedNumber(value) : std::string();
    }
    Json notes = Json::array();
    for (const CaseNote& note : view.Notes()) {
        notes.push_back({{"kind", NoteKindName(note.kind)},
                         {"subject", NoteSubjectName(note.subject)},
                         {"text", note.text}});
    }
    const std::optional<NoResult> problem = view.WhyNoResult();
    return {
        {"ok", true},
        {"units", UnitSystemKey(view.Units())},
        {"name", view.CaseName()},
        {"shownName", ShownText(view.CaseName())},
        {"fileName", SuggestedName(view.CaseName(), ".tqx")},
        {"pageFileName", SuggestedName(view.CaseName(), ".svg")},
        {"fields", std::move(fields)},
        {"resultTexts", std::move(results)},
        {"report", ReportJson(report)},
        {"notes", std::move(notes)},
        {"problem", problem ? Json(problem->text) : Json(nullptr)},
        {"circle", CircleJson(doc)},
        {"eventClass", view.EventClassId()},
    };
}

Json CWebCase::Type(const Json& request) {
    const InputInfo* input = InputByKey(TextOr(request, "key"));
    if (input == nullptr) {
        return Refused("there is no input '" + TextOr(request, "key") + "'");
    }
    const InputCheck check = CheckInputText(*input, TextOr(request, "text"));
    if (!check.value) {
        return {{"ok", false}, {"key", input->key}, {"message", check.prompt}};
    }
    CaseInputs typed = m_doc->Inputs();
    input->Set(typed, *check.value);
    m_doc->ConfirmInputSheet(typed);
    return State();
}

// The texts of an address, by input.
using AddressTexts = std::array<std::optional<std::string>, CASE_INPUTS.size()>;

// The laps and their time of an address, as the terminal takes --laps and --time: both or
// neither, not with the airspeed, and the airspeed at which the laps take that time in the
// case's wind set with them. What keeps them from the case, or nothing.
std::optional<Json> TimeLaps(CTethraDoc& doc, const CaseInputs& timing, const AddressTexts& texts) {
    const InputInfo& laps = InputInfoOf(InputId::TimedLaps);
    const InputInfo& time = InputInfoOf(InputId::TimedTime);
    const auto text = [&texts](const InputInfo& input) -> const std::optional<std::string>& {
        return texts[static_cast<std::size_t>(input.id)];
    };
    const bool hasLaps = text(laps).has_value();
    const bool hasTime = text(time).has_value();
    // Neither given, or one refused already with its own message.
    if ((!hasLaps && !hasTime) || (hasLaps && laps.NotGiven(timing)) ||
        (hasTime && time.NotGiven(timing))) {
        return std::nullopt;
    }
    const auto given = [&text](const InputInfo& input) {
        return std::string(input.option) + "=" + text(input).value_or("");
    };
    const InputInfo& refusedInput = hasLaps ? laps : time;
    const auto refusal = [&](std::string message) {
        return Json{{"option", refusedInput.option},
                    {"key", refusedInput.key},
                    {"text", text(refusedInput).value_or("")},
                    {"message", std::move(message)}};
    };
    if (hasLaps != hasTime) {
        return refusal(given(refusedInput) + " needs " + (hasLaps ? "time=SECONDS" : "laps=N") +
                       ": give the number of laps timed and their time in seconds together, "
                       "as in laps=10&time=19.1");
    }
    if (text(InputInfoOf(InputId::Airspeed))) {
        return refusal("laps and time set the airspeed, so " +
                       given(InputInfoOf(InputId::Airspeed)) +
                       " cannot be given with them: give the timing or the airspeed");
    }
    const TimedLapsSolve solve = ApplyTimedLaps(doc, timing.m_dTimedLaps, timing.m_dTimedTime);
    if (solve.result.status != SolveStatus::Found) {
        return refusal(
            given(laps) + " " + given(time) + " give no airspeed: " +
            SolveWhyText(solve.result, solve.request, doc.Units(), TIMED_LAPS_NARROWING));
    }
    doc.UpdateForDrawing();
    return std::nullopt;
}

// A case given in the address as the terminal takes it on its command line: a new case, in US
// units when asked, with the inputs typed into its sheet and its name. A value given twice
// counts as given last; a value that the sheet refuses leaves its input at the new case's.
Json CWebCase::Address(const Json& request) {
    std::optional<std::string> units;
    std::optional<std::string> name;
    std::optional<std::string> eventClass;
    AddressTexts texts;
    const auto pairs = request.find("pairs");
    if (pairs != request.end() && pairs->is_array()) {
        for (const Json& pair : *pairs) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string()) {
                continue;
            }
            const std::string& option = pair[0].get_ref<const std::string&>();
            const std::string& value = pair[1].get_ref<const std::string&>();
            if (option == "units") {
                units = value;
            } else if (option == "name") {
                name = value;
            } else if (option == "class") {
                eventClass = value;
            } else if (const InputInfo* input = FindInputByOption(option)) {
                texts[static_cast<std::size_t>(input->id)] = value;
            }
        }
    }

    Json refused = Json::array();
    std::unique_ptr<CTethraDoc> doc = NewDocument();
    const std::optional<UnitSystem> unitSystem = units ? UnitsNamed(*units) : UNITS_SI;
    if (!unitSystem) {
        refused.push_back(
            {{"option", "units"},
             {"text", *units},
             {"message", "units=" + *units + " is not a unit system: use units=si or units=us"}});
    } else if (*unitSystem == UNITS_US) {
        doc->ConfirmUnits(UNITS_US);
        doc->UpdateForDrawing();
    }
    CaseInputs typed = doc->Inputs();
    CaseInputs timing = typed;  // the laps and their time, as the address gives them
    for (const InputInfo& input : CASE_INPUTS) {
        const std::optional<std::string>& text = texts[static_cast<std::size_t>(input.id)];
        if (!text) {
            continue;
        }
        const InputCheck check = CheckInputText(input, *text);
        if (check.value) {
            // A timing is no value of the sheet: it sets the airspeed once the rest is typed.
            input.Set(IsComputedWith(input) ? typed : timing, *check.value);
        } else {
            refused.push_back({{"option", input.option},
                               {"key", input.key},
                               {"text", *text},
                               {"message", check.prompt}});
        }
    }
    doc->ConfirmInputSheet(typed);
    if (name) {
        doc->ConfirmCaseName(*name);
    }
    if (eventClass) {
        if (const std::optional<std::string> id = KnownClassId(*eventClass)) {
            doc->ConfirmEventClass(*id);
        } else {
            refused.push_back({{"option", "class"},
                               {"text", *eventClass},
                               {"message", "class=" + *eventClass + " is not a known class: use " +
                                               BuiltInEventClasses().KnownIds() + " or none"}});
        }
    }
    doc->UpdateForDrawing();
    if (std::optional<Json> refusal = TimeLaps(*doc, timing, texts)) {
        refused.push_back(std::move(*refusal));
    }
    doc->SetModifiedFlag(false);
    m_doc = std::move(doc);
    Json state = State();
    state["refused"] = std::move(refused);
    return state;
}

// The case as the address of a link: the unit system, then the inputs and the name where they
// differ from a new case's in those units, each in a form that reads back as the same number.
// A timing stands for the airspeed found from it, as on the terminal's command line: the same
// solve on the same case finds the same airspeed again.
Json CWebCase::Link() const {
    std::unique_ptr<CTethraDoc> fresh = NewDocument();
    Json pairs = Json::array();
    if (m_doc->Units() == UNITS_US) {
        fresh->ConfirmUnits(UNITS_US);
        fresh->UpdateForDrawing();
        pairs.push_back({"units", UnitSystemKey(UNITS_US)});
    }
    const bool timed = !InputInfoOf(InputId::TimedLaps).NotGiven(m_doc->Inputs());
    for (const InputInfo& input : CASE_INPUTS) {
        const double value = input.Get(m_doc->Inputs());
        if (timed && input.id == InputId::Airspeed) {
            continue;
        }
        if (!SameTypedValue(value, input.Get(fresh->Inputs()))) {
            pairs.push_back({input.option, input.count != nullptr
                                               ? std::to_string(m_doc->Inputs().*input.count)
                                               : ShortestText(value)});
        }
    }
    if (m_doc->CaseName() != fresh->CaseName()) {
        pairs.push_back({"name", m_doc->CaseName()});
    }
    if (!m_doc->EventClassId().empty()) {
        pairs.push_back({"class", m_doc->EventClassId()});
    }
    return {{"ok", true}, {"pairs", std::move(pairs)}};
}

Json CWebCase::Open(const Json& request, std::span<const std::uint8_t> bytes) {
    const std::string name = TextOr(request, "name", "case.tqx");
    // A file too large is refused before the page reads it, as the desktop refuses it.
    const double size = std::max(0.0, NumberAt(request, "size").value_or(0.0));
    if (const std::optional<CaseFileStatus> tooLarge =
            CTethraDoc::RefuseTooLarge(static_cast<std::uintmax_t>(std::min(size, 0x1p63)), name)) {
        return Refused(tooLarge->message);
    }
    const CaseFileStatus opened = m_doc->OpenCase(bytes, name);
    if (!opened.ok) {
        return Refused(opened.message);  // the case is as it was
    }
    Json state = State();
    state["warnings"] = opened.warnings;
    return state;
}

Json CWebCase::Save(std::vector<std::uint8_t>& bytes) {
    const std::string fileName = SuggestedName(m_doc->CaseName(), ".tqx");
    CaseFileBytes file = m_doc->SaveCaseBytes();
    if (!file.ok()) {
        return Refused("cannot save '" + fileName + "': " + file.error);
    }
    bytes = std::move(file.bytes);
    return {{"ok", true}, {"fileName", fileName}, {"warnings", file.warnings}};
}

// One axis of a chart from the page's form: the input, and its range and count as typed, or
// where a text is empty the desktop's default around the case.
struct AxisAsk {
    std::optional<SweepAxis> axis;
    std::string refusal;
};

AxisAsk AxisFrom(const CTethraDoc& doc, const Json& ask, std::int64_t count,
                 std::int64_t mostPoints, const char* which) {
    const InputInfo* input = InputByKey(TextOr(ask, "input"));
    if (input == nullptr) {
        return {std::nullopt, std::string("choose the ") + which + " input to vary"};
    }
    SweepAxis axis = AxisAroundCase(doc, input->id, count);
    const std::string from = TextOr(ask, "from");
    const std::string to = TextOr(ask, "to");
    const std::string points = TextOr(ask, "count");
    if (!from.empty() || !to.empty()) {
        const std::optional<double> a = FormNumber(from);
        const std::optional<double> b = FormNumber(to);
        if (!a || !b) {
            return {std::nullopt, "the range of the " + std::string(input->noun) +
                                      " needs two numbers, from and to"};
        }
        axis.from = *a;
        axis.to = *b;
    }
    if (!points.empty() && !input->wholeNumber) {
        const std::optional<double> n = FormNumber(points, true);
        if (!n || *n < 2 || *n > static_cast<double>(mostPoints)) {
            return {std::nullopt, "the " + std::string(input->noun) + " takes from 2 to " +
                                      std::to_string(mostPoints) + " values"};
        }
        axis.count = static_cast<std::int64_t>(*n);
    }
    return {axis, {}};
}

Json AxisJson(const SweepAxis& axis) {
    return {{"input", InputInfoOf(axis.input).key},
            {"from", FormatTypedNumber(axis.from)},
            {"to", FormatTypedNumber(axis.to)},
            {"count", std::to_string(axis.count)}};
}

Json CWebCase::Sweep(const Json& request) {
    const CTethraDoc& doc = *m_doc;
    if (const std::optional<NoResult> problem = CCaseView(doc).WhyNoResult()) {
        return Refused("This case has no meaningful result: " + problem->text);
    }
    const auto firstAsk = request.find("first");
    if (firstAsk == request.end() || !firstAsk->is_object()) {
        return Refused("choose the input to vary");
    }
    const AxisAsk first = AxisFrom(doc, *firstAsk, FIRST_CHART_POINTS, CHART_MOST_POINTS, "first");
    if (!first.axis) {
        return Refused(first.refusal);
    }
    std::optional<SweepAxis> second;
    const auto secondAsk = request.find("second");
    if (secondAsk != request.end() && secondAsk->is_object()) {
        const AxisAsk asked =
            AxisFrom(doc, *secondAsk, SECOND_CHART_LINES, CHART_MOST_LINES, "second");
        if (!asked.axis) {
            return Refused(asked.refusal);
        }
        second = asked.axis;
    }
    std::vector<const ResultField*> fields;
    const auto names = request.find("fields");
    if (names != request.end() && names->is_array()) {
        for (const Json& name : *names) {
            const ResultField* field =
                name.is_string() ? FindResultField(name.get_ref<const std::string&>()) : nullptr;
            if (field != nullptr &&
                std::find(fields.begin(), fields.end(), field) == fields.end()) {
                fields.push_back(field);
            }
        }
    }
    if (fields.empty()) {
        return Refused("choose at least one result to show");
    }
    SweepGrid grid{{*first.axis}};
    if (second) {
        grid.axes.push_back(*second);
    }
    if (const std::optional<SweepRefusal> refusal = CheckSweepGrid(grid)) {
        return Refused(Capitalised(refusal->text));
    }
    const std::optional<ChartData> chart = SweepChart(doc, grid, fields, 1, {});
    // No thinning without a width: every point.
    const int columns =
        static_cast<int>(std::clamp(NumberAt(request, "columns").value_or(0.0), 0.0, 1e5));
    Json reply = {{"ok", true},
                  {"first", AxisJson(*first.axis)},
                  {"chart", ChartJson(*chart, *first.axis, columns)}};
    if (second) {
        reply["second"] = AxisJson(*second);
    }
    return reply;
}

Json CWebCase::SolveFor(const Json& request) {
    const CTethraDoc& doc = *m_doc;
    const InputInfo* input = InputByKey(TextOr(request, "input"));
    const ResultField* field = FindResultField(TextOr(request, "field"));
    if (input == nullptr || field == nullptr) {
        return Refused("choose the input to find and the result it must give");
    }
    const std::optional<double> target = FormNumber(TextOr(request, "target"));
    if (!target) {
        return Refused("the target of the " + std::string(field->noun) + " is not a number");
    }
    SolveRequest solve{input->id, field, *target, std::nullopt};
    const std::string from = TextOr(request, "from");
    const std::string to = TextOr(request, "to");
    if (!from.empty() || !to.empty()) {
        const std::optional<double> a = FormNumber(from);
        const std::optional<double> b = FormNumber(to);
        if (!a || !b) {
            return Refused("the range to search needs two numbers, from and to");
        }
        solve.within = SolveRange{*a, *b};
    }
    if (const std::optional<SolveRefusal> refusal = CheckSolveRequest(doc, solve)) {
        return Refused(Capitalised(refusal->text) + ".");
    }
    const SolveResult result = Solve(doc, solve);
    const UnitSystem units = doc.Units();
    Json reply = {{"ok", true},
                  {"range",
                   {{"from", FormatTypedNumber(result.range.from)},
                    {"to", FormatTypedNumber(result.range.to)}}}};
    if (result.status != SolveStatus::Found) {
        reply["found"] = false;
        reply["message"] = Capitalised(SolveWhyText(result, solve, units, NARROWING)) + ".";
        return reply;
    }
    // What the case gives there, as the terminal prints it above the case's report.
    CaseInputs typed = doc.Inputs();
    input->Set(typed, result.input);
    const CaseEvaluation there = Evaluate(doc, typed);
    const double achieved = there.results.*field->member;
    reply["found"] = true;
    reply["input"] = input->key;
    reply["value"] = result.input;
    reply["shown"] = Capitalised(input->noun) + " " +
                     WithUnit(SignificantText(result.input), input->Unit(units));
    const auto [valueLine, fieldLine] = SolveFoundLines(solve, result.input, achieved, units);
    reply["lines"] = {valueLine, fieldLine};
    return reply;
}

// The stopwatch: each lap, the mean, and what that lap time means for the case through solve.
Json CWebCase::Laps(const Json& request) {
    std::vector<double> laps;
    const auto times = request.find("laps");
    if (times != request.end() && times->is_array()) {
        for (const Json& lap : *times) {
            if (lap.is_number() && std::isfinite(lap.get<double>()) && lap.get<double>() > 0.0) {
                laps.push_back(lap.get<double>());
            }
        }
    }
    Json reply = {{"ok", true}};
    reply["running"] = FormatReportText("%.1lf s", {NumberAt(request, "running").value_or(0.0)});
    Json lapTexts = Json::array();
    double sum = 0.0;
    for (const double lap : laps) {
        lapTexts.push_back(FormatReportText("%.2lf s", {lap}));
        sum += lap;
    }
    reply["laps"] = std::move(lapTexts);
    if (laps.empty()) {
        return reply;
    }
    const double mean = sum / static_cast<double>(laps.size());
    reply["mean"] = FormatReportText("%.3lf s", {mean});

    // The laps and their time, through the one entry of a timing, as Timed Laps takes them.
    const CTethraDoc& doc = *m_doc;
    const double count = static_cast<double>(laps.size());
    const TimedLapsSolve solve = SolveTimedLaps(doc, count, sum);
    const SolveResult& result = solve.result;
    if (result.status != SolveStatus::Found) {
        reply["message"] =
            Capitalised(SolveWhyText(result, solve.request, doc.Units(), TIMED_LAPS_NARROWING)) +
            ".";
        return reply;
    }
    CaseInputs typed = doc.Inputs();
    InputInfoOf(InputId::Airspeed).Set(typed, result.input);
    const CaseEvaluation there = Evaluate(doc, typed);
    Json figures = Json::array();
    for (const char* name : {"airSpeed", "lineTension", "safeLoadPercent", "tensionG"}) {
        const ResultField& shown = *FindResultField(name);
        figures.push_back({{"name", Capitalised(shown.noun)},
                           {"value", WithUnit(SignificantText(there.results.*shown.member),
                                              shown.Unit(doc.Units()))}});
    }
    reply["airspeed"] = result.input;
    reply["timing"] = {{"laps", count}, {"time", sum}};
    reply["figures"] = std::move(figures);
    return reply;
}

// The stopwatch's laps used in the case: the airspeed found for them with the timing, as Timed
// Laps' OK sets it. Each is checked as the sheet checks it typed.
Json CWebCase::Timed(const Json& request) {
    InputCheck laps;
    InputCheck time;
    for (const auto& [id, check] :
         {std::pair{InputId::TimedLaps, &laps}, std::pair{InputId::TimedTime, &time}}) {
        const InputInfo& input = InputInfoOf(id);
        const std::optional<double> value =
            NumberAt(request, id == InputId::TimedLaps ? "laps" : "time");
        *check = CheckInputText(input, value ? ShortestText(*value) : std::string("none"));
        if (!check->value) {
            return Refused(Capitalised(input.noun) + ": " + check->prompt);
        }
    }
    const TimedLapsSolve solve = ApplyTimedLaps(*m_doc, *laps.value, *time.value);
    if (solve.result.status != SolveStatus::Found) {
        return Refused(Capitalised(SolveWhyText(solve.result, solve.request, m_doc->Units(),
                                                TIMED_LAPS_NARROWING)) +
                       ".");
    }
    return State();
}

// A value that a solve found, typed into the sheet as its OK would.
Json CWebCase::Apply(const Json& request) {
    const InputInfo* input = InputByKey(TextOr(request, "input"));
    const std::optional<double> value = NumberAt(request, "value");
    if (input == nullptr || !value || !std::isfinite(*value)) {
        return Refused("there is no value to use");
    }
    CaseInputs typed = m_doc->Inputs();
    input->Set(typed, *value);
    m_doc->ConfirmInputSheet(typed);
    return State();
}

Json CWebCase::Call(const Json& request, std::span<const std::uint8_t> attachment,
                    std::vector<std::uint8_t>& reply) {
    const std::string op = TextOr(request, "op");
    if (op == "state") {
        return State();
    }
    if (op == "figures") {
        m_doc->UpdateForDrawing();  // the repaint, first
        return {{"ok", true}, {"figures", FiguresJson(CCaseView(*m_doc))}};
    }
    if (op == "new") {
        m_doc->OnNewDocument();
        return State();
    }
    if (op == "type") {
        return Type(request);
    }
    if (op == "units") {
        const std::string units = TextOr(request, "units");
        const std::optional<UnitSystem> unitSystem = UnitsNamed(units);
        if (!unitSystem) {
            return Refused("there is no unit system '" + units + "'");
        }
        m_doc->ConfirmUnits(*unitSystem);
        return State();
    }
    if (op == "name") {
        m_doc->ConfirmCaseName(TextOr(request, "name"));
        return State();
    }
    if (op == "class") {
        const std::string id = TextOr(request, "id");
        const std::optional<std::string> known = KnownClassId(id);
        if (!known) {
            return Refused("there is no class '" + id + "'");
        }
        m_doc->ConfirmEventClass(*known);
        return State();
    }
    if (op == "address") {
        return Address(request);
    }
    if (op == "link") {
        return Link();
    }
    if (op == "open") {
        return Open(request, attachment);
    }
    if (op == "save") {
        return Save(reply);
    }
    if (op == "sweep") {
        return Sweep(request);
    }
    if (op == "solve") {
        return SolveFor(request);
    }
    if (op == "apply") {
        return Apply(request);
    }
    if (op == "laps") {
        return Laps(request);
    }
    if (op == "timed") {
        return Timed(request);
    }
    if (op == "clock") {
        const std::optional<double> seconds = NumberAt(request, "seconds");
        if (!seconds || !(*seconds >= 0.0 && *seconds <= 4294967295.0)) {
            return Refused("the clock takes seconds since 1970 that fit 32 bits");
        }
        m_fixedClock = static_cast<std::uint32_t>(*seconds);
        const std::time_t at = *m_fixedClock;
        m_doc->SetClock([at] { return at; });
        return {{"ok", true}};
    }
    return Refused("there is no request '" + op + "'");
}

// The tables the page builds its forms from.
Json Describe() {
    Json inputs = Json::array();
    for (const InputInfo& input : CASE_INPUTS) {
        Json entry = {
            {"key", input.key},
            {"option", input.option},
            {"label", input.label},
            {"noun", input.noun},
            {"whole", input.wholeNumber},
            {"unit",
             {{"si", SheetUnitText(input, UNITS_SI)}, {"us", SheetUnitText(input, UNITS_US)}}},
            // A timing is no input of the computation: no chart varies it, no solve finds it.
            {"computed", IsComputedWith(input)},
            {"solvable", !input.wholeNumber && IsComputedWith(input)},
            {"optional", input.optional},
        };
        if (input.hasRange) {
            entry["range"] = {{"min", input.min}, {"max", input.max}};
        }
        inputs.push_back(std::move(entry));
    }
    // The desktop's sheet's pages, as groups of the page's form.
    Json groups = Json::array();
    for (const SheetPage& page : SHEET_PAGES) {
        Json keys = Json::array();
        for (const InputId id : page.shown) {
            keys.push_back(InputInfoOf(id).key);
        }
        groups.push_back({{"title", page.title}, {"inputs", std::move(keys)}});
    }
    Json results = Json::array();
    for (const ResultField& field : RESULT_FIELDS) {
        results.push_back({{"name", field.name},
                           {"label", Capitalised(field.noun)},
                           {"unit", {{"si", field.unitSI}, {"us", field.unitUS}}}});
    }
    return {
        {"version", TETHRA_VERSION},
        {"fileMaxBytes", CASE_FILE_MAX_BYTES},
        {"inputs", std::move(inputs)},
        {"groups", std::move(groups)},
        {"notGiven", NOT_GIVEN_TEXT},
        {"results", std::move(results)},
        {"solve", {{"input", "airspeed"}, {"field", "lapTime"}}},
        {"classes", ClassesJson()},
        {"checkTheRuleBook", Capitalised(CHECK_THE_RULE_BOOK) + "."},
        {"chart",
         {{"input", InputInfoOf(FIRST_CHART_INPUT).key},
          {"fields", {FIRST_CHART_FIELD}},
          {"mostPoints", CHART_MOST_POINTS},
          {"mostLines", CHART_MOST_LINES}}},
    };
}

// A reply: the JSON's length and the attachment's, as 32-bit little-endian numbers, then both.
std::uint8_t* Reply(const Json& json, std::span<const std::uint8_t> attachment = {}) {
    const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    auto* block = static_cast<std::uint8_t*>(std::malloc(8 + text.size() + attachment.size()));
    if (block == nullptr) {
        return nullptr;
    }
    const auto put = [block](std::size_t at, std::size_t value) {
        for (int i = 0; i < 4; ++i) {
            block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    };
    put(0, text.size());
    put(4, attachment.size());
    std::memcpy(block + 8, text.data(), text.size());
    if (!attachment.empty()) {
        std::memcpy(block + 8 + text.size(), attachment.data(), attachment.size());
    }
    return block;
}

}  // namespace

// The exports, in C, for the page's loader (web/src/core.js).
extern "C" {

__attribute__((export_name("tethra_alloc"))) std::uint8_t* tethra_alloc(std::uint32_t size) {
    return static_cast<std::uint8_t*>(std::malloc(std::max<std::uint32_t>(size, 1)));
}

__attribute__((export_name("tethra_free"))) void tethra_free(std::uint8_t* block) {
    std::free(block);
}

__attribute__((export_name("tethra_describe"))) std::uint8_t* tethra_describe() {
    return Reply(Describe());
}

__attribute__((export_name("tethra_case_new"))) CWebCase* tethra_case_new() {
    return std::make_unique<CWebCase>().release();  // the page owns it until tethra_case_free
}

__attribute__((export_name("tethra_case_free"))) void tethra_case_free(CWebCase* webCase) {
    std::unique_ptr<CWebCase> owned(webCase);
}

__attribute__((export_name("tethra_case_call"))) std::uint8_t* tethra_case_call(
    CWebCase* webCase, const std::uint8_t* request, std::uint32_t requestSize,
    const std::uint8_t* attachment, std::uint32_t attachmentSize) {
    const Json parsed = Json::parse(request, request + requestSize, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return Reply(Refused("the request is not a JSON object"));
    }
    std::vector<std::uint8_t> bytes;
    const Json answer = webCase->Call(parsed, {attachment, attachmentSize}, bytes);
    return Reply(answer, bytes);
}
}
