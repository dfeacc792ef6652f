#include "analysis/compare.h"

#include <cmath>

#include "base/units.h"
#include "document/case_inputs.h"
#include "document/tethra_doc.h"

namespace {

ComparedValue Compared(std::string_view name, std::string_view unit, double a, double b) {
    ComparedValue v{name, unit, a, b, b - a, std::nullopt};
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
        out.inputs.push_back(Compared(input.key, input.Unit(a.m_nUnits), input.Get(a.m_inputs),
                                      input.Get(b.m_inputs)));
    }
    for (const ResultField& field : RESULT_FIELDS) {
        out.results.push_back(Compared(field.name, field.Unit(a.m_nUnits),
                                       a.m_results.*field.member, b.m_results.*field.member));
    }
    out.results.push_back(Compared("numLines", {}, a.m_results.numLines, b.m_results.numLines));
    return out;
}
