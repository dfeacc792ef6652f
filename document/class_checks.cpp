/*
 * Judges a computed case against the rules of one event class and words the outcome for display.
 * CheckAgainstClass makes a CChecker for a single call, and its Checks runs one method per rule; a
 * method whose rule the class lacks returns nothing and leaves no entry. Limits are held in SI and
 * turned into display units for their text, while the case's figures arrive in display units and
 * are turned into SI where they are compared. A check without a verdict is shown beside the case's
 * figure and not judged.
 */
#include "document/class_checks.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/units.h"
#include "document/case_view.h"

namespace {

// How a kind of figure is shown in each unit system: as the report's INPUT DATA shows it.
struct ShownFigure {
    // Must return the unit that unitSI or unitUS names for the same system, since the text joins
    // the two without checking.
    double (*fromSI)(double, UnitSystem);
    std::string_view unitSI;
    std::string_view unitUS;
    int decimalsSI;
    int decimalsUS;
};

constexpr ShownFigure LENGTH = {LengthFromSI, "m", "ft", 3, 2};
constexpr ShownFigure DIAMETER = {DiameterFromSI, "mm", "mils", 3, 2};
constexpr ShownFigure WEIGHT = {WeightFromSI, "kg", "lbm", 3, 3};

// Limits come from the source's units through SI; the case's figures from its display units.
constexpr double SLACK = 1e-9;

// The slack is a fraction of the limit, so a figure that went through display units and back still
// meets a limit it equals. For a limit of .018 in, 0.0004572 m, it is about 4.6e-13 m. A value
// that is not a number compares false and fails.
bool AtLeast(double value, double least) {
    return value >= least - SLACK * std::fabs(least);
}

// The mirror of AtLeast: a limit of 3.5 kg lets a weight pass up to 3.5000000035 kg.
bool AtMost(double value, double most) {
    return value <= most + SLACK * std::fabs(most);
}

class CChecker {
public:
    CChecker(const CCaseView& view, const EventClass& eventClass);

    ClassChecks Checks() const;

private:
    std::string Shown(double si, const ShownFigure& shown) const;
    // A limit, with the source's figure beside it when the source used another unit.
    std::string Limit(const RuleFigure& figure, const ShownFigure& shown) const;
    std::string Found(double displayValue, const ShownFigure& shown) const;

    std::optional<ClassCheck> NumberOfLines() const;
    std::optional<ClassCheck> LineKind() const;
    std::optional<ClassCheck> LeastDiameter() const;
    std::optional<ClassCheck> LineLength() const;
    std::optional<ClassCheck> CircleRadius() const;
    std::optional<ClassCheck> MostWeight() const;
    std::optional<ClassPullTest> PullTest() const;

    // This and m_used are references, so the class and the results behind the view must outlive
    // the checker.
    const EventClass& m_class;
    UnitSystem m_units;
    const LineResults& m_used;
};

CChecker::CChecker(const CCaseView& view, const EventClass& eventClass)
    : m_class(eventClass), m_units(view.Units()), m_used(view.Results()) {}

// Takes SI, whereas Found takes a value already in display units. Both are plain doubles, so the
// compiler does not notice the wrong choice.
std::string CChecker::Shown(double si, const ShownFigure& shown) const {
    const bool us = m_units == UNITS_US;
    return WithUnit(FixedText(shown.fromSI(si, m_units), us ? shown.decimalsUS : shown.decimalsSI),
                    us ? shown.unitUS : shown.unitSI);
}

// Compares unit names, not sizes: ".018 in" shown in SI becomes "0.457 mm (.018 in)". A figure of
// several terms, as "52 ft 6 in", has an empty unit name, so its own wording is added in either
// system.
std::string CChecker::Limit(const RuleFigure& figure, const ShownFigure& shown) const {
    const std::string_view unit = m_units == UNITS_US ? shown.unitUS : shown.unitSI;
    const std::string text = Shown(figure.si, shown);
    return figure.unit == unit ? text : text + " (" + figure.text + ")";
}

std::string CChecker::Found(double displayValue, const ShownFigure& shown) const {
    const bool us = m_units == UNITS_US;
    return WithUnit(FixedText(displayValue, us ? shown.decimalsUS : shown.decimalsSI),
                    us ? shown.unitUS : shown.unitSI);
}

std::optional<ClassCheck> CChecker::NumberOfLines() const {
    const auto& lines = m_class.lines;
    // An alternative without a number of lines allows any.
    if (lines.empty() || std::any_of(lines.begin(), lines.end(),
                                     [](const LineAlternative& a) { return !a.count; })) {
        return std::nullopt;
    }
    std::string counts;
    bool pass = false;
    // Past the test above, every alternative has a count, which the dereferences rely on. Counts
    // of 1 and 2 give "1 or 2", and a case with 2 lines passes.
    for (const LineAlternative& a : lines) {
        counts += (counts.empty() ? "" : " or ") + std::to_string(*a.count);
        pass = pass || *a.count == m_used.numLines;
    }
    return ClassCheck{"number of lines", counts, std::to_string(m_used.numLines), pass};
}

std::optional<ClassCheck> CChecker::LineKind() const {
    if (m_class.lineKind.empty()) {
        return std::nullopt;
    }
    // The verdict stays absent because the case's side is the fixed text "not given": there is
    // nothing to compare.
    return ClassCheck{"line kind", m_class.lineKind, "not given", std::nullopt};
}

std::optional<ClassCheck> CChecker::LeastDiameter() const {
    // Pointers to the alternatives that state a diameter. If there are none, the class has no
    // diameter rule; otherwise the list words the requirement when no alternative fits the case.
    std::vector<const LineAlternative*> rules;
    for (const LineAlternative& a : m_class.lines) {
        if (a.leastDiameter) {
            rules.push_back(&a);
        }
    }
    if (rules.empty()) {
        return std::nullopt;
    }
    // Names the number of lines only where several alternatives have to be told apart.
    const auto withCount = [&](const LineAlternative& a) {
        return a.count && m_class.lines.size() > 1 ? " with " + NumberOfLinesText(*a.count) : "";
    };
    const auto note = m_class.diameterNote.empty() ? "" : ", " + m_class.diameterNote;
    const std::string found = Found(m_used.lineDiameter, DIAMETER);
    // The alternative for the case's number of lines, else one for any number.
    const auto applies = std::find_if(
        m_class.lines.begin(), m_class.lines.end(),
        [&](const LineAlternative& a) { return a.count && *a.count == m_used.numLines; });
    const auto any = std::find_if(m_class.lines.begin(), m_class.lines.end(),
                                  [](const LineAlternative& a) { return !a.count; });
    // One alternative holds whatever the number of lines, which its own check judges.
    const auto rule = applies != m_class.lines.end() ? applies
                      : any != m_class.lines.end()   ? any
                      : m_class.lines.size() == 1    ? m_class.lines.begin()
                                                     : m_class.lines.end();
    // Reached when several alternatives all have counts and none is the case's. With alternatives
    // for 1 and 2 lines, a case with 3 fails whatever its diameter, and the text lists the
    // diameters it could have met.
    if (rule == m_class.lines.end()) {
        std::string required;
        for (const LineAlternative* a : rules) {
            required += (required.empty() ? "at least " : ", or ") +
                        Limit(*a->leastDiameter, DIAMETER) + withCount(*a);
        }
        return ClassCheck{"least line diameter", required + note,
                          found + " with " + NumberOfLinesText(m_used.numLines), false};
    }
    // The alternative that applies may give a count and no diameter; then any diameter passes,
    // although other alternatives do set one.
    if (!rule->leastDiameter) {
        return ClassCheck{"least line diameter", "none" + withCount(*rule), found, true};
    }
    // The comparison uses the unrounded diameter, the text a rounded one: 0.4568 mm is shown as
    // 0.457 mm, as is the limit of .018 in, and yet fails it.
    const double diameter = DiameterToSI(m_used.lineDiameter, m_units);
    return ClassCheck{"least line diameter",
                      "at least " + Limit(*rule->leastDiameter, DIAMETER) + withCount(*rule) + note,
                      found, AtLeast(diameter, rule->leastDiameter->si)};
}

std::optional<ClassCheck> CChecker::LineLength() const {
    if (!m_class.lineLength) {
        return std::nullopt;
    }
    const LengthRule& l = *m_class.lineLength;
    const double length = LengthToSI(m_used.lineLength, m_units);
    const std::string_view unit = m_units == UNITS_US ? LENGTH.unitUS : LENGTH.unitSI;
    // A nominal length whose tolerance is unknown has no bounds to judge by, so it is shown
    // without a verdict.
    if (l.nominal && !l.tolerance) {
        return ClassCheck{"line length", Limit(*l.nominal, LENGTH) + ", no tolerance found",
                          Found(m_used.lineLength, LENGTH), std::nullopt};
    }
    std::string required;
    if (l.nominal) {
        // The class reader sets both bounds whenever a nominal length has a tolerance, which these
        // dereferences rely on. "15.92 m" with "0.04 m" reads "from 15.880 m to 15.960 m".
        required = "from " + Shown(*l.leastSI, LENGTH) + " to " + Shown(*l.mostSI, LENGTH);
        if (l.nominal->unit != unit) {
            required += " (" + LengthRuleText(l) + ")";
        }
    } else if (l.least && l.most) {
        required = "from " + Limit(*l.least, LENGTH) + " to " + Limit(*l.most, LENGTH);
    } else {
        // One limit is present here, since the class reader refuses a rule without any.
        required =
            l.least ? "at least " + Limit(*l.least, LENGTH) : "at most " + Limit(*l.most, LENGTH);
    }
    // An absent bound counts as met, so one test serves one-sided and two-sided rules alike.
    const bool pass =
        (!l.leastSI || AtLeast(length, *l.leastSI)) && (!l.mostSI || AtMost(length, *l.mostSI));
    return ClassCheck{"line length", required, Found(m_used.lineLength, LENGTH), pass};
}

std::optional<ClassCheck> CChecker::CircleRadius() const {
    if (!m_class.circleRadius) {
        return std::nullopt;
    }
    return ClassCheck{"flight circle radius",
                      Limit(*m_class.circleRadius, LENGTH) + ", no tolerance found",
                      Found(m_used.circleRadius, LENGTH), std::nullopt};
}

std::optional<ClassCheck> CChecker::MostWeight() const {
    if (!m_class.mostWeight) {
        return std::nullopt;
    }
    const std::string note = m_class.weightNote.empty() ? "" : " " + m_class.weightNote;
    const double weight = WeightToSI(m_used.weight, m_units);
    return ClassCheck{"most weight", "at most " + Limit(*m_class.mostWeight, WEIGHT) + note,
                      Found(m_used.weight, WEIGHT), AtMost(weight, m_class.mostWeight->si)};
}

std::optional<ClassPullTest> CChecker::PullTest() const {
    if (!m_class.pullTest) {
        return std::nullopt;
    }
    // A weight of one lbm pulls with one lbf under standard gravity.
    const bool us = m_units == UNITS_US;
    // Both forms of the rule use the factor alike: 40 g and 40 times the weight give the same
    // load. In SI, a factor of 10 and 2.5 kg give 10 × 2.5 × 9.80665 = 245.17 N.
    const double load = m_class.pullTest->factor * m_used.weight * (us ? 1.0 : G_STANDARD);
    return ClassPullTest{PullTestText(m_class), load,
                         WithUnit(FixedText(load, us ? 3 : 2), us ? "lbf" : "N")};
}

ClassChecks CChecker::Checks() const {
    ClassChecks result;
    // The order of this list is the order of the result, and has to stay that of ClassRuleTexts so
    // that both listings agree.
    for (const auto& check : {NumberOfLines(), LineKind(), LeastDiameter(), LineLength(),
                              CircleRadius(), MostWeight()}) {
        if (check) {
            result.checks.push_back(*check);
        }
    }
    result.pullTest = PullTest();
    return result;
}

}  // namespace

// The checker is gone after this statement, but the result owns its strings and refers to neither
// the view nor the class.
ClassChecks CheckAgainstClass(const CCaseView& view, const EventClass& eventClass) {
    return CChecker(view, eventClass).Checks();
}
