#include "cli/case_builder.h"

#include "analysis/timed_laps.h"
#include "base/number_text.h"
#include "base/units.h"
#include "cli/cli_error.h"
#include "cli/solve_words.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"

namespace {

// The Units dialog confirmed, then the repaint that recalculates.
void ChooseUnits(CTethraDoc& doc, UnitSystem units) {
    doc.ConfirmUnits(units);
    doc.UpdateForDrawing();
}

// The airspeed at which the timed laps take their time in the case's wind, set with the
// timing as the desktop's Timed Laps sets it, then the repaint.
void TimeLaps(CTethraDoc& doc, const Timing& timing) {
    const TimedLapsSolve solve = ApplyTimedLaps(doc, timing.laps, timing.seconds);
    if (solve.result.status != SolveStatus::Found) {
        throw CliError{EXIT_NOT_COMPUTED, "--laps " + SignificantText(timing.laps) + " --time " +
                                              SignificantText(timing.seconds) +
                                              " give no airspeed: " +
                                              SolveWhy(solve.result, solve.request, doc.Units())};
    }
    doc.UpdateForDrawing();
}

}  // namespace

const std::string& CheckCaseFileName(const std::string& name, bool newCaseInstead) {
    if (name.empty()) {
        throw CliError{EXIT_USAGE, std::string("the case file to open has an empty name: give its "
                                               "name") +
                                       (newCaseInstead ? ", or leave it out for a new case" : "")};
    }
    return name;
}

void AddCaseFileArgument(CLI::App& command, std::vector<std::string>& arguments) {
    command.add_option("case", arguments, "Case file (.tqx) to open first")->type_name("CASE.tqx");
}

CaseRequest CheckCaseRequest(const CaseOptions& options, const std::vector<std::string>& arguments,
                             const std::string& command) {
    CaseRequest request{options, CheckCaseOptions(options), {}};
    if (arguments.size() > 1) {
        throw CliError{EXIT_USAGE, "unexpected argument '" + arguments[1] + "': " + command +
                                       " takes one case file and options"};
    }
    if (!arguments.empty()) {
        request.caseFile = CheckCaseFileName(arguments.front());
    }
    return request;
}

std::unique_ptr<CTethraDoc> BuildBaseCase(const CaseRequest& request) {
    auto doc = std::make_unique<CTethraDoc>();
    const UnitSystem units = request.options.Units();
    if (units == UNITS_US) {
        ChooseUnits(*doc, units);
    }
    if (request.caseFile) {
        const CaseFileStatus opened = doc->OpenCase(*request.caseFile);
        if (!opened.ok) {
            throw CliError{EXIT_FILE, opened.message};
        }
        for (const std::string& warning : opened.warnings) {
            PrintWarning(*request.caseFile + ": " + warning);
        }
        // The repaint after opening computes with the record's windspeed; a unit switch
        // before it would re-express the still-air case of the load and lose that windspeed.
        doc->UpdateForDrawing();
        if (doc->Units() != units) {
            // The file brought its own unit system; convert into the one asked for.
            ChooseUnits(*doc, units);
        }
    }
    // The input sheet confirmed with the given values, then the repaint.
    TypeIntoSheet(*doc, request.inputs);
    if (request.options.name) {
        doc->ConfirmCaseName(*request.options.name);
    }
    doc->UpdateForDrawing();
    if (const std::optional<Timing> timing = TimingOf(request.inputs)) {
        TimeLaps(*doc, *timing);
    }
    return doc;
}

std::unique_ptr<CTethraDoc> BuildCase(const CaseRequest& request) {
    std::unique_ptr<CTethraDoc> doc = BuildBaseCase(request);
    if (const auto problem = CCaseView(*doc).WhyNoResult()) {
        throw CliError{EXIT_NOT_COMPUTED, "the case cannot be computed: " + problem->text};
    }
    return doc;
}
