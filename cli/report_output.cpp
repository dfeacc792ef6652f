/*
 * Registers, checks and carries out the options that decide how a report is handed over. The
 * command line fills an OutputOptions, CheckOutputOptions refuses bad values, and WriteReport
 * relies on that check when it picks the format. Each format ends as one string of bytes, which is
 * handed to WriteOutput only when complete, so a failure while composing or drawing writes
 * nothing.
 */
#include "cli/report_output.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "cli/cli_error.h"
#include "cli/drawing.h"
#include "cli/file_output.h"
#include "cli/json_output.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"
#include "report/compose_report.h"
#include "report/page_format.h"
#include "report/text_report.h"

namespace {

// `page` tells a drawn page from plain text and also makes --output compulsory. `pageFormat`
// counts only when `page` is true.
struct FormatChoice {
    const char* name;
    bool page;
    PageFormat pageFormat;
};

// The Pdf given for text and json merely fills the field; WriteReport does not read it for them.
constexpr std::array<FormatChoice, 5> kFormats = {{
    {"text", false, PageFormat::Pdf},
    {"json", false, PageFormat::Pdf},
    {"pdf", true, PageFormat::Pdf},
    {"png", true, PageFormat::Png},
    {"svg", true, PageFormat::Svg},
}};

const FormatChoice* FindFormat(const std::string& name) {
    for (const FormatChoice& choice : kFormats) {
        if (name == choice.name) {
            return &choice;
        }
    }
    return nullptr;
}

// As terminal programs do: NO_COLOR set to anything but an empty text, or a terminal that
// says it is dumb, turns the automatic colours off.
bool TerminalWantsColours() {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    // An unset TERM does not turn colours off; only the exact word "dumb" does.
    return (noColor == nullptr || *noColor == '\0') &&
           (term == nullptr || std::string_view(term) != "dumb");
}

// "always" colours the text even when it goes into a file. "auto" needs the output to be standard
// output and that to be a terminal, so piping the report drops the colours. Any other word means
// none.
bool UseColours(const OutputOptions& options) {
    if (options.color == "always") {
        return true;
    }
    return options.color == "auto" && IsStandardOutput(options.output) &&
           isatty(STDOUT_FILENO) == 1 && TerminalWantsColours();
}

}  // namespace

// The parser keeps a reference to `color` and fills it while parsing, so the string must outlive
// the parse. The default shown in the help is the value it holds at this call.
void AddColorOption(CLI::App& command, std::string& color) {
    command
        .add_option("--color", color,
                    "Colours of the text report: auto (when standard output is a terminal, "
                    "unless NO_COLOR is set or TERM is dumb), never or always")
        ->type_name("auto|never|always")
        ->capture_default_str();
}

void CheckColorOption(const std::string& color) {
    if (color != "auto" && color != "never" && color != "always") {
        throw CliError{EXIT_USAGE, "--color '" + color +
                                       "' is not a choice: use --color auto, never or always"};
    }
}

// As with --color, the fields of `options` are bound by reference and must already hold their
// defaults here.
void AddOutputOptions(CLI::App& command, OutputOptions& options) {
    command
        .add_option("--format", options.format,
                    "text: the report as the window shows it; json: every figure; pdf, png, "
                    "svg: the printed page (these need --output)")
        ->type_name("text|json|pdf|png|svg")
        ->capture_default_str();
    command
        .add_option("--output", options.output,
                    "Write to FILE (replaced only when complete); '-' is standard output")
        ->type_name("FILE");
    AddColorOption(command, options.color);
    command.add_option("--paper", options.paper, "Paper of pdf, png and svg pages")
        ->type_name("a4|letter")
        ->capture_default_str();
}

void CheckOutputOptions(const OutputOptions& options) {
    const FormatChoice* format = FindFormat(options.format);
    if (format == nullptr) {
        throw CliError{EXIT_USAGE, "--format '" + options.format +
                                       "' is not a report format: use --format text, json, pdf, "
                                       "png or svg"};
    }
    // A page is accepted on standard output only when asked for with "-"; leaving --output out is
    // refused.
    if (format->page && !options.output) {
        throw CliError{EXIT_USAGE, "--format " + options.format +
                                       " writes a file: give --output FILE (or --output - for "
                                       "standard output)"};
    }
    // An empty name counts as given, so it passes the test above and needs its own.
    if (options.output && options.output->empty()) {
        throw CliError{EXIT_USAGE, "--output needs a file name, or - for standard output"};
    }
    CheckColorOption(options.color);
    if (options.paper != "a4" && options.paper != "letter") {
        throw CliError{EXIT_USAGE, "--paper '" + options.paper +
                                       "' is not a paper size: use --paper a4 or letter"};
    }
}

void WriteReport(const CTethraDoc& doc, const OutputOptions& options,
                 const EventClassTable& classes) {
    // Dereferenced without a test: CheckOutputOptions must have accepted the options first, since
    // an unknown format gives a null pointer.
    const FormatChoice& format = *FindFormat(options.format);
    std::string bytes;
    if (format.page) {
        // Composed before the toolkit starts: it sets the process's locale from the user's.
        const ComposedReport report = ComposeReport(doc, classes);
        const PaperSize paper = options.paper == "letter" ? PaperSize::Letter : PaperSize::A4;
        bytes = OpenDrawingLibrary(options.format + " page")
                    .reportPage(report, format.pageFormat, paper, CCaseView(doc).CaseName());
        // The drawing reports failure by returning no bytes; throwing here keeps an empty page
        // from being written.
        if (bytes.empty()) {
            throw CliError{EXIT_FILE, "the " + options.format + " page could not be made"};
        }
    } else if (options.format == "json") {
        // A case name that is not valid UTF-8 gets replacement characters, not an abort.
        const std::string json =
            CaseToJson(doc, classes)
                .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        bytes = json + "\n";
    } else {
        // The only format that looks at --color; JSON and pages ignore it.
        bytes = RenderReportText(ComposeReport(doc, classes), UseColours(options));
    }
    WriteOutput(bytes, options.output, "report");
}
