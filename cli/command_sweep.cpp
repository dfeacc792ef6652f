// tethra-cli sweep: one or two inputs varied over evenly spaced values, every point computed
// as if typed into the input sheet of the base case, as a CSV or JSON table and, with --plot,
// a chart of chosen results.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/sweep.h"
#include "analysis/sweep_point.h"
#include "analysis/sweep_table.h"
#include "base/number_text.h"
#include "charts/sweep_results.h"
#include "cli/case_builder.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/file_output.h"
#include "cli/input_names.h"
#include "cli/progress_bar.h"
#include "cli/sweep_plot.h"
#include "document/case_inputs.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"
#include "document/typed_number.h"

namespace {

// Shared by the messages of ParseVary and CheckedGrid, so that a malformed --vary and a missing
// one show the same form. The example counts both ends: 31 values from 40 to 70 lie 1 apart.
const char* const kVaryForm = "NAME=FROM:TO:COUNT, such as --vary airspeed=40:70:31";

// CLI11 fills this while it parses the command line. Format, jobs and the --vary texts stay as
// typed, so that the checks in the command's callback can quote them in their own messages.
struct SweepCommandOptions {
    CaseOptions caseOptions;
    std::vector<std::string> vary;
    std::string format = "csv";
    std::optional<std::string> output;
    std::optional<std::string> jobs;  // none: every core
    PlotOptions plot;
    std::vector<std::string> arguments;  // the case file, and any words too many
};

// Callers rely on this not returning: ParseCount and ParseVary go on to use the value that they
// have just found fault with, with no return of their own after the call.
[[noreturn]] void BadVary(const std::string& text, const std::string& what) {
    throw CliError{EXIT_USAGE, "--vary '" + text + "' " + what};
}

// `text` is the whole --vary value, used for messages; `count` is its third part. The result may
// still be too small: 0, 1 and negative counts pass through here and are left for CheckSweepGrid
// to refuse.
std::int64_t ParseCount(const std::string& text, const std::string& count) {
    const TypedNumber number = ParseTypedNumber(count, true);
    if (number.problem != TypedNumber::Problem::None) {
        BadVary(text, "has COUNT '" + count + "', which is not a whole number: COUNT is 2 or more");
    }
    // A COUNT beyond any sweep is named as typed: clamped, the grid's check would speak of a
    // count that nobody gave.
    if (number.value > static_cast<double>(MAX_SWEEP_POINTS)) {
        BadVary(text, "has COUNT " + count + ", more than the " + std::to_string(MAX_SWEEP_POINTS) +
                          " points a sweep has at most");
    }
    // A double far below the range of int64_t has no defined conversion, so anything under -1
    // becomes -1 first: -1e30 turns into -1, which is still a count below 2. The upper end is
    // bounded by the check above.
    return static_cast<std::int64_t>(std::max(number.value, -1.0));
}

SweepAxis ParseVary(const std::string& text) {
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        BadVary(text, std::string("is not of the form ") + kVaryForm);
    }
    const InputInfo& input = InputNamed(text.substr(0, equals), "--vary '" + text + "'");
    std::vector<std::string> parts;
    // Cuts the text after '=' at each colon and keeps empty pieces: "40:70:31" gives three parts,
    // "40::31" gives three with an empty middle, "40:70" gives two. After a trailing colon `at`
    // equals the text's length, for which substr still returns an empty string.
    for (std::size_t at = equals + 1;;) {
        const auto colon = text.find(':', at);
        parts.push_back(text.substr(at, colon == std::string::npos ? colon : colon - at));
        if (colon == std::string::npos) {
            break;
        }
        at = colon + 1;
    }
    // The indexes 0 to 2 used below depend on this exact count.
    if (parts.size() != 3) {
        BadVary(text, std::string("is not of the form ") + kVaryForm);
    }
    // COUNT is parsed while the axis is built, so when several parts are wrong its message comes
    // before those about FROM and TO.
    SweepAxis axis{input.id, 0.0, 0.0, ParseCount(text, parts[2])};
    const char* names[] = {"FROM", "TO"};
    // Pointers into `axis`, in the order of `names`, so that one loop parses parts 0 and 1 and
    // stores each number straight into its field.
    double* values[] = {&axis.from, &axis.to};
    for (int i = 0; i < 2; ++i) {
        const TypedNumber value = ParseTypedNumber(parts[static_cast<std::size_t>(i)], false);
        if (value.problem != TypedNumber::Problem::None) {
            BadVary(text, std::string("has ") + names[i] + " '" +
                              parts[static_cast<std::size_t>(i)] +
                              "', which is not a finite number");
        }
        *values[i] = value.value;
    }
    return axis;
}

// Gives the advice that CheckedGrid puts after the refusal's own text, or an empty string where
// there is none to give.
std::string Hint(const SweepRefusal& refusal, const SweepGrid& grid) {
    using Kind = SweepRefusal::Kind;
    // Looked up before the kind is examined, so refusal.axis has to be a valid index into
    // grid.axes for every kind, including those whose advice names no input.
    const InputInfo& input = InputInfoOf(grid.axes[refusal.axis].input);
    switch (refusal.kind) {
        case Kind::OutOfRange:
        case Kind::NotWhole:
            return std::string(input.option) + " takes " + AcceptedValues(input);
        case Kind::TooFewPoints:
            return "COUNT is 2 or more";
        case Kind::TooManyPoints:
            return "use fewer points";
        case Kind::SameInput:
            return "vary two different inputs";
        case Kind::NotFinite:
            return "give FROM and TO as finite numbers";
        case Kind::NotComputed:
            return "vary the airspeed instead";
        // CheckedGrid turns away an empty list of --vary before it has the grid checked, so there
        // is no advice to word here. The kind is still listed, as the switch has no default and a
        // compiler can then warn of a kind that was forgotten.
        case Kind::NoAxis:
            break;
    }
    return {};
}

// --vary takes one value, so that a second input after it is read as the case file. A word
// of the form NAME=... that names an input and no file is refused with the way to write it.
void CheckNoVaryWithoutOption(const std::vector<std::string>& vary,
                              const std::vector<std::string>& arguments) {
    for (const std::string& word : arguments) {
        const auto equals = word.find('=');
        std::error_code error;
        // The word passes as a possible case file when it has no '=', when the part before it
        // names no input, or when a file of that full name exists. The overload of exists with an
        // error code does not throw; a path that cannot be examined counts as no file.
        if (equals == std::string::npos ||
            FindInputByOption(std::string_view(word).substr(0, equals)) == nullptr ||
            std::filesystem::exists(word, error)) {
            continue;
        }
        // Rebuilds the command line that was probably intended: after --vary airspeed=40:70:31,
        // the stray word lines=1:4:4 yields "--vary airspeed=40:70:31 --vary lines=1:4:4".
        std::string meant;
        for (const std::string& text : vary) {
            meant += "--vary " + text + " ";
        }
        throw CliError{EXIT_USAGE, "'" + word +
                                       "' is not a case file: --vary takes one input, so give "
                                       "--vary before each, as in " +
                                       meant + "--vary " + word};
    }
}

// Two stages: each text is parsed by itself, then CheckSweepGrid judges the axes together, which
// is where two axes on the same input or too many points in all come to light.
SweepGrid CheckedGrid(const std::vector<std::string>& texts) {
    if (texts.empty() || texts.size() > MAX_SWEEP_AXES) {
        throw CliError{EXIT_USAGE, std::string("sweep varies one or two inputs: give --vary ") +
                                       kVaryForm + ", once or twice"};
    }
    SweepGrid grid;
    for (const std::string& text : texts) {
        // Axes keep the order of the texts, one for one. The refusal below uses its axis number as
        // an index into `texts`, so skipping or reordering an axis here would quote the wrong
        // option.
        grid.axes.push_back(ParseVary(text));
    }
    if (const auto refusal = CheckSweepGrid(grid)) {
        throw CliError{EXIT_USAGE, "--vary '" + texts[refusal->axis] + "' is refused: " +
                                       refusal->text + "; " + Hint(*refusal, grid)};
    }
    return grid;
}

constexpr int kMaxJobs = 1024;

// Takes 1 to kMaxJobs, both included. The range is tested on the double, before the cast, so a
// huge number is refused rather than converted to an int that cannot hold it.
int ParseJobs(const std::string& text) {
    const TypedNumber jobs = ParseTypedNumber(text, true);
    if (jobs.problem != TypedNumber::Problem::None || jobs.value < 1 || jobs.value > kMaxJobs) {
        throw CliError{EXIT_USAGE, "--jobs '" + text +
                                       "' is not a number of threads: --jobs takes a whole "
                                       "number from 1 to " +
                                       std::to_string(kMaxJobs)};
    }
    return static_cast<int>(jobs.value);
}

// hardware_concurrency may return 0 when the number of cores cannot be told; the sweep then runs
// with one thread.
int DefaultJobs() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The chart of a sweep: its file and the results it draws.
struct SweepPlot {
    std::string file;
    // Not owned. The plot is copied into the command's action, which runs after parsing, so the
    // fields pointed to must outlive both.
    std::vector<const ResultField*> fields;
};

bool Varies(const SweepGrid& grid, InputId id) {
    return std::any_of(grid.axes.begin(), grid.axes.end(),
                       [id](const SweepAxis& axis) { return axis.input == id; });
}

// The notes of the base case that hold at every point because they are about inputs that the
// sweep leaves as they are: air or a length that the model clamps, a cover longer than the
// line, a line too thick for the safe-load fit, a wind that leaves no headway. What depends on
// a varied input is left to the rows, which give the values used.
void WarnOfNotesOnEveryPoint(const CTethraDoc& base, const SweepGrid& grid) {
    for (const CaseNote& note : CCaseView(base).Notes()) {
        // Stays false for kinds that the switch does not name, so a new kind of note gives no
        // warning here until it gets a case of its own.
        bool everyPoint = false;
        switch (note.kind) {
            case CaseNote::Kind::ClampedInput:
                // The note carries a subject rather than an input's id, so it is matched against
                // the subject of each varied input. A clamped pressure is reported when the sweep
                // varies the airspeed, and left to the rows when it varies the pressure itself.
                everyPoint = std::none_of(
                    CASE_INPUTS.begin(), CASE_INPUTS.end(), [&](const InputInfo& input) {
                        return Varies(grid, input.id) && note.subject == NoteSubject(input.id);
                    });
                break;
            case CaseNote::Kind::CoveredLine:
                // The note compares two lengths, so varying either of them can make it untrue at
                // some points; it is kept when both stay fixed. The two cases below follow the
                // same rule with their own pairs of inputs.
                everyPoint =
                    !Varies(grid, InputId::CoverLength) && !Varies(grid, InputId::LineLength);
                break;
            case CaseNote::Kind::SafeLoadFit:
                everyPoint =
                    !Varies(grid, InputId::LineDiameter) && !Varies(grid, InputId::LineStrength);
                break;
            case CaseNote::Kind::NoHeadway:
                everyPoint = !Varies(grid, InputId::Airspeed) && !Varies(grid, InputId::Windspeed);
                break;
            default:
                break;
        }
        if (everyPoint) {
            PrintWarning(note.text + " (at every point of the sweep)");
        }
    }
}

// "point 3 of 7 (pressure 10 mmHg)", "point 5 of 9 (airspeed 40 m/s, lines 2)".
std::string PointName(const SweepGrid& grid, std::int64_t index, UnitSystem units) {
    // `index` counts from 0 and the text from 1: index 2 of 7 points reads "point 3 of 7". The
    // values come back in the order of grid.axes, which the loop below relies on.
    const auto values = grid.ValuesAt(index);
    std::string text =
        "point " + std::to_string(index + 1) + " of " + std::to_string(grid.Points()) + " (";
    for (std::size_t i = 0; i < grid.axes.size(); ++i) {
        const InputInfo& input = InputInfoOf(grid.axes[i].input);
        text += (i == 0 ? "" : ", ") + std::string(input.option) + " " +
                WithUnit(ShortestText(values[i]), input.Unit(units));
    }
    return text + ")";
}

// Tells of the points that `report` would refuse, as warnings, or when there is no other
// point, as the command's failure: the table without a single figure is no result.
void TellOfPointsWithoutResult(const CTethraDoc& base, const SweepGrid& grid,
                               const NoResultCount& count, SweepTableFormat format) {
    // Past this return at least one point lacks a result, which is what makes it valid to read
    // count.first below.
    if (count.points == 0) {
        return;
    }
    // The reason is worked out again for the first such point alone; the others are just counted,
    // so the message stays one line however many there are.
    const std::optional<NoResult> why = WhyPointHasNoResult(base, grid, *count.first);
    const std::string first = PointName(grid, *count.first, base.Units()) + ": " +
                              (why ? why->text : "it has no meaningful result");
    // With 9 of 9 points lacking a result the command fails with EXIT_NOT_COMPUTED; with 8 of 9 it
    // warns and the table is kept.
    if (count.points == grid.Points()) {
        throw CliError{EXIT_NOT_COMPUTED,
                       "no point of the sweep has a meaningful result; the first is " + first};
    }
    PrintWarning(std::to_string(count.points) + " of " + std::to_string(grid.Points()) +
                 " points of the sweep have no meaningful result, and their computed figures are " +
                 (format == SweepTableFormat::Json ? "null" : "left empty") + "; the first is " +
                 first);
}

// Opens the outputs, streams the table chunk by chunk while the points are computed, then puts the
// files in place. Everything passed in has been checked by the command's callback; what can still
// fail here throws CliError and leaves through the destructors of the targets.
int RunSweepCommand(const CaseRequest& request, const SweepGrid& grid, SweepTableFormat format,
                    const std::optional<std::string>& output, int jobs,
                    const std::optional<SweepPlot>& plot) {
    const std::unique_ptr<CTethraDoc> base = BuildBaseCase(request);
    WarnOfNotesOnEveryPoint(*base, grid);
    // The head is written before any point is computed, so whether some point has wind must be
    // settled from the base case and the grid now, not from the rows.
    const CSweepTable table(format, grid, base->Units(), AnyPointHasWind(*base, grid));
    // Opened before the sweep starts, as the chart's target is below, so that an output that
    // cannot be written is reported at once and not after a long computation.
    COutputTarget target(output, "sweep");
    std::optional<COutputTarget> chartTarget;
    ResultsGrid chart;
    if (plot) {
        chartTarget.emplace(plot->file, "chart");
        chart = EmptyResultsGrid(*base, grid);
    }
    CProgressBar progress(grid.Points(), target.IsTerminal());
    NoResultCount noResult;
    target.Write(table.Head());
    // The first callback turns points into text and touches nothing but the constant table and the
    // string it is given. The second changes the target, the count, the chart and the progress bar
    // without a lock, so it must be called for one chunk at a time, and in the order of the rows,
    // as it writes each text straight out.
    RunSweep(
        *base, grid, {jobs},
        [&table](std::span<const SweepPoint> points, std::string& text) {
            table.AppendRows(points, text);
        },
        [&](const SweepChunk& chunk) {
            target.Write(chunk.text);
            noResult.Add(chunk.points);
            // The chart needs results from the whole sweep at once, so they are gathered here,
            // while the table's text is let go chunk by chunk. ChartIndex places each one by its
            // point's own index, whatever chunk it arrived in.
            if (plot) {
                for (const SweepPoint& point : chunk.points) {
                    chart.results[ChartIndex(point.index, chart)] = point.results;
                }
            }
            progress.Update(chunk.pointsDone);
            return true;
        });
    // On standard output, a device or a pipe the whole table has gone out by now; the order of the
    // steps below protects stored files alone.
    target.Write(table.Tail());
    progress.Finish();
    // Before any file is put in place: a sweep without a result leaves them as they were.
    TellOfPointsWithoutResult(*base, grid, noResult, format);
    // The table's file is put in place last, so that a chart that fails leaves it as it was.
    if (plot) {
        WritePlot(chart, plot->fields, plot->file, *chartTarget);
    }
    target.Finish();
    return 0;
}

std::optional<SweepPlot> CheckedPlot(const SweepCommandOptions& options, const SweepGrid& grid,
                                     const CaseRequest& request) {
    // The first input runs along the chart and the second makes its series: 31 airspeeds and 4
    // numbers of lines give a firstCount of 31 and a seriesCount of 4. With one input there is a
    // single series. CheckedGrid guarantees at least one axis.
    const std::size_t firstCount = static_cast<std::size_t>(grid.axes[0].count);
    const std::size_t seriesCount =
        grid.axes.size() > 1 ? static_cast<std::size_t>(grid.axes[1].count) : 1;
    // Checked before the test for a file, so that plot options given without --plot are looked at
    // too.
    std::vector<const ResultField*> fields =
        CheckPlotOptions(options.plot, firstCount, seriesCount);
    if (!options.plot.file) {
        return std::nullopt;
    }
    const std::string& file = *options.plot.file;
    CheckNotTheCaseFile(file, request.caseFile, "chart", "--plot");
    // The test for standard output comes first because it also covers an absent --output, which
    // must not be dereferenced. A table on standard output cannot clash with the chart's file by
    // name.
    if (!IsStandardOutput(options.output) && NameTheSameFile(file, *options.output)) {
        throw CliError{EXIT_USAGE, "--plot '" + file +
                                       "' is the --output file too: give the chart and the "
                                       "table different names"};
    }
    return SweepPlot{file, std::move(fields)};
}

}  // namespace

void AddSweepCommand(CLI::App& app, std::function<int()>& run) {
    // CLI11 stores into these fields during parsing, after this function has returned. The
    // callback's copy of the pointer keeps them alive until then.
    auto options = std::make_shared<SweepCommandOptions>();
    CLI::App* command = app.add_subcommand(
        "sweep",
        "Compute a case, new or from CASE.tqx, over a range of one or two inputs, as a table");
    AddCaseOptions(*command, options->caseOptions);
    // Each --vary takes exactly one word and repeats are collected. Without the limit, an option
    // bound to a vector would go on to swallow the words after it, the case file among them.
    command
        ->add_option("--vary", options->vary,
                     "An input (an option's name without its dashes) and COUNT evenly spaced "
                     "values from FROM to TO; once or twice")
        ->type_name("NAME=FROM:TO:COUNT")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command->add_option("--format", options->format, "csv or json")
        ->type_name("csv|json")
        ->capture_default_str();
    command
        ->add_option("--output", options->output,
                     "Write to FILE (replaced only when complete); '-' is standard output")
        ->type_name("FILE");
    command->add_option("--jobs", options->jobs, "Threads that compute (default: every core)")
        ->type_name("N");
    AddPlotOptions(*command, options->plot);
    AddCaseFileArgument(*command, options->arguments);
    // Runs as part of parsing: it checks the whole request and then sets `run`, without computing
    // or opening an output. `run` is held by reference and so must outlive the parsing.
    command->callback([&run, options] {
        // First, because a second NAME=... word would otherwise reach CheckCaseRequest as a case
        // file, and its message could not explain the missing --vary.
        CheckNoVaryWithoutOption(options->vary, options->arguments);
        const CaseRequest request =
            CheckCaseRequest(options->caseOptions, options->arguments, "sweep");
        CheckNotTheCaseFile(options->output, request.caseFile, "sweep");
        const SweepGrid grid = CheckedGrid(options->vary);
        if (options->format != "csv" && options->format != "json") {
            throw CliError{EXIT_USAGE, "--format '" + options->format +
                                           "' is not a sweep format: use --format csv or json"};
        }
        // Just "csv" and "json" get past the check above, so anything that is not json is csv.
        const SweepTableFormat format =
            options->format == "json" ? SweepTableFormat::Json : SweepTableFormat::Csv;
        if (options->output && options->output->empty()) {
            throw CliError{EXIT_USAGE, "--output needs a file name, or - for standard output"};
        }
        const int jobs = options->jobs ? ParseJobs(*options->jobs) : DefaultJobs();
        const std::optional<SweepPlot> plot = CheckedPlot(*options, grid, request);
        // Captured by value, since the locals of this callback are gone when the action runs.
        run = [request, grid, format, output = options->output, jobs, plot] {
            return RunSweepCommand(request, grid, format, output, jobs, plot);
        };
    });
}
