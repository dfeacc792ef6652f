/*
 * Reads tables of event classes from JSON, checks them strictly and words their rules as text.
 * ParseEventClasses hands the text to a CClassReader, which goes through it class by class and
 * field by field and stops at the first fault, with a message that names the file, the class and
 * the field. A figure keeps its source's wording beside its value in SI, so listings can quote the
 * one and checks can calculate with the other. The built-in table passes through the same reader,
 * and WithUserClasses lays a user's classes over it by id. The functions that word the rules rely
 * on the combinations of fields that the reader lets through.
 */
#include "document/event_classes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>

#include "base/number_text.h"
#include "base/units.h"
#include "document/typed_number.h"
#include "resources/event_classes_text.h"

using nlohmann::json;

namespace {

enum class Dimension : std::uint8_t { Length, Mass };

// One unit that a figure may be written in. The name is matched exactly, capitals included, and
// the dimension keeps a weight out of a length field.
struct FigureUnit {
    std::string_view name;
    Dimension dimension;
    double si;  // metres or kilograms in one
};

// 0.3048 m / 12 = 0.0254 m.
constexpr double IN_IN_M = FT_IN_M / IN_PER_FT;
// Sixteen ounces make a pound, so one is about 0.02835 kg.
constexpr double OZ_IN_KG = LBM_IN_KG / 16.0;

// The order here is the order in which messages offer the units. "lb" and "lbm" are one mass under
// two names, and a figure keeps the name it was written with.
constexpr FigureUnit kUnits[] = {
    {"mm", Dimension::Length, M_PER_MM}, {"cm", Dimension::Length, 1.0 / CM_PER_M},
    {"m", Dimension::Length, 1.0},       {"in", Dimension::Length, IN_IN_M},
    {"ft", Dimension::Length, FT_IN_M},  {"mils", Dimension::Length, FT_IN_M* M_PER_MIL_OVER_FT},
    {"g", Dimension::Mass, 0.001},       {"kg", Dimension::Mass, 1.0},
    {"oz", Dimension::Mass, OZ_IN_KG},   {"lb", Dimension::Mass, LBM_IN_KG},
    {"lbm", Dimension::Mass, LBM_IN_KG},
};

// "mm, cm, m, in, ft or mils".
std::string UnitNames(Dimension dimension) {
    std::vector<std::string_view> names;
    for (const FigureUnit& unit : kUnits) {
        if (unit.dimension == dimension) {
            names.push_back(unit.name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name gets no separator and the last gets "or": the masses read "g, kg, oz, lb
        // or lbm".
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    }
    return text;
}

// The article is part of the noun because the messages put it straight after "give", "is not" and
// "is not a unit of".
const char* DimensionNoun(Dimension dimension) {
    return dimension == Dimension::Length ? "a length" : "a weight";
}

// The examples carry their own quotation marks, as they would stand in the file, so they must not
// go through Quoted again.
const char* DimensionExample(Dimension dimension) {
    return dimension == Dimension::Length ? "\"0.385 mm\" or \"52 ft 6 in\"" : "\"34 oz\"";
}

// Adds the marks without escaping what is inside, which suits messages but not the writing of
// JSON.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// After a figure whose tolerance no source gives.
constexpr const char NOT_JUDGED_TEXT[] = " (shown beside the case's: no tolerance found)";

// The fields a class may have, in the order a listing writes them.
constexpr std::string_view kClassFields[] = {
    "id",         "name",         "source",       "year",         "lines",
    "lineKind",   "diameterNote", "lineLength",   "circleRadius", "mostWeight",
    "weightNote", "pullTest",     "pullTestNote",
};

using FieldNames = std::span<const std::string_view>;

std::string FieldList(FieldNames fields) {
    std::string list;
    for (std::string_view field : fields) {
        list += (list.empty() ? "" : ", ") + Quoted(field);
    }
    return list;
}

// Reads one file of classes. Every check that fails sets the message and returns false, so
// that the first fault found is the one reported; nothing here throws, since the page's core
// is built without exceptions.
class CClassReader {
public:
    // The name is copied. It begins each message and becomes the origin of each class read, so an
    // empty name, as for the built-in table, leaves the origin empty.
    explicit CClassReader(const std::string& fileName) : m_fileName(fileName) {}

    // On failure the table may already hold the classes before the fault, so a caller must discard
    // it.
    bool Read(std::string_view text, EventClassTable& table);
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& what);
    // Like Fail, it returns false, so that a check can report and give up in one return statement.
    bool FailAt(const std::string& field, const std::string& what) {
        return Fail("field " + Quoted(field) + ": " + what);
    }
    bool SyntaxError(std::string_view text);
    bool ReadClass(const json& object, std::size_t index, EventClass& out);
    bool ReadId(const json& object, std::size_t index, EventClass& out);
    bool ReadText(const json& object, std::string_view field, bool required, std::string& out);
    bool ReadYear(const json& object, std::optional<std::int32_t>& out);
    bool ReadLines(const json& object, std::vector<LineAlternative>& out);
    bool ReadLengthRule(const json& object, std::optional<LengthRule>& out);
    bool ReadPullTest(const json& object, std::optional<PullTestRule>& out);
    bool ReadFigure(const json& value, const std::string& field, Dimension dimension,
                    RuleFigure& out);
    bool ReadFigureField(const json& object, std::string_view field, const std::string& path,
                         Dimension dimension, std::optional<RuleFigure>& out);
    bool CheckKeys(const json& object, const std::string& path, FieldNames known);
    // The span points into the braced list, which lives only until the call returns; CheckKeys
    // must not keep it.
    bool CheckKeys(const json& object, const std::string& path,
                   std::initializer_list<std::string_view> known) {
        return CheckKeys(object, path, FieldNames(known.begin(), known.size()));
    }
    bool NoteNeedsRule(const EventClass& c);

    std::string m_fileName;
    std::string m_where;  // the class being read, for messages
    std::string m_error;
};

// Puts the place before the fault, from the widest to the narrowest: a file name, then class
// "f2d", then what FailAt adds, as field "year". m_where is empty while the top level of the file
// is being read, and is then left out.
bool CClassReader::Fail(const std::string& what) {
    m_error = m_fileName + ": " + (m_where.empty() ? "" : m_where + ": ") + what;
    return false;
}

// nlohmann's own parser finds where the text stops being JSON; this one only keeps that
// place and the reason.
class CSyntaxErrorFinder : public nlohmann::json_sax<json> {
public:
    // Each of these events returns true to let the parser go on to the next one; nothing of the
    // content is kept.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        // Returning false ends the parse, so the first error is the one kept. The reason is copied
        // into a string because the exception belongs to the parser.
        m_position = position;
        m_reason = error.what();
        return false;
    }

    std::size_t m_position = 0;
    std::string m_reason;
};

// The parse in Read reports a failure without its place, so the text is parsed a second time here.
// This costs time only for a file that is refused anyway.
bool CClassReader::SyntaxError(std::string_view text) {
    CSyntaxErrorFinder finder;
    json::sax_parse(text, &finder);
    // The parser counts the character it stopped at.
    const std::size_t end =
        std::min(text.size(), finder.m_position > 0 ? finder.m_position - 1 : 0);
    const std::size_t line = 1 + std::count(text.begin(), text.begin() + end, '\n');
    // The search begins before the stop, so that a line break at the stop itself still belongs to
    // the line it ends. In the same text the break is at 1, and the column is 4 - 2 + 1 = 3, where
    // the "x" stands.
    const std::size_t lineStart = text.rfind('\n', end == 0 ? 0 : end - 1);
    const std::size_t column = end - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
    std::string reason = finder.m_reason;
    // Cuts the parser's own prefix, whose place would repeat the line and column given here. A
    // reason without ": " is kept whole.
    const std::size_t colon = reason.find(": ");
    if (colon != std::string::npos) {
        reason = reason.substr(colon + 2);
    }
    return Fail("line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": the text is not JSON (" + reason +
                "); a file of classes is JSON, as tethra-cli classes --format json writes it");
}

bool CClassReader::Read(std::string_view text, EventClassTable& table) {
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // has to be tested before anything else is asked of the document.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return SyntaxError(text);
    }
    if (!document.is_object()) {
        return Fail(
            "the file is not a JSON object with a list of \"classes\": see tethra-cli "
            "classes --format json for the form");
    }
    // Unknown names are refused and not skipped, so a misspelt field cannot silently drop a rule.
    if (!CheckKeys(document, "", {"about", "classes"})) {
        return false;
    }
    if (const auto about = document.find("about"); about != document.end() && !about->is_string()) {
        return FailAt("about", "is not a text: give it in double quotes, or leave it out");
    }
    const auto classes = document.find("classes");
    if (classes == document.end() || !classes->is_array()) {
        return FailAt("classes", classes == document.end()
                                     ? "is missing: the file lists its classes under \"classes\""
                                     : "is not a list: give the classes in [ ]");
    }
    for (std::size_t i = 0; i < classes->size(); ++i) {
        EventClass c;
        if (!ReadClass((*classes)[i], i, c)) {
            return false;
        }
        // The table holds the classes read so far from this file alone, so this finds repeats
        // within the file. An id shared with the built-in table is no fault; MergeEventClasses
        // settles it.
        if (table.Find(c.id) != nullptr) {
            m_where = "class " + Quoted(c.id);
            return FailAt("id", "the file has two classes of this id: give each its own id");
        }
        c.origin = m_fileName;
        table.classes.push_back(std::move(c));
        // The class is finished, so a later message must not name it as its place.
        m_where.clear();
    }
    return true;
}

bool CClassReader::CheckKeys(const json& object, const std::string& path, FieldNames known) {
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            // A nested field is named with its parent, as "lineLength.leest"; at the top level of
            // a class or of the file the path is empty.
            const std::string field = path.empty() ? item.key() : path + "." + item.key();
            return FailAt(field, "is not a field of this program: use " + FieldList(known));
        }
    }
    return true;
}

bool CClassReader::ReadId(const json& object, std::size_t index, EventClass& out) {
    // Until the id is known to be good, messages count the class by its place, from 1: index 2 is
    // class 3 of "classes".
    m_where = "class " + std::to_string(index + 1) + " of \"classes\"";
    const auto id = object.find("id");
    if (id == object.end() || !id->is_string()) {
        return FailAt("id", id == object.end() ? "is missing: every class has an id, as \"f2d\""
                                               : "is not a text: give it in double quotes");
    }
    const std::string& text = id->get_ref<const std::string&>();
    // IsClassId would refuse this word too, but its message describes the allowed characters;
    // testing here first gives the real reason.
    if (text == NO_CLASS_ID) {
        return FailAt("id", Quoted(text) + " stands for no class: give the class another id");
    }
    if (!IsClassId(text)) {
        return FailAt("id", Quoted(text) + " is not an id: use 1 to " +
                                std::to_string(CLASS_ID_MAX_CHARS) +
                                " lower-case letters, digits and '-', beginning with a letter, "
                                "as \"nw-speed\"");
    }
    out.id = text;
    // From here on, messages name the class by its id, which is why ReadId has to run before the
    // other fields are read.
    m_where = "class " + Quoted(text);
    return true;
}

bool CClassReader::ReadText(const json& object, std::string_view field, bool required,
                            std::string& out) {
    const auto value = object.find(field);
    if (value == object.end()) {
        // An optional text that is absent leaves out as it was, empty in a new class. As a present
        // but empty text is refused below, an empty string in a class read here means that the
        // field was not given.
        return !required || FailAt(std::string(field), "is missing: every class has one");
    }
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        return FailAt(std::string(field), "is not a text: give it in double quotes, not empty");
    }
    const std::string& text = value->get_ref<const std::string&>();
    // A listing and the report write each text on one line.
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
        // The cast above matters where char is signed: the bytes of a UTF-8 character such as "×"
        // would be negative there and would count as control characters.
        return FailAt(std::string(field),
                      "holds a line break, a tab or another control character: give it as "
                      "plain text on one line");
    }
    out = text;
    return true;
}

bool CClassReader::ReadYear(const json& object, std::optional<std::int32_t>& out) {
    const auto year = object.find("year");
    if (year == object.end()) {
        return true;
    }
    // Needs a JSON integer, so "2011" in quotes and 2011.0 are both refused. The range is tested
    // in 64 bits, before the value is narrowed.
    if (!year->is_number_integer() || year->get<std::int64_t>() < 1 ||
        year->get<std::int64_t>() > 9999) {
        return FailAt("year", "is not a year: give the source's year as a number, as 2011");
    }
    out = static_cast<std::int32_t>(year->get<std::int64_t>());
    return true;
}

bool CClassReader::ReadFigure(const json& value, const std::string& field, Dimension dimension,
                              RuleFigure& out) {
    const std::string example = std::string(" as ") + DimensionExample(dimension);
    if (!value.is_string()) {
        return FailAt(field, "is not a figure: give " + std::string(DimensionNoun(dimension)) +
                                 " with its unit in double quotes," + example);
    }
    const std::string& text = value.get_ref<const std::string&>();
    // Built aside and moved to the output at the end, so a refused figure leaves the output as it
    // was. The text is kept as the source wrote it, for listings.
    RuleFigure figure{text, 0.0, {}};
    std::size_t terms = 0;
    std::size_t at = 0;
    // Takes the next word between blanks and moves past it; an empty word means the end of the
    // text. The words are views into the JSON string and are valid only as long as it is.
    const auto nextWord = [&]() {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string::npos) {
            at = text.size();
            return std::string_view();
        }
        const std::size_t end = std::min(text.find(' ', start), text.size());
        at = end;
        return std::string_view(text).substr(start, end - start);
    };
    // Reads pairs of a number and a unit and adds them up: "52 ft 6 in" is 52 × 0.3048 + 6 ×
    // 0.0254 = 16.002 m. The loop ends where a number would begin but the text is over.
    for (std::string_view number = nextWord(); !number.empty(); number = nextWord()) {
        const TypedNumber typed = ParseTypedNumber(number, false);
        if (typed.problem != TypedNumber::Problem::None) {
            return FailAt(field, Quoted(text) + ": " + Quoted(number) +
                                     " is not a number; give a number, a blank and a unit," +
                                     example);
        }
        // Holds for each term, not just for the sum, so "52 ft 0 in" is refused. Written as a
        // negation, the test also refuses a value that is not a number.
        if (!(typed.value > 0.0)) {
            return FailAt(field,
                          Quoted(text) + " is not above zero: give the source's figure," + example);
        }
        const std::string_view unitName = nextWord();
        const auto unit = std::find_if(std::begin(kUnits), std::end(kUnits),
                                       [&](const FigureUnit& u) { return u.name == unitName; });
        // An empty unit name matches nothing in the table, so a number at the end without its unit
        // is caught here, as is a known unit of the other dimension.
        if (unit == std::end(kUnits) || unit->dimension != dimension) {
            return FailAt(field, Quoted(text) + " is not " + DimensionNoun(dimension) + ": " +
                                     (unitName.empty() ? std::string("the unit is missing")
                                                       : Quoted(unitName) + " is not a unit of " +
                                                             DimensionNoun(dimension)) +
                                     "; use " + UnitNames(dimension) + "," + example);
        }
        figure.si += typed.value * unit->si;
        // The unit is kept for a figure of one term. A second term empties it, which tells the
        // users of the figure that no single unit describes its text.
        figure.unit = ++terms == 1 ? std::string(unit->name) : std::string();
    }
    // Reached for a text that is empty or holds only blanks, since the loop then never runs.
    if (terms == 0) {
        return FailAt(field, "is empty: give " + std::string(DimensionNoun(dimension)) +
                                 " with its unit," + example);
    }
    // Numbers that are finite as typed can still overflow when multiplied by the unit or added up.
    if (!std::isfinite(figure.si)) {
        return FailAt(field, Quoted(text) + " is too large: give the source's figure," + example);
    }
    out = std::move(figure);
    return true;
}

bool CClassReader::ReadFigureField(const json& object, std::string_view field,
                                   const std::string& path, Dimension dimension,
                                   std::optional<RuleFigure>& out) {
    const auto value = object.find(field);
    // An absent field is no fault and leaves the output empty. The caller decides whether the rule
    // can do without it.
    if (value == object.end()) {
        return true;
    }
    RuleFigure figure;
    if (!ReadFigure(*value, path.empty() ? std::string(field) : path + "." + std::string(field),
                    dimension, figure)) {
        return false;
    }
    out = std::move(figure);
    return true;
}

bool CClassReader::ReadLines(const json& object, std::vector<LineAlternative>& out) {
    const auto lines = object.find("lines");
    if (lines == object.end()) {
        return true;
    }
    const std::string how =
        "give a list of the ways to meet the rule, as [{\"count\": 2, \"leastDiameter\": "
        "\".018 in\"}]";
    // An empty list is refused, so a class with no alternatives is one that did not mention lines
    // at all.
    if (!lines->is_array() || lines->empty()) {
        return FailAt("lines", "is not a list of alternatives: " + how);
    }
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const json& item = (*lines)[i];
        // Messages count the alternatives from 1, unlike the index: the first one is lines[1].
        const std::string path = "lines[" + std::to_string(i + 1) + "]";
        if (!item.is_object()) {
            return FailAt(path, "is not an alternative: " + how);
        }
        if (!CheckKeys(item, path, {"count", "leastDiameter"})) {
            return false;
        }
        LineAlternative alternative;
        if (const auto count = item.find("count"); count != item.end()) {
            if (!count->is_number_integer() || count->get<std::int64_t>() < 1 ||
                count->get<std::int64_t>() > 5) {
                return FailAt(path + ".count",
                              "is not a number of lines: give a whole number "
                              "from 1 to 5");
            }
            alternative.count = static_cast<std::int32_t>(count->get<std::int64_t>());
        }
        if (!ReadFigureField(item, "leastDiameter", path, Dimension::Length,
                             alternative.leastDiameter)) {
            return false;
        }
        // An alternative with neither would allow everything while looking like a rule.
        if (!alternative.count && !alternative.leastDiameter) {
            return FailAt(path, "says nothing: give a \"count\", a \"leastDiameter\" or both");
        }
        for (const LineAlternative& other : out) {
            // Two absent counts compare equal as well, so at most one alternative is for any
            // number of lines. The diameter check takes the first match it finds and so depends on
            // there being no second.
            if (other.count == alternative.count) {
                return FailAt(path + ".count", "is given twice: give each number of lines once");
            }
        }
        out.push_back(std::move(alternative));
    }
    return true;
}

bool CClassReader::ReadLengthRule(const json& object, std::optional<LengthRule>& out) {
    const auto value = object.find("lineLength");
    if (value == object.end()) {
        return true;
    }
    const std::string how =
        "give {\"least\": \"70 ft\"}, {\"least\": \"52 ft\", \"most\": \"70 ft\"}, "
        "{\"nominal\": \"15.92 m\", \"tolerance\": \"0.04 m\"}, or {\"nominal\": \"15.92 m\"} "
        "alone for a length whose tolerance was not found";
    if (!value->is_object()) {
        return FailAt("lineLength", "is not a rule on the line length: " + how);
    }
    if (!CheckKeys(*value, "lineLength", {"least", "most", "nominal", "tolerance"})) {
        return false;
    }
    LengthRule rule;
    const std::string path = "lineLength";
    if (!ReadFigureField(*value, "least", path, Dimension::Length, rule.least) ||
        !ReadFigureField(*value, "most", path, Dimension::Length, rule.most) ||
        !ReadFigureField(*value, "nominal", path, Dimension::Length, rule.nominal) ||
        !ReadFigureField(*value, "tolerance", path, Dimension::Length, rule.tolerance)) {
        return false;
    }
    // A rule is either limits or a nominal length, never a mixture; these two flags say which kind
    // of field the file gave.
    const bool limits = rule.least || rule.most;
    const bool nominal = rule.nominal || rule.tolerance;
    // A nominal length alone is shown beside the case's and not judged; a tolerance needs one.
    if (limits == nominal || (rule.tolerance && !rule.nominal)) {
        // The first half of the condition catches both kinds at once and neither kind: "least"
        // with "nominal" gives "both limits and a nominal", and { } gives "nothing". The second
        // half catches a tolerance alone, which is "half of a rule".
        return FailAt(path, "gives " +
                                std::string(limits && nominal   ? "both limits and a nominal"
                                            : limits || nominal ? "half of a rule"
                                                                : "nothing") +
                                ": " + how);
    }
    if (rule.tolerance) {
        // Keeps the lower bound above zero. With "15.92 m" and "0.04 m" the bounds are 15.88 m and
        // 15.96 m; a tolerance equal to the nominal length is refused.
        if (!(rule.tolerance->si < rule.nominal->si)) {
            return FailAt(path + ".tolerance", Quoted(rule.tolerance->text) +
                                                   " is not less than the nominal length " +
                                                   Quoted(rule.nominal->text));
        }
        rule.leastSI = rule.nominal->si - rule.tolerance->si;
        rule.mostSI = rule.nominal->si + rule.tolerance->si;
    } else if (limits) {
        // A limit that is not given leaves its bound absent, which the length check reads as no
        // bound on that side. A nominal length alone sets neither.
        if (rule.least) {
            rule.leastSI = rule.least->si;
        }
        if (rule.most) {
            rule.mostSI = rule.most->si;
        }
        // Compared in SI because the two limits may use different units: "70 ft" is 21.336 m and
        // so is refused as the least beside a most of "20 m". Equal limits are allowed.
        if (rule.least && rule.most && rule.least->si > rule.most->si) {
            return FailAt(path + ".least", Quoted(rule.least->text) + " is more than \"most\" " +
                                               Quoted(rule.most->text) +
                                               ": give the shorter length as \"least\"");
        }
    }
    out = std::move(rule);
    return true;
}

bool CClassReader::ReadPullTest(const json& object, std::optional<PullTestRule>& out) {
    const auto value = object.find("pullTest");
    if (value == object.end()) {
        return true;
    }
    const std::string how = "give {\"g\": 40} for a test of 40 g, or {\"timesWeight\": 10}";
    // Exactly one entry is allowed, which makes the two forms exclude each other; CheckKeys alone
    // would accept both together.
    if (!value->is_object() || value->size() != 1) {
        return FailAt("pullTest", "is not one pull test: " + how);
    }
    if (!CheckKeys(*value, "pullTest", {"g", "timesWeight"})) {
        return false;
    }
    // The object has one entry by now, and CheckKeys has accepted its name, so the first entry is
    // the whole rule and a key other than "g" must be "timesWeight".
    const auto item = value->items().begin();
    const std::string key = item.key();
    const json& factor = item.value();
    if (!factor.is_number() || !(factor.get<double>() > 0.0) ||
        !std::isfinite(factor.get<double>())) {
        return FailAt("pullTest." + key, "is not a number above zero: " + how);
    }
    out = PullTestRule{key == "g" ? PullTestRule::Form::G : PullTestRule::Form::TimesWeight,
                       factor.get<double>()};
    return true;
}

// A note is printed after the figure it qualifies, so without that figure it would never be shown;
// it is refused here and not lost silently. Needs the whole class, as it compares fields with one
// another.
bool CClassReader::NoteNeedsRule(const EventClass& c) {
    const bool anyDiameter =
        std::any_of(c.lines.begin(), c.lines.end(),
                    [](const LineAlternative& a) { return a.leastDiameter.has_value(); });
    if (!c.diameterNote.empty() && !anyDiameter) {
        return FailAt("diameterNote", "is given without a least diameter in \"lines\"");
    }
    if (!c.weightNote.empty() && !c.mostWeight) {
        return FailAt("weightNote", "is given without \"mostWeight\"");
    }
    if (!c.pullTestNote.empty() && !c.pullTest) {
        return FailAt("pullTestNote", "is given without \"pullTest\"");
    }
    return true;
}

bool CClassReader::ReadClass(const json& object, std::size_t index, EventClass& out) {
    // Tested before ReadId, which looks for a field and expects an object. The place is set here
    // because ReadId has not yet done so.
    if (!object.is_object()) {
        m_where = "class " + std::to_string(index + 1) + " of \"classes\"";
        return Fail(
            "is not a class: give each class as { } with its \"id\", \"name\" and "
            "\"source\"");
    }
    // The chain stops at the first step that returns false, so its order decides which fault is
    // reported. ReadId comes first because it sets the place for later messages, then the field
    // names, so that a misspelt "source" is reported as unknown and not as missing. NoteNeedsRule
    // comes last, when all fields are filled.
    return ReadId(object, index, out) && CheckKeys(object, "", kClassFields) &&
           ReadText(object, "name", true, out.name) &&
           ReadText(object, "source", true, out.source) && ReadYear(object, out.year) &&
           ReadLines(object, out.lines) && ReadText(object, "lineKind", false, out.lineKind) &&
           ReadText(object, "diameterNote", false, out.diameterNote) &&
           ReadLengthRule(object, out.lineLength) &&
           ReadFigureField(object, "circleRadius", "", Dimension::Length, out.circleRadius) &&
           ReadFigureField(object, "mostWeight", "", Dimension::Mass, out.mostWeight) &&
           ReadText(object, "weightNote", false, out.weightNote) &&
           ReadPullTest(object, out.pullTest) &&
           ReadText(object, "pullTestNote", false, out.pullTestNote) && NoteNeedsRule(out);
}

}  // namespace

std::string NumberOfLinesText(std::int32_t count) {
    return std::to_string(count) + (count == 1 ? " line" : " lines");
}

// Words the rule from the sources' texts, not from the SI bounds, so nothing is converted or
// rounded. The order of the tests matters: a nominal length without a tolerance has to leave
// first, since the next branch dereferences the tolerance.
std::string LengthRuleText(const LengthRule& l) {
    if (l.nominal && !l.tolerance) {
        return l.nominal->text;
    }
    if (l.nominal) {
        // "15.92 ± 0.04 m" when both are in one unit.
        const std::string suffix = " " + l.nominal->unit;
        std::string nominal = l.nominal->text;
        // Two units, as in "52 ft ± 2 in", both stay. The test of the ending matters too: a text
        // with a blank after its unit has that unit but does not end in it, and cutting by length
        // would take the wrong characters.
        if (!l.nominal->unit.empty() && l.nominal->unit == l.tolerance->unit &&
            nominal.ends_with(suffix)) {
            nominal.resize(nominal.size() - suffix.size());
        }
        return nominal + " ± " + l.tolerance->text;
    }
    if (l.least && l.most) {
        return "from " + l.least->text + " to " + l.most->text;
    }
    // The reader refuses a rule with no limit, so without a least there is a most to dereference.
    return l.least ? "at least " + l.least->text : "at most " + l.most->text;
}

std::string PullTestText(const EventClass& c) {
    if (!c.pullTest) {
        return {};
    }
    const std::string factor = SignificantText(c.pullTest->factor);
    // The note follows after a blank, so a factor of 10 with the note "without fuel" reads "10 ×
    // weight without fuel".
    const std::string text =
        c.pullTest->form == PullTestRule::Form::G ? factor + " g" : factor + " × weight";
    return c.pullTestNote.empty() ? text : text + " " + c.pullTestNote;
}

bool IsClassId(std::string_view id) {
    // The test for an empty id has to come before id[0] is read. Letters are compared as plain
    // ranges, so the result does not depend on the locale.
    if (id.empty() || id.size() > CLASS_ID_MAX_CHARS || id == NO_CLASS_ID || id[0] < 'a' ||
        id[0] > 'z') {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// The pointer leads into the vector of classes, so adding to the table can leave it dangling; use
// it before the table changes.
const EventClass* EventClassTable::Find(std::string_view id) const {
    const auto found = std::find_if(classes.begin(), classes.end(),
                                    [&](const EventClass& c) { return c.id == id; });
    return found == classes.end() ? nullptr : &*found;
}

// Follows the order of the table, so classes that a user adds come after the built-in ones.
std::string EventClassTable::KnownIds() const {
    std::string ids;
    for (const EventClass& c : classes) {
        ids += (ids.empty() ? "" : ", ") + c.id;
    }
    return ids;
}

EventClassesParse ParseEventClasses(std::string_view text, const std::string& fileName) {
    CClassReader reader(fileName);
    EventClassTable table;
    if (!reader.Read(text, table)) {
        // Classes read before the fault go with the local table: a caller gets either a whole
        // table or a message, not a part of one.
        return {std::nullopt, reader.Error()};
    }
    return {std::move(table), {}};
}

const EventClassTable& BuiltInEventClasses() {
    // The text is parsed at the first call and the table then kept for the rest of the run, so
    // references to it and pointers from its Find stay valid. If the text did not parse, the table
    // would be empty and the message dropped.
    static const EventClassTable table = [] {
        EventClassesParse parse = ParseEventClasses(BuiltInEventClassesText(), {});
        return parse.table ? std::move(*parse.table) : EventClassTable{};
    }();
    return table;
}

// The base is taken by value, so the caller's table stays as it was. A class of the same id is
// replaced as a whole, in its old place: a rule that the new one leaves out is gone, not
// inherited. Other classes go to the end in their own order.
EventClassTable MergeEventClasses(EventClassTable base, const EventClassTable& over) {
    for (const EventClass& c : over.classes) {
        const auto same = std::find_if(base.classes.begin(), base.classes.end(),
                                       [&](const EventClass& b) { return b.id == c.id; });
        if (same != base.classes.end()) {
            *same = c;
        } else {
            base.classes.push_back(c);
        }
    }
    return base;
}

EventClassesParse WithUserClasses(std::string_view text, const std::string& fileName) {
    // When the user's text is refused, the result goes back as it is, with the message and without
    // a table; the built-in classes are not put in its place.
    EventClassesParse parse = ParseEventClasses(text, fileName);
    if (parse.table) {
        parse.table = MergeEventClasses(BuiltInEventClasses(), *parse.table);
    }
    return parse;
}

std::vector<ClassRuleText> ClassRuleTexts(const EventClass& c) {
    std::vector<ClassRuleText> rules;
    // "0.385 mm, no minus tolerance", but "3.5 kg without fuel", as the sources word them.
    const auto withNote = [](std::string text, const std::string& note,
                             std::string_view separator = " ") {
        return note.empty() ? text : text + std::string(separator) + note;
    };
    std::string counts;
    std::string diameters;
    // With several alternatives, each diameter names its count: "0.3 mm with 1 line, 0.385 mm with
    // 2 lines". An alternative without a count adds nothing to the counts, and its diameter stands
    // alone.
    for (const LineAlternative& a : c.lines) {
        if (a.count) {
            counts += (counts.empty() ? "" : " or ") + std::to_string(*a.count);
        }
        if (a.leastDiameter) {
            diameters +=
                (diameters.empty() ? "" : ", ") + a.leastDiameter->text +
                (a.count && c.lines.size() > 1 ? " with " + NumberOfLinesText(*a.count) : "");
        }
    }
    // The rules are added in a fixed order that CChecker::Checks repeats, and under the same
    // names, so a change here has to be made there as well.
    if (!counts.empty()) {
        rules.push_back({"number of lines", counts});
    }
    if (!c.lineKind.empty()) {
        rules.push_back({"line kind", c.lineKind});
    }
    if (!diameters.empty()) {
        rules.push_back({"least line diameter", withNote(diameters, c.diameterNote, ", ")});
    }
    // Only a nominal length without a tolerance gets the remark that it is not judged, matching
    // the one case in which the length check gives no verdict.
    if (c.lineLength) {
        rules.push_back(
            {"line length",
             LengthRuleText(*c.lineLength) +
                 (c.lineLength->tolerance || !c.lineLength->nominal ? "" : NOT_JUDGED_TEXT)});
    }
    // Carries the remark every time, because the circle radius check never gives a verdict.
    if (c.circleRadius) {
        rules.push_back({"flight circle radius", c.circleRadius->text + NOT_JUDGED_TEXT});
    }
    if (c.mostWeight) {
        rules.push_back({"most weight", withNote(c.mostWeight->text, c.weightNote)});
    }
    if (c.pullTest) {
        rules.push_back({"pull test", PullTestText(c)});
    }
    return rules;
}

// Without a year the source stands alone, with no trailing comma.
std::string SourceWithYear(const EventClass& c) {
    return c.year ? c.source + ", " + std::to_string(*c.year) : c.source;
}

// The known ids are listed so that the reader can spot a misspelling or a class whose file was not
// loaded.
std::string UnknownClassNote(const std::string& id, const EventClassTable& table) {
    return "the case's class '" + id + "' is not among the known classes (" + table.KnownIds() +
           "): it is not checked";
}
