#include "document/case_inputs.h"

#include "base/units.h"

std::string_view InputInfo::Unit(UnitSystem units) const {
    return units == UNITS_US ? unitUS : unitSI;
}

void InputInfo::Set(CaseInputs& inputs, double v) const {
    if (count != nullptr) {
        inputs.*count = v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<std::int32_t>(v) : 0;
    } else {
        inputs.*value = v;
    }
}

const InputInfo& InputInfoOf(InputId id) {
    return CASE_INPUTS[static_cast<std::size_t>(id)];
}

const InputInfo* FindInputByOption(std::string_view option) {
    for (const InputInfo& input : CASE_INPUTS) {
        if (input.option == option) {
            return &input;
        }
    }
    return nullptr;
}
