// Builds the case that a command works on, as a user of the desktop program would: a new case,
// the Units dialog when US units are asked for, File Open when a case file is named, then the
// input sheet with the given values and the repaint that recalculates.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/case_options.h"

class CTethraDoc;

struct CaseRequest {
    CaseOptions options;
    TypedInputs inputs;                   // checked by CheckCaseOptions
    std::optional<std::string> caseFile;  // opened before the inputs are typed
};

// The name of a case file to open, refused (CliError, EXIT_USAGE) when it is empty; the
// message offers a new case instead when the command can start from one.
const std::string& CheckCaseFileName(const std::string& name, bool newCaseInstead = true);

// Registers the case file of a command that opens at most one. Words too many are caught here
// too, so that a missing value is reported as such first.
void AddCaseFileArgument(CLI::App& command, std::vector<std::string>& arguments);

// The options checked (CheckCaseOptions) and the case file of such a command, if any. Throws
// CliError (EXIT_USAGE) for a word too many or an empty name; `command` names the command in
// the message.
CaseRequest CheckCaseRequest(const CaseOptions& options, const std::vector<std::string>& arguments,
                             const std::string& command);

// The recalculated case, with the airspeed of --laps and --time when they were given. Throws
// CliError: EXIT_FILE for a case file that cannot be opened, EXIT_NOT_COMPUTED for a case
// without a meaningful result or a timing that no airspeed gives. Warnings of the file go to
// stderr.
std::unique_ptr<CTethraDoc> BuildCase(const CaseRequest& request);

// The same, also for a case without a meaningful result: the base of a sweep or a solve, whose
// points replace some of its inputs.
std::unique_ptr<CTethraDoc> BuildBaseCase(const CaseRequest& request);
