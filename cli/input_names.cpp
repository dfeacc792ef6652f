/*
 * Builds the lists of accepted names from the tables of inputs and result fields, and finds the
 * input behind a typed name. A failed lookup throws with the list that InputNames builds, so the
 * message follows the table.
 */
#include "cli/input_names.h"

#include "cli/cli_error.h"
#include "document/case_inputs.h"

std::string InputNames() {
    std::string names;
    for (const InputInfo& input : CASE_INPUTS) {
        // A timing is no input that a sweep varies or a solve finds.
        if (!IsComputedWith(input)) {
            continue;
        }
        // Put before every name but the first, so the list never ends in a comma.
        names += names.empty() ? "" : ", ";
        names += input.option;
    }
    return names;
}

const InputInfo& InputNamed(const std::string& name, const std::string& option) {
    if (const InputInfo* input = FindInputByOption(name)) {
        return *input;
    }
    throw CliError{EXIT_USAGE,
                   option + ": '" + name + "' is not an input; use one of " + InputNames()};
}

std::string ResultFieldNames() {
    std::string names;
    for (const ResultField& field : RESULT_FIELDS) {
        names += names.empty() ? "" : ", ";
        names += field.name;
    }
    return names;
}
