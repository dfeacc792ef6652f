/*
 * Walks the input table and then the results table, so rows keep those orders. Compared fills each
 * row, and CompareCases then corrects the rows of inputs not given. Units come from A alone and
 * nothing is converted.
 */
#include "analysis/compare.h"

#include <cmath>

#include "base/units.h"
#include "document/case_inputs.h"
#include "document/tethra_doc.h"

namespace {

ComparedValue Compared(std::string_view name, std::string_view unit, double a, double b) {
    ComparedValue v{name, unit, a, b, b - a, std::nullopt};
    // From -4 to -3 the difference is 1 and the change 25 percent; from 0 the percent stays empty.
    if (a != 0.0) {
        // Against the size of A, so that a rise reads as a rise for a negative A too.
        v.percent = (b - a) / std::fabs(a) * PERCENT;
    }
    return v;
}

}  // namespace

CaseComparison CompareCases(const CTethraDoc& a, const CTethraDoc& b) {
    CaseComparison out;
    for (const InputInfo& input : CASE_INPUTS) {
        ComparedValue v = Compared(input.key, input.Unit(a.Units()), input.Get(a.Inputs()),
                                   input.Get(b.Inputs()));
        v.optional = input.optional;
        // NaN minus NaN is NaN, so equality is set by hand; with one side given the difference
        // stays NaN.
        if (input.NotGiven(a.Inputs()) && input.NotGiven(b.Inputs())) {
            v.difference = 0.0;
        }
        if (input.NotGiven(a.Inputs()) || input.NotGiven(b.Inputs())) {
            v.percent = std::nullopt;
        }
        out.inputs.push_back(v);
    }
    for (const ResultField& field : RESULT_FIELDS) {
        out.results.push_back(Compared(field.name, field.Unit(a.Units()), a.Results().*field.member,
                                       b.Results().*field.member));
    }
    out.results.push_back(Compared("numLines", {}, a.Results().numLines, b.Results().numLines));
    return out;
}
