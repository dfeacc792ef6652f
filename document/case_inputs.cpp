/*
 * Reads, stores and compares a case's inputs through the member pointers in CASE_INPUTS, so a
 * field without a row there is ignored by equality.
 */
#include "document/case_inputs.h"

#include <cmath>

#include "base/units.h"

std::string_view InputInfo::Unit(UnitSystem units) const {
    return units == UNITS_US ? unitUS : unitSI;
}

// A NaN in an input that is not optional does not count as left empty.
bool InputInfo::NotGiven(const CaseInputs& inputs) const {
    return optional && std::isnan(Get(inputs));
}

std::string NotComputedText(const InputInfo& input) {
    return "the " + std::string(input.noun) +
           " is no input of the computation: a timing only says how the airspeed was found";
}

bool SameTypedValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool CaseInputs::operator==(const CaseInputs& other) const {
    for (const InputInfo& input : CASE_INPUTS) {
        if (!SameTypedValue(input.Get(*this), input.Get(other))) {
            return false;
        }
    }
    return true;
}

void InputInfo::Set(CaseInputs& inputs, double v) const {
    if (count != nullptr) {
        // NaN fails both comparisons and so gives 0, as 3e9 does; 3.9 gives 3.
        inputs.*count = v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<std::int32_t>(v) : 0;
    } else {
        inputs.*value = v;
    }
}

const InputInfo& InputInfoOf(InputId id) {
    return CASE_INPUTS[static_cast<std::size_t>(id)];
}

// Matches the option, not the key: "laps" finds TimedLaps, "timedLaps" gives null.
const InputInfo* FindInputByOption(std::string_view option) {
    for (const InputInfo& input : CASE_INPUTS) {
        if (input.option == option) {
            return &input;
        }
    }
    return nullptr;
}
