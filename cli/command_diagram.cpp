// tethra-cli diagram: the picture of a case's flight circle seen from above, as an SVG or PNG
// file.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/flight_circle.h"
#include "cli/case_builder.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/drawing.h"
#include "cli/file_output.h"
#include "cli/picture_format.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"

namespace {

// Both options stay unset until given: a missing output is an error, and a missing format means
// that the extension of the output file decides.
struct DiagramOptions {
    CaseOptions caseOptions;
    std::optional<std::string> output;
    std::optional<std::string> format;
    std::vector<std::string> arguments;  // the case file, and any words too many
};

int RunDiagram(const CaseRequest& request, const std::string& output, PictureFormat format) {
    const std::unique_ptr<CTethraDoc> doc = BuildCase(request);
    // The notes are printed before the drawing, so they reach the user even when the drawing
    // fails.
    for (const CaseNote& note : CCaseView(*doc).Notes()) {
        PrintWarning(note.text);
    }
    const FlightCircleGeometry geometry = FlightCircleGeometryOf(*doc);
    // The library is opened only once the case is built, so a fault in the inputs is reported
    // without needing it.
    const std::string bytes = OpenDrawingLibrary("diagram").flightCircle(geometry, format);
    // An empty result is how a failed drawing shows itself. It is tested before WriteOutput, so a
    // picture already at the output path is left as it was.
    if (bytes.empty()) {
        throw CliError{EXIT_FILE, "the diagram could not be drawn"};
    }
    WriteOutput(bytes, output, "diagram");
    return 0;
}

}  // namespace

void AddDiagramCommand(CLI::App& app, std::function<int()>& run) {
    auto options = std::make_shared<DiagramOptions>();
    CLI::App* command = app.add_subcommand(
        "diagram",
        "Draw the flight circle of a case, new or from CASE.tqx, seen from above, as SVG or PNG");
    AddCaseOptions(*command, options->caseOptions);
    command
        ->add_option("--output", options->output,
                     "Write the picture to FILE.svg or FILE.png (replaced only when complete); "
                     "'-' is standard output, with --format")
        ->type_name("FILE");
    command
        ->add_option("--format", options->format,
                     "svg or png; by default the extension of the --output file")
        ->type_name("svg|png");
    AddCaseFileArgument(*command, options->arguments);
    command->callback([&run, options] {
        const CaseRequest request =
            CheckCaseRequest(options->caseOptions, options->arguments, "diagram");
        // Missing and empty are refused alike. The lines below dereference the option, so this
        // test has to come before them.
        if (!options->output || options->output->empty()) {
            throw CliError{EXIT_USAGE,
                           "diagram writes a picture: give --output FILE.svg or FILE.png"};
        }
        // Both checks come before the case is built: a picture written over the case file, or
        // under a case file's name, would cost the user the case.
        CheckNotTheCaseFile(options->output, request.caseFile, "diagram");
        CheckNotACaseFileName(*options->output, "diagram", "--output");
        // Chosen while parsing, so a format that cannot be told ends the command before any
        // computing. The function stored below holds copies of all it needs.
        const PictureFormat format = ChoosePictureFormat(options->format, *options->output);
        run = [request, output = *options->output, format] {
            return RunDiagram(request, output, format);
        };
    });
}
