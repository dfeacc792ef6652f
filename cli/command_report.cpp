// tethra-cli report: the figures of one case, as a user of the desktop program gets them.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/case_builder.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/file_output.h"
#include "cli/report_output.h"
#include "document/tethra_doc.h"

namespace {

struct ReportOptions {
    CaseOptions caseOptions;
    OutputOptions output;
    std::vector<std::string> arguments;  // the case file, and any words too many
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
        "report",
        "Compute a case, new or from CASE.tqx, with the given inputs and show its report");
    AddCaseOptions(*command, options->caseOptions);
    AddOutputOptions(*command, options->output);
    // Leftover words are caught here too, so that a missing value is reported as such first.
    command->add_option("case", options->arguments, "Case file (.tqx) to open first")
        ->type_name("CASE.tqx");
    // Checked as soon as the options are parsed, before the parser complains of leftovers.
    command->callback([&run, options] {
        CheckOutputOptions(options->output);
        CaseRequest request{options->caseOptions, CheckCaseOptions(options->caseOptions), {}};
        if (options->arguments.size() > 1) {
            throw CliError{EXIT_USAGE, "unexpected argument '" + options->arguments[1] +
                                           "': report takes one case file and options"};
        }
        if (!options->arguments.empty()) {
            request.caseFile = CheckCaseFileName(options->arguments.front());
        }
        CheckNotTheCaseFile(options->output.output, request.caseFile, "report");
        run = [request, options] { return RunReport(request, options->output); };
    });
}
