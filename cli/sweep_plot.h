// A sweep's results drawn as a chart: --plot FILE.svg|png --y FIELD[,FIELD...].
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "charts/case_charts.h"
#include "model/line_results.h"

class COutputTarget;

struct PlotOptions {
    std::optional<std::string> file;
    std::optional<std::string> fields;  // the text of --y
};

// Registers --plot and --y on a command.
void AddPlotOptions(CLI::App& command, PlotOptions& options);

// The fields to draw, in the order given; none without --plot. Throws CliError (EXIT_USAGE)
// for --y without --plot or the other way round, a name that is no field of the results, a
// file whose picture format is not known, or a sweep too large to draw as lines; opens the
// drawing library (CliError, EXIT_FILE, when it cannot be opened).
std::vector<const ResultField*> CheckPlotOptions(const PlotOptions& options, std::size_t firstCount,
                                                 std::size_t seriesCount);

// Draws the chart in the format of the --plot file and writes it to `target`, opened on that
// file before the sweep began so that a file that cannot be written is refused before
// anything is computed. Throws CliError (EXIT_FILE) when it cannot be drawn or written.
void WritePlot(const ResultsGrid& grid, const std::vector<const ResultField*>& fields,
               const std::string& file, COutputTarget& target);
