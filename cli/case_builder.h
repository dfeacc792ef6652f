// Builds the case that a command works on, as a user of the desktop program would: a new case,
// the Units dialog when US units are asked for, File Open when a case file is named, then the
// input sheet with the given values and the repaint that recalculates.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/case_options.h"

class CTethraDoc;

struct CaseRequest {
    CaseOptions options;
    TypedInputs inputs;                   // checked by CheckCaseOptions
    std::optional<std::string> caseFile;  // opened before the inputs are typed
};

// The recalculated case. Throws CliError: EXIT_FILE for a case file that cannot be opened,
// EXIT_NOT_COMPUTED for a case without a meaningful result. Warnings of the file go to stderr.
std::unique_ptr<CTethraDoc> BuildCase(const CaseRequest& request);

// The same, also for a case without a meaningful result: the base of a sweep or a solve, whose
// points replace some of its inputs.
std::unique_ptr<CTethraDoc> BuildBaseCase(const CaseRequest& request);
