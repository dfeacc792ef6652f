#include "cli/case_options.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "base/units.h"
#include "cli/cli_error.h"
#include "document/case_notes.h"
#include "document/tethra_doc.h"
#include "document/text_encoding.h"

namespace {

std::string UnitsText(const InputSpec& input) {
    if (input.unitSI.empty()) {
        return {};
    }
    if (input.unitSI == input.unitUS) {
        return std::string(input.unitSI);
    }
    return std::string(input.unitSI) + " in SI units, " + std::string(input.unitUS) +
           " in US units";
}

}  // namespace

std::optional<double> ParseFiniteNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string AcceptedValues(const InputSpec& input) {
    std::string text;
    if (input.wholeNumber) {
        text = "a whole number";
    } else {
        text = "a finite number";
    }
    if (input.hasRange) {
        text += " from " + FormatNoteValue(input.min) + " to " + FormatNoteValue(input.max);
    }
    const std::string units = UnitsText(input);
    if (!units.empty()) {
        text += " (" + units + ")";
    }
    return text;
}

void AddCaseOptions(CLI::App& command, CaseOptions& options) {
    command.add_option("--units", options.units, "Unit system in force: si or us")
        ->type_name("si|us")
        ->capture_default_str();
    command.add_option("--name", options.name, "Case name")->type_name("TEXT");
    for (std::size_t i = 0; i < CASE_INPUTS.size(); ++i) {
        const InputSpec& input = CASE_INPUTS[i];
        std::string help = std::string(input.noun);
        help[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(help[0])));
        help += ": " + AcceptedValues(input);
        command.add_option("--" + std::string(input.option), options.inputs[i], help)
            ->type_name("VALUE");
    }
}

TypedInputs CheckCaseOptions(const CaseOptions& options) {
    if (options.units != "si" && options.units != "us") {
        throw CliError{EXIT_USAGE, "--units '" + options.units +
                                       "' is not a unit system: use --units si or --units us"};
    }
    if (options.name) {
        if (const auto bad = FindInvalidUtf8(*options.name)) {
            throw CliError{EXIT_USAGE, "--name is not valid UTF-8 text: byte " +
                                           std::to_string(*bad + 1) +
                                           " does not belong to a character; give the name in "
                                           "UTF-8"};
        }
    }
    TypedInputs typed;
    for (std::size_t i = 0; i < CASE_INPUTS.size(); ++i) {
        if (!options.inputs[i]) {
            continue;
        }
        const InputSpec& input = CASE_INPUTS[i];
        const std::string& text = *options.inputs[i];
        const std::string option = "--" + std::string(input.option);
        const std::optional<double> value = ParseFiniteNumber(text);
        if (!value && text.rfind("--", 0) == 0) {
            // The parser took the next option for this one's value.
            throw CliError{EXIT_USAGE, option + " needs a value: " + AcceptedValues(input)};
        }
        if (!value || (input.wholeNumber && *value != std::floor(*value))) {
            throw CliError{EXIT_USAGE,
                           option + " '" + text + "' is not " +
                               (input.wholeNumber ? "a whole number" : "a finite number") + ": " +
                               option + " takes " + AcceptedValues(input)};
        }
        if (!input.Accepts(*value)) {
            throw CliError{EXIT_USAGE, option + " " + text + " is out of range: " + option +
                                           " takes " + AcceptedValues(input)};
        }
        typed.emplace_back(input.id, *value);
    }
    return typed;
}

void TypeIntoSheet(CTethraDoc& doc, const TypedInputs& inputs) {
    CaseInputs typed = doc.m_inputs;
    for (const auto& [id, value] : inputs) {
        SpecOf(id).Set(typed, value);
    }
    doc.ConfirmInputSheet(typed);
}
