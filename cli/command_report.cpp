// tethra-cli report: the figures of one case, as a user of the desktop program gets them.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/case_builder.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/report_output.h"
#include "document/tethra_doc.h"

namespace {

struct ReportOptions {
    CaseOptions caseOptions;
    OutputOptions output;
    std::vector<std::string> arguments;
};

int RunReport(const CaseRequest& request, const OutputOptions& output) {
    const std::unique_ptr<CTethraDoc> doc = BuildCase(request);
    WriteReport(*doc, output);
    return 0;
}

}  // namespace

void AddReportCommand(CLI::App& app, std::function<int()>& run) {
    auto options = std::make_shared<ReportOptions>();
    CLI::App* command = app.add_subcommand(
        "report", "Compute a new case with the given inputs and show its report");
    AddCaseOptions(*command, options->caseOptions);
    AddOutputOptions(*command, options->output);
    // Leftover words are caught here, so that a missing value is reported as such first.
    command->add_option("arguments", options->arguments)->group("");
    // Checked as soon as the options are parsed, before the parser complains of leftovers.
    command->callback([&run, options] {
        CheckOutputOptions(options->output);
        CaseRequest request{options->caseOptions, CheckCaseOptions(options->caseOptions)};
        if (!options->arguments.empty()) {
            throw CliError{EXIT_USAGE, "unexpected argument '" + options->arguments.front() +
                                           "': report takes options only"};
        }
        run = [request, options] { return RunReport(request, options->output); };
    });
}
