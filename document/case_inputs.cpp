#include "document/case_inputs.h"

#include "base/units.h"

std::string_view InputSpec::Unit(std::int32_t units) const {
    return units == UNITS_US ? unitUS : unitSI;
}

void InputSpec::Set(CaseInputs& inputs, double v) const {
    if (count != nullptr) {
        inputs.*count = v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<std::int32_t>(v) : 0;
    } else {
        inputs.*value = v;
    }
}

const InputSpec& SpecOf(InputId id) {
    return CASE_INPUTS[static_cast<std::size_t>(id)];
}

const InputSpec* FindInputByOption(std::string_view option) {
    for (const InputSpec& input : CASE_INPUTS) {
        if (input.option == option) {
            return &input;
        }
    }
    return nullptr;
}
