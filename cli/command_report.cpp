// tethra-cli report: the figures of one case, as a user of the desktop program gets them.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/case_options.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/json_output.h"
#include "document/case_notes.h"
#include "document/tethra_doc.h"

namespace {

struct ReportOptions {
    CaseOptions caseOptions;
    std::string format = "json";
    std::vector<std::string> arguments;
};

void CheckFormat(const ReportOptions& options) {
    if (options.format != "json") {
        throw CliError{EXIT_USAGE, "--format '" + options.format +
                                       "' is not a report format: use --format json"};
    }
}

int RunReport(const ReportOptions& options, const TypedInputs& inputs) {
    auto doc = std::make_unique<CTethraDoc>();
    doc->OnNewDocument();
    if (options.caseOptions.UsUnits()) {
        // The Units dialog confirmed for US units, then the repaint that recalculates.
        doc->m_bSIUnits = false;
        doc->m_bUnitsChanged = true;
        doc->Recalculate();
    }
    // The input sheet confirmed with the given values, then the repaint.
    TypeIntoSheet(*doc, inputs);
    if (options.caseOptions.name) {
        doc->m_strCaseName = *options.caseOptions.name;
    }
    doc->Recalculate();

    if (const auto problem = FindCaseProblem(*doc)) {
        throw CliError{EXIT_NOT_COMPUTED, "the case cannot be computed: " + *problem};
    }
    std::cout << CaseToJson(*doc).dump(2) << '\n';
    return 0;
}

}  // namespace

void AddReportCommand(CLI::App& app, std::function<int()>& run) {
    auto options = std::make_shared<ReportOptions>();
    CLI::App* command = app.add_subcommand(
        "report", "Compute a new case with the given inputs and print its figures");
    AddCaseOptions(*command, options->caseOptions);
    command->add_option("--format", options->format, "Output format: json")
        ->type_name("json")
        ->capture_default_str();
    // Leftover words are caught here, so that a missing value is reported as such first.
    command->add_option("arguments", options->arguments)->group("");
    // Checked as soon as the options are parsed, before the parser complains of leftovers.
    command->callback([&run, options] {
        CheckFormat(*options);
        auto inputs = CheckCaseOptions(options->caseOptions);
        if (!options->arguments.empty()) {
            throw CliError{EXIT_USAGE, "unexpected argument '" + options->arguments.front() +
                                           "': report takes options only"};
        }
        run = [options, inputs] { return RunReport(*options, inputs); };
    });
}
