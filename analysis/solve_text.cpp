/*
 * Words the outcome of a solve from its result and request. SolveWhyText prepares names, units,
 * target and range once, then picks a sentence by the result's reason; three reasons share one
 * opening and add their own cause. SolveFoundLines covers the success, for which SolveWhyText
 * returns an empty string. Both dereference request.field, so the request must carry a field.
 */
#include "analysis/solve_text.h"

#include "base/number_text.h"
#include "document/typed_number.h"

std::string SolveWhyText(const SolveResult& result, const SolveRequest& request, UnitSystem units,
                         const SolveNarrowing& narrowing) {
    const InputInfo& input = InputInfoOf(request.input);
    const std::string noun(input.noun);
    const std::string_view inputUnit = input.Unit(units);
    const std::string field = request.field->name;
    const std::string_view fieldUnit = request.field->Unit(units);
    // Both lambdas format a computed number alike and differ only in the unit: value is for the
    // field, place for a point along the input.
    const auto value = [fieldUnit](double v) { return WithUnit(SignificantText(v), fieldUnit); };
    const auto place = [inputUnit](double v) { return WithUnit(SignificantText(v), inputUnit); };
    const std::string target = WithUnit(FormatTypedNumber(request.target), fieldUnit);
    // The range as typed or filled, with its unit.
    const std::string range = noun + " from " + FormatTypedNumber(result.range.from) + " to " +
                              WithUnit(FormatTypedNumber(result.range.to), inputUnit);
    // Ends in a colon and a space, so a case that uses it appends only the cause.
    const std::string nowhere = "no " + range + " gives " + field + " " + target + ": ";
    const std::string keepClear(narrowing.keepClear);
    switch (result.reason) {
        case SolveReason::NoValue:
            return nowhere + field + " has no meaningful value anywhere in that range";
        case SolveReason::OneValue:
            return nowhere + field + " is " + value(result.lowest) + " all over that range";
        case SolveReason::OutOfReach:
            return nowhere + "over that range " + field + " stays between " + value(result.lowest) +
                   " and " + value(result.highest) + "; choose a target in between";
        case SolveReason::WholeStretch: {
            // Only the first bracket is read, and front() needs the list not to be empty for this
            // reason.
            const SolveBracket& b = result.brackets.front();
            return field + " is " + target + " over the whole stretch of the " + noun + " from " +
                   SignificantText(b.from) + " to " + place(b.to) + ", so no one value gives it";
        }
        case SolveReason::Places: {
            std::string places;
            for (std::size_t i = 0; i < result.brackets.size(); ++i) {
                const SolveBracket& b = result.brackets[i];
                // The first entry gets no separator and the last gets "and": roots 1, 2 and 3
                // become "at 1, at 2 and at 3".
                places += i == 0 ? "" : (i + 1 == result.brackets.size() ? " and " : ", ");
                places += b.wholeStretch
                              ? "from " + SignificantText(b.from) + " to " + SignificantText(b.to)
                              : "at " + SignificantText(b.root);
            }
            // The unit is added to the joined list, so it is given once and not after each number.
            return field + " " + target + " is reached in " +
                   std::to_string(result.brackets.size()) + " places of the " + range + ": " +
                   WithUnit(places, inputUnit) + "; " + std::string(narrowing.aroundOne);
        }
        case SolveReason::NotANumberInside:
            return field + " has no meaningful value at the " + noun + " " + place(result.at) +
                   ", where it crosses " + target + "; " + keepClear;
        case SolveReason::JumpsAcross:
            return field + " jumps across " + target + " at the " + noun + " " + place(result.at) +
                   " without taking it (a pole or a step); " + keepClear;
        case SolveReason::Found:
            break;
    }
    return {};
}

// Achieved value and target are both printed, so a remaining difference between them shows.
std::array<std::string, 2> SolveFoundLines(const SolveRequest& request, double value,
                                           double achieved, UnitSystem units) {
    const InputInfo& input = InputInfoOf(request.input);
    const std::string_view fieldUnit = request.field->Unit(units);
    return {std::string(input.key) + " = " + WithUnit(ShortestText(value), input.Unit(units)),
            std::string(request.field->name) + " = " + WithUnit(ShortestText(achieved), fieldUnit) +
                " (target " + WithUnit(ShortestText(request.target), fieldUnit) + ")"};
}
