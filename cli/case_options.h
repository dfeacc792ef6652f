// The options that describe a case on the command line, and how they reach the record: as if
// typed into the input sheet, through the sheet's range checks.
#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/units.h"
#include "document/case_inputs.h"

class CTethraDoc;

struct CaseOptions {
    std::string units = UnitSystemKey(UNITS_SI);
    std::optional<std::string> name;
    // Raw text of each input option, by the position of its input in CASE_INPUTS.
    std::array<std::optional<std::string>, CASE_INPUTS.size()> inputs;

    // The unit system that --units names; SI for a name that CheckCaseOptions refuses.
    UnitSystem Units() const { return units == UnitSystemKey(UNITS_US) ? UNITS_US : UNITS_SI; }
};

// Registers --units, --name and one option per case input on a command.
void AddCaseOptions(CLI::App& command, CaseOptions& options);

// The inputs as the sheet would take them, each checked: a finite number (a whole one for the
// number of lines) within the sheet's range.
using TypedInputs = std::vector<std::pair<InputId, double>>;

// Checks the unit system, the name (UTF-8 text) and every given input, and that --laps and
// --time come together and without --airspeed; throws CliError for the first one refused.
TypedInputs CheckCaseOptions(const CaseOptions& options);

// The input sheet confirmed with the record's values and the checked inputs typed over them;
// a timing is left to TimeLaps.
void TypeIntoSheet(CTethraDoc& doc, const TypedInputs& inputs);

// --laps and --time, when both were given.
struct Timing {
    double laps;
    double seconds;
};
std::optional<Timing> TimingOf(const TypedInputs& inputs);

// What an input option accepts, for messages and help.
std::string AcceptedValues(const InputInfo& input);
