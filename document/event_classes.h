// Event classes: the published line rules of one event each (number of lines, least line
// diameter, line length, most weight, the pull test), kept as data. The built-in table is
// resources/event-classes.json; a user's own file of the same form is merged over it, since
// rules change each year and a club has its own. Only figures that a source gives are held:
// a rule that was not found is absent, and nothing is checked for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A figure of a rule as its source gives it ("0.385 mm", "52 ft 6 in") and its value in SI
// (metres or kilograms).
struct RuleFigure {
    std::string text;
    double si = 0.0;
    std::string unit;  // the unit of a figure of one term; empty for one of several

    bool operator==(const RuleFigure&) const = default;
};

// One way of meeting the lines rule: so many lines, each at least so thick. A case meets the
// rule when it meets one of its alternatives.
struct LineAlternative {
    std::optional<std::int32_t> count;        // absent: any number of lines
    std::optional<RuleFigure> leastDiameter;  // absent: no least diameter

    bool operator==(const LineAlternative&) const = default;
};

// The line length as the source gives it: limits, or a nominal length with a tolerance either
// way; and the limits in metres that follow (a side without a limit is absent). A nominal
// length whose tolerance no source gives has no limits: it is shown beside the case's.
struct LengthRule {
    std::optional<RuleFigure> least;
    std::optional<RuleFigure> most;
    std::optional<RuleFigure> nominal;
    std::optional<RuleFigure> tolerance;
    std::optional<double> leastSI;
    std::optional<double> mostSI;

    bool operator==(const LengthRule&) const = default;
};

// The pull test: a load of `factor` times the model's weight, which a source states in g
// ("40 g") or as a multiple of the weight ("10 x weight").
struct PullTestRule {
    enum class Form : std::uint8_t { G, TimesWeight };
    Form form = Form::G;
    double factor = 0.0;

    bool operator==(const PullTestRule&) const = default;
};

struct EventClass {
    std::string id;  // lower-case letters, digits and '-': "f2d", "nw-speed"
    std::string name;
    std::string source;
    std::optional<std::int32_t> year;
    std::vector<LineAlternative> lines;  // empty: no rule on the lines
    std::string lineKind;                // "multi-strand": shown, since a case does not say
    std::string diameterNote;            // "no minus tolerance"
    std::optional<LengthRule> lineLength;
    // The flight circle's radius, shown beside the case's: no source gives a tolerance.
    std::optional<RuleFigure> circleRadius;
    std::optional<RuleFigure> mostWeight;
    std::string weightNote;  // "without fuel"
    std::optional<PullTestRule> pullTest;
    std::string pullTestNote;
    // The file the class came from; empty for the built-in table. Not part of the rules.
    std::string origin;

    bool operator==(const EventClass&) const = default;
};

// The id that chooses no class, on the command line and in a page's address.
constexpr std::string_view NO_CLASS_ID = "none";
// Longer ids are refused.
constexpr std::size_t CLASS_ID_MAX_CHARS = 40;
// Larger files of classes are refused before they are read.
constexpr std::size_t CLASS_FILE_MAX_BYTES = 1024 * 1024;

// Whether `id` may name a class: 1 to CLASS_ID_MAX_CHARS lower-case ASCII letters, digits and
// '-', beginning with a letter, and not NO_CLASS_ID.
bool IsClassId(std::string_view id);

struct EventClassTable {
    std::vector<EventClass> classes;  // in the order they are listed

    // The class of that id, or null.
    const EventClass* Find(std::string_view id) const;
    // "f2a, f2b, ...", for messages.
    std::string KnownIds() const;

    bool operator==(const EventClassTable&) const = default;
};

struct EventClassesParse {
    std::optional<EventClassTable> table;  // absent when the text is refused
    std::string error;  // then: the file, the line or field, what is wrong and how to mend it
};

// Reads a file of classes from its text; `fileName` names it in messages and becomes each
// class's origin. All or nothing: one bad field refuses the whole file.
EventClassesParse ParseEventClasses(std::string_view text, const std::string& fileName);

// The built-in table, read once. Its text is part of the program and its test reads it; were
// it ever damaged, the table is empty rather than the program stopped.
const EventClassTable& BuiltInEventClasses();

// `over` merged over `base`: a class whose id `base` has replaces it in its place; a new one
// is added at the end, in the order of `over`.
EventClassTable MergeEventClasses(EventClassTable base, const EventClassTable& over);

// The built-in table with a user's file of classes merged over it, or the file's refusal (the
// built-in table is then all there is).
EventClassesParse WithUserClasses(std::string_view text, const std::string& fileName);

// A rule of a class as its source words it, for a list of the classes: what it is about
// ("least line diameter") and what it asks (".018 in with 2 lines").
struct ClassRuleText {
    std::string rule;
    std::string text;
};
std::vector<ClassRuleText> ClassRuleTexts(const EventClass& eventClass);

// "1 line", "2 lines".
std::string NumberOfLinesText(std::int32_t count);
// A rule on the line length in its source's words: "15.92 ± 0.04 m", "at least 70 ft",
// "15.92 m".
std::string LengthRuleText(const LengthRule& rule);
// The pull test as its source words it: "40 g", "10 × weight without fuel".
std::string PullTestText(const EventClass& eventClass);

// "FAI rules, quoted by CLAMF", with ", 2011" when the source has a year.
std::string SourceWithYear(const EventClass& eventClass);

// Why a case is not checked against its class: "the case's class 'club' is not among the
// known classes (f2a, ...): it is not checked".
std::string UnknownClassNote(const std::string& id, const EventClassTable& table);

// The words that end every list of class checks.
constexpr std::string_view CHECK_THE_RULE_BOOK = "check the current rule book";
