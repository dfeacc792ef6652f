// Builds the case that a command works on, as a user of the desktop program would: a new case,
// the Units dialog when US units are asked for, then the input sheet with the given values and
// the repaint that recalculates.
#pragma once

#include <memory>

#include "cli/case_options.h"

class CTethraDoc;

struct CaseRequest {
    CaseOptions options;
    TypedInputs inputs;  // checked by CheckCaseOptions
};

// The recalculated case. Throws CliError (EXIT_NOT_COMPUTED) for a case without a meaningful
// result.
std::unique_ptr<CTethraDoc> BuildCase(const CaseRequest& request);
