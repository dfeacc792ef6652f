/*
 * Handles the chart that a sweep can draw beside its figures. CheckPlotOptions runs before the
 * sweep and turns the options into the list of fields, refusing whatever could not be drawn;
 * WritePlot takes that list with the finished grid, draws the chart in memory and hands it to an
 * output target opened by the caller. Both steps derive the picture format from the file name, so
 * they must be given the same one.
 */
#include "cli/sweep_plot.h"

#include <algorithm>

#include "charts/chart_data.h"
#include "cli/cli_error.h"
#include "cli/drawing.h"
#include "cli/file_output.h"
#include "cli/input_names.h"
#include "cli/picture_format.h"

namespace {

// Beyond this many points a chart's SVG grows past any use.
constexpr std::size_t MOST_PLOTTED_POINTS = 200000;

// Splits at commas and keeps the order typed. For "lineTension,lapTime" the first comma is at 11,
// so the first name is characters 0 to 10 and the next search starts at 12. With no comma left,
// the length passed to substr runs past the end and is clipped, giving the rest of the text. The
// result holds at least one field, because the function returns only after adding one.
std::vector<const ResultField*> ParseFields(const std::string& text) {
    std::vector<const ResultField*> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::string name = text.substr(from, comma - from);
        const ResultField* field = FindResultField(name);
        if (field == nullptr) {
            throw CliError{EXIT_USAGE, "--y '" + name + "' is not a field of the results: use " +
                                           ResultFieldNames()};
        }
        // Once each: a field named again would only stack the same plot again, and a list of
        // repeats would grow the chart without bound.
        if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
            throw CliError{EXIT_USAGE, "--y names '" + name + "' twice: name each field once"};
        }
        fields.push_back(field);
        if (comma == std::string::npos) {
            return fields;
        }
        from = comma + 1;
    }
}

}  // namespace

void AddPlotOptions(CLI::App& command, PlotOptions& options) {
    command
        .add_option("--plot", options.file,
                    "Also draw the results given by --y against the first varied input, one "
                    "line per value of the second, as FILE.svg or FILE.png")
        ->type_name("FILE");
    command
        .add_option("--y", options.fields,
                    "The fields of the results that --plot draws, e.g. lineTension,lapTime")
        ->type_name("FIELD[,FIELD...]");
}

std::vector<const ResultField*> CheckPlotOptions(const PlotOptions& options, std::size_t firstCount,
                                                 std::size_t seriesCount) {
    // Without --plot the list comes back empty, which cannot happen with it, so an empty list
    // means that no chart is wanted. A lone --y is refused rather than ignored.
    if (!options.file) {
        if (options.fields) {
            throw CliError{EXIT_USAGE,
                           "--y chooses what --plot draws: give --plot FILE.svg or "
                           "FILE.png too"};
        }
        return {};
    }
    if (options.file->empty() || *options.file == "-") {
        throw CliError{EXIT_USAGE, "--plot needs a file name ending in .svg or .png"};
    }
    CheckNotACaseFileName(*options.file, "chart", "--plot");
    // Called only for its exception: a name ending in neither .svg nor .png stops here, and
    // WritePlot works the format out again.
    ChoosePictureFormat(std::nullopt, *options.file, "--plot");
    if (!options.fields) {
        throw CliError{EXIT_USAGE,
                       "--plot needs the fields to draw: give --y FIELD[,FIELD...], "
                       "e.g. --y lineTension"};
    }
    const std::vector<const ResultField*> fields = ParseFields(*options.fields);
    if (seriesCount > MOST_CHART_LINES) {
        throw CliError{EXIT_USAGE, "--plot draws at most " + std::to_string(MOST_CHART_LINES) +
                                       " lines, one per value of the second --vary: give it a "
                                       "COUNT of " +
                                       std::to_string(MOST_CHART_LINES) + " or less"};
    }
    // Counts the points of the grid, whatever the number of fields drawn from it. The limit itself
    // is allowed: one line of 200000 points passes, 200001 are refused.
    if (firstCount * seriesCount > MOST_PLOTTED_POINTS) {
        throw CliError{EXIT_USAGE, "--plot draws at most " + std::to_string(MOST_PLOTTED_POINTS) +
                                       " points: give the --vary ranges smaller COUNTs"};
    }
    // Before the sweep: a chart that cannot be drawn is refused before anything is computed.
    OpenDrawingLibrary("chart");
    return fields;
}

// `file` serves only to tell the format; the bytes go to `target`, which this function also
// finishes, so the caller must not write to it afterwards.
void WritePlot(const ResultsGrid& grid, const std::vector<const ResultField*>& fields,
               const std::string& file, COutputTarget& target) {
    const ChartData chart = ResultsChart(grid, fields);
    const PictureFormat format = ChoosePictureFormat(std::nullopt, file, "--plot");
    const std::string bytes = OpenDrawingLibrary("chart").chart(chart, format);
    // Tested before the first Write, so a failed drawing puts nothing into the target and never
    // reaches Finish.
    if (bytes.empty()) {
        throw CliError{EXIT_FILE, "the chart could not be drawn"};
    }
    target.Write(bytes);
    target.Finish();
}
