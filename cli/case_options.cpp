/*
 * Carries the case options from the command line to the document. AddCaseOptions binds each option
 * to raw text, CheckCaseOptions turns that text into numbers or throws for the first one refused,
 * and TypeIntoSheet puts the numbers over the document's own inputs. The number of laps and their
 * time travel in the same list but bypass the sheet: TimingOf picks them out for the caller. The
 * checks have to come first, because the later steps do not repeat them.
 */
#include "cli/case_options.h"

#include <cmath>
#include <vector>

#include "base/number_text.h"
#include "base/units.h"
#include "cli/cli_error.h"
#include "document/case_notes.h"
#include "document/tethra_doc.h"
#include "document/text_encoding.h"
#include "document/typed_number.h"

namespace {

// Empty for an input without a unit, which AcceptedValues takes as a sign to leave out the
// brackets. A unit that is the same in both systems is named once.
std::string UnitsText(const InputInfo& input) {
    if (input.unitSI.empty()) {
        return {};
    }
    if (input.unitSI == input.unitUS) {
        return std::string(input.unitSI);
    }
    return std::string(input.unitSI) + " in SI units, " + std::string(input.unitUS) +
           " in US units";
}

// Why the text given for an input is not a number it takes, and what it takes.
std::string NumberRefusal(const InputInfo& input, const std::string& text,
                          TypedNumber::Problem problem) {
    const std::string option = "--" + std::string(input.option);
    const std::string takes = ": " + option + " takes " + AcceptedValues(input);
    // The parser takes the next option for the value of one that has none.
    if (problem == TypedNumber::Problem::Empty || text.rfind("--", 0) == 0) {
        return option + " needs a value" + takes;
    }
    if (problem == TypedNumber::Problem::TooLarge) {
        return option + " '" + text +
               "' is too large for a number of this program (at most about 1.8e308)" + takes;
    }
    const bool whole = input.wholeNumber;
    return option + " '" + text + "' is not " + (whole ? "a whole number" : "a finite number") +
           takes;
}

// Uses the id itself as the index, while the options are registered by position in CASE_INPUTS, so
// the order of that table and the values of InputId must agree. CheckTiming asks only for options
// that were given, so the fallback does not reach its messages.
std::string Given(const CaseOptions& options, InputId id) {
    return options.inputs[static_cast<std::size_t>(id)].value_or("");
}

// The laps and their time go together, and they set the airspeed.
void CheckTiming(const CaseOptions& options) {
    const auto given = [&](InputId id) {
        return options.inputs[static_cast<std::size_t>(id)].has_value();
    };
    const bool laps = given(InputId::TimedLaps);
    const bool time = given(InputId::TimedTime);
    // Exactly one of the two was given. The message quotes the one present and asks for the other:
    // --laps 10 alone gives "--laps 10 needs --time".
    if (laps != time) {
        throw CliError{EXIT_USAGE,
                       std::string(laps ? "--laps " + Given(options, InputId::TimedLaps)
                                        : "--time " + Given(options, InputId::TimedTime)) +
                           " needs " + (laps ? "--time" : "--laps") +
                           ": give the number of laps timed and their time in "
                           "seconds together, as in --laps 10 --time 19.1"};
    }
    // Past the check above, laps given means that the time was given too, so testing one of them
    // is enough.
    if (laps && given(InputId::Airspeed)) {
        throw CliError{EXIT_USAGE,
                       "--laps and --time set the airspeed, so --airspeed " +
                           Given(options, InputId::Airspeed) +
                           " cannot be given with them: give the timing or the airspeed"};
    }
}

}  // namespace

// Builds the text in the order kind, range, units: a range of 5 to 100 in m or ft reads "a finite
// number from 5 to 100 (m in SI units, ft in US units)". The help and the refusals share it, so
// they cannot disagree.
std::string AcceptedValues(const InputInfo& input) {
    std::string text;
    if (input.wholeNumber) {
        text = "a whole number";
    } else {
        text = "a finite number";
    }
    if (input.hasRange) {
        text += " from " + SignificantText(input.min) + " to " + SignificantText(input.max);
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
        const InputInfo& input = CASE_INPUTS[i];
        std::string help = Capitalised(input.noun) + ": " + AcceptedValues(input);
        if (!IsComputedWith(input)) {
            help +=
                ". --laps and --time together set the airspeed at which the laps take that time "
                "in the case's wind (not with --airspeed)";
        }
        // CLI11 keeps a reference to the slot and fills it while parsing, so `options` must
        // outlive the parse. The slot stays unset when the option is not given, which is how later
        // steps tell the two apart.
        command.add_option("--" + std::string(input.option), options.inputs[i], help)
            ->type_name("VALUE");
    }
}

TypedInputs CheckCaseOptions(const CaseOptions& options) {
    // CaseOptions::Units() reads an unknown name as SI, so a misspelt one has to be stopped here
    // or the case would be computed in the wrong system.
    if (options.units != UnitSystemKey(UNITS_SI) && options.units != UnitSystemKey(UNITS_US)) {
        throw CliError{EXIT_USAGE, "--units '" + options.units +
                                       "' is not a unit system: use --units si or --units us"};
    }
    if (options.name) {
        if (const auto bad = FindInvalidUtf8(*options.name)) {
            // The offset counts from 0 and the message from 1: a bad first byte is reported as
            // byte 1.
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
        const InputInfo& input = CASE_INPUTS[i];
        const std::string& text = *options.inputs[i];
        const std::string option = "--" + std::string(input.option);
        const TypedNumber number = ParseTypedNumber(text, input.wholeNumber);
        if (number.problem != TypedNumber::Problem::None) {
            throw CliError{EXIT_USAGE, NumberRefusal(input, text, number.problem)};
        }
        // The limits are compared with the number as typed, whichever unit system is in force.
        if (!input.Accepts(number.value)) {
            throw CliError{EXIT_USAGE, option + " " + text + " is out of range: " + option +
                                           " takes " + AcceptedValues(input)};
        }
        typed.emplace_back(input.id, number.value);
    }
    // Runs after the loop, so a malformed --laps is reported as such before its missing --time.
    CheckTiming(options);
    return typed;
}

void TypeIntoSheet(CTethraDoc& doc, const TypedInputs& inputs) {
    // Starting from the document's inputs keeps the values of an opened case file for every option
    // that was not given.
    CaseInputs typed = doc.Inputs();
    for (const auto& [id, value] : inputs) {
        // A timing is no value of the sheet: TimeLaps turns it into the airspeed.
        if (IsComputedWith(InputInfoOf(id))) {
            InputInfoOf(id).Set(typed, value);
        }
    }
    doc.ConfirmInputSheet(typed);
}

std::optional<Timing> TimingOf(const TypedInputs& inputs) {
    std::optional<double> laps;
    std::optional<double> seconds;
    for (const auto& [id, value] : inputs) {
        if (id == InputId::TimedLaps) {
            laps = value;
        } else if (id == InputId::TimedTime) {
            seconds = value;
        }
    }
    // A list from CheckCaseOptions holds both or neither, so nothing here means that no timing was
    // asked for.
    if (!laps || !seconds) {
        return std::nullopt;
    }
    return Timing{*laps, *seconds};
}
