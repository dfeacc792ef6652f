// tethra-cli report: the figures of one case, as a user of the desktop program gets them.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/case_builder.h"
#include "cli/class_options.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/file_output.h"
#include "cli/report_output.h"
#include "document/tethra_doc.h"

namespace {

struct ReportOptions {
    CaseOptions caseOptions;
    ClassOptions classes;
    OutputOptions output;
    std::vector<std::string> arguments;  // the case file, and any words too many
};

int RunReport(const CaseRequest& request, const ReportOptions& options,
              const EventClassTable& classes) {
    const std::unique_ptr<CTethraDoc> doc = BuildCase(request);
    ApplyClassOption(*doc, options.classes);
    WriteReport(*doc, options.output, classes);
    return 0;
}

}  // namespace

void AddReportCommand(CLI::App& app, std::function<int()>& run) {
    auto options = std::make_shared<ReportOptions>();
    CLI::App* command = app.add_subcommand(
        "report",
        "Compute a case, new or from CASE.tqx, with the given inputs and show its report");
    AddCaseOptions(*command, options->caseOptions);
    AddClassOptions(*command, options->classes);
    AddOutputOptions(*command, options->output);
    AddCaseFileArgument(*command, options->arguments);
    // Checked as soon as the options are parsed, before the parser complains of leftovers.
    command->callback([&run, options] {
        CheckOutputOptions(options->output);
        const CaseRequest request =
            CheckCaseRequest(options->caseOptions, options->arguments, "report");
        CheckNotTheCaseFile(options->output.output, request.caseFile, "report");
        auto classes = std::make_shared<const EventClassTable>(LoadClasses(options->classes));
        CheckClassId(options->classes, *classes);
        run = [request, options, classes] { return RunReport(request, *options, *classes); };
    });
}
