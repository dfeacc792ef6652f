// tethra-cli sweep, solve and compare as processes: their rows and answers are what
// `report` gives for the same point, and a sweep's chart names what it draws. What they refuse
// is in the table of the CLI's refusals.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "document/case_inputs.h"
#include "model/line_results.h"
#include "tests/cli/cli_files.h"
#include "tests/cli/report_json.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/svg_texts.h"

namespace fs = std::filesystem;

namespace {

// Splits at newlines and commas alone, with no handling of quotes. An empty cell inside a line is
// kept as "", but a line that ends in a comma gives no cell for the empty text after it: "a,,b" is
// three cells and "a,b," is two.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, ',');) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

// The whole text has to be one number: a space, a unit or a stray character after it fails the
// check, and so does an empty cell. "inf" and "nan" are read as numbers, and the locale plays no
// part. A failure is recorded without stopping the test, which goes on with 0 or with the part
// that could be read.
double Number(const std::string& text) {
    double v = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return v;
}

// The columns that give an input as the model used it: a point without a result keeps them.
const char* const kInputsAsUsed[] = {"weight",      "coverLength",  "handleRadius", "lineLength",
                                     "handleAngle", "lineDiameter", "windSpeed",    "airSpeed"};

// A JSON figure as the report writes it: a number, or null for one that is not finite.
::testing::AssertionResult SameFigure(double csv, const nlohmann::json& json) {
    // Null stands for an infinity or a NaN alike, so it matches any of them. A finite figure has
    // to be equal to the last bit, with no tolerance, which holds only if the table prints enough
    // digits to read back the same double.
    if (json.is_null() ? !std::isfinite(csv) : json.get<double>() == csv) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << csv << " against " << json.dump();
}

// The other side's tension as the report's note gives it, to its printed digits: "with the
// wind, the line tension reaches 12.345 lbf (6.7 percent of the safe load) ...".
::testing::AssertionResult AsTheNoteSays(double tension, double percent,
                                         const nlohmann::json& report) {
    // Formats the table's figures as the note prints them and looks for that text: 12.345 and 6.7
    // give "reaches 12.345 lbf (6.7 percent". The unit is part of the text, so this works only for
    // a report in US units.
    char figures[64];
    std::snprintf(figures, sizeof figures, "reaches %.3f lbf (%.1f percent", tension, percent);
    for (const auto& warning : report["warnings"]) {
        if (warning.get<std::string>().find(figures) != std::string::npos) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << figures << " is in none of " << report["warnings"];
}

}  // namespace

TEST_F(CliFiles, SweepRowsAreWhatReportGivesForTheSamePoint) {
    const std::string file = At("base.tqx");
    Save({file, "--units", "us", "--line-length", "60", "--weight", "1.2", "--temperature", "86"});
    // Five airspeeds by three diameters make 15 rows. The order of the two --vary options is the
    // order of the first two columns, which the checks below rely on.
    const std::vector<std::string> sweep = {"sweep",       file,
                                            "--vary",      "airspeed=120:200:5",
                                            "--vary",      "line-diameter=12:18:3",
                                            "--units",     "us",
                                            "--windspeed", "8"};
    std::string first;
    for (const char* jobs : {"1", "8"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        std::vector<std::string> args = sweep;
        args.insert(args.end(), {"--jobs", jobs});
        const ProcessResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        // The output of the first pass, on one thread, is kept as the reference; that pass
        // compares it with itself, and the pass on eight threads has to give the same bytes.
        if (first.empty()) {
            first = r.out;
        }
        EXPECT_EQ(r.out, first);
    }
    const auto rows = ParseCsv(first);
    ASSERT_EQ(rows.size(), 1u + 15u);
    const std::vector<std::string>& header = rows[0];
    ASSERT_EQ(header[0], "inputs.airspeed");
    ASSERT_EQ(header[1], "inputs.lineDiameter");
    for (std::size_t r = 1; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        // The report is given the text of the row's own first two cells, so both commands compute
        // from exactly the same airspeed and diameter. The windspeed is given again because the
        // sweep had it as an option, not from the saved file.
        const nlohmann::json report =
            ReportJson({file, "--units", "us", "--windspeed", "8", "--airspeed", rows[r][0],
                        "--line-diameter", rows[r][1]});
        ASSERT_EQ(rows[r].size(), header.size());
        // With the wind, the other side's tension closes the row.
        ASSERT_EQ(header[header.size() - 2], "downwindTension");
        ASSERT_EQ(header.back(), "downwindSafeLoadPercent");
        // Starts after the two varied inputs and stops before the last two columns, which are
        // checked against the note in the report's warnings instead. With 20 columns, c runs from
        // 2 to 17.
        for (std::size_t c = 2; c + 2 < header.size(); ++c) {
            SCOPED_TRACE(header[c]);
            EXPECT_TRUE(SameFigure(Number(rows[r][c]), report["results"][header[c]]));
        }
        EXPECT_TRUE(
            AsTheNoteSays(Number(rows[r][header.size() - 2]), Number(rows[r].back()), report));
    }

    // The same rows as JSON.
    std::vector<std::string> args = sweep;
    // Three threads here, a number not used above, so the JSON rows also show that the thread
    // count does not matter.
    args.insert(args.end(), {"--format", "json", "--jobs", "3"});
    const ProcessResult json = RunCli(args);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["units"], "us");
    ASSERT_EQ(j["rows"].size(), 15u);
    for (std::size_t c = 0; c < header.size(); ++c) {
        EXPECT_EQ(j["columns"][c], header[c]);
    }
    // The JSON keeps its column names apart from its rows, while the parsed table has them as row
    // 0: JSON row 0 is rows[1] of the table. Cells are matched by position, the two varied inputs
    // included.
    for (std::size_t r = 0; r < 15; ++r) {
        for (std::size_t c = 0; c < header.size(); ++c) {
            EXPECT_TRUE(SameFigure(Number(rows[r + 1][c]), j["rows"][r][c])) << r << ", " << c;
        }
    }
}

TEST_F(CliFiles, SweepOutputReplacesAFileOnlyWhenComplete) {
    const std::string target = At("sweep.csv");
    // The file exists beforehand with known bytes, so a sweep that opened or emptied it before
    // checking its options would show.
    WriteBytes(target, {'k', 'e', 'p', 't'});
    // The range 0:4:5 gives 0, 1, 2, 3 and 4 lines. The sweep is refused as a whole with status 2,
    // though only its first value is nought.
    const ProcessResult refused = RunCli({"sweep", "--vary", "lines=0:4:5", "--output", target});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(ReadText(target), "kept");
    const ProcessResult written =
        RunCli({"sweep", "--vary", "weight=0.2:0.8:7", "--output", target, "--format", "json"});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    // The same sweep without --output writes its rows to standard output, and the file has to hold
    // exactly those bytes.
    const ProcessResult shown = RunCli({"sweep", "--vary", "weight=0.2:0.8:7", "--format", "json"});
    EXPECT_EQ(ReadText(target), shown.out);

    // After one refused and one complete sweep the folder may hold the target alone; a partial or
    // temporary file left by either would be a second name here.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"sweep.csv"});
}

TEST_F(CliFiles, SweepDrawsTheChosenResultsAsAChart) {
    // No display is needed, and no platform chosen.
    const CScopedEnvironment environment{
        {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"QT_QPA_PLATFORM", nullptr}};
    // Six airspeeds by three diameters: read in the sweep's order of points, the first point of
    // the second and third lines would be at other diameters, and their safe loads missing.
    const std::vector<std::string> sweep = {"sweep", "--vary", "airspeed=30:90:6", "--vary",
                                            "line-diameter=0.3:0.4:3"};
    // The table without a chart, kept to compare with the one written next to a chart below.
    const ProcessResult table = RunCli(sweep);
    ASSERT_EQ(table.status, 0) << table.err;
    std::vector<std::string> args = sweep;
    args.insert(args.end(), {"--plot", At("chart.svg"), "--y", "lineTension,powerRequired",
                             "--output", At("sweep.csv")});
    const ProcessResult r = RunCli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // The table is the same with a chart or without.
    EXPECT_EQ(ReadText(At("sweep.csv")), table.out);

    // The SVG is checked through its texts, in the order in which they stand in the file. The
    // legend check below depends on that order.
    const SvgTexts svg = ReadSvgTexts(QByteArray::fromStdString(ReadText(At("chart.svg"))));
    ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_EQ(svg.title,
              "Line tension and power required against airspeed, one line per line diameter");
    // The range 0.3:0.4:3 has its middle value at 0.35. The texts "30" and "90" are the two ends
    // of the airspeed range.
    for (const char* text : {"Line tension", "Power required", "Airspeed (m/s)", "Line tension (N)",
                             "Power required (W)", "Line diameter 0.3 mm", "Line diameter 0.35 mm",
                             "Line diameter 0.4 mm", "30", "90"}) {
        EXPECT_TRUE(svg.texts.contains(text))
            << text << " is not among " << svg.texts.join(" | ").toStdString();
    }
    // One safe load for each diameter, in the tension's plot alone, right after its line in
    // the legend.
    const qsizetype tensionLegend = svg.texts.indexOf("Line diameter 0.3 mm");
    ASSERT_GE(tensionLegend, 0);
    // A line's name and its safe load alternate, so the loads are at offsets 1, 3 and 5 from the
    // first name. QStringList::value gives an empty string past the end, so a short legend fails
    // the check below instead of reading out of bounds.
    for (qsizetype k = 0; k < 3; ++k) {
        const QString load = svg.texts.value(tensionLegend + 2 * k + 1);
        EXPECT_TRUE(load.startsWith("Safe load ") && load.endsWith(" N")) << load.toStdString();
    }
    // Counted over the whole drawing: with the three found in the legend above, a total of three
    // leaves none for the plot of the power.
    EXPECT_EQ(std::count_if(svg.texts.begin(), svg.texts.end(),
                            [](const QString& t) { return t.startsWith("Safe load "); }),
              3);

    // US units, one input, a PNG; only the line tension against the airspeed has safe loads.
    const ProcessResult us = RunCli({"sweep", "--units", "us", "--vary", "weight=0.5:2:4", "--plot",
                                     At("chart.png"), "--y", "lineTension", "--output", "-"});
    ASSERT_EQ(us.status, 0) << us.err;
    // A search with rfind from position 0 can match only at the very start, so this compares the
    // first eight bytes with the PNG signature. The same idiom tests prefixes throughout this
    // file.
    EXPECT_EQ(ReadText(At("chart.png")).rfind("\x89PNG\r\n\x1a\n", 0), 0u);
    // The same sweep drawn as SVG, because the titles and labels can be read as text there and not
    // in the PNG.
    const ProcessResult svgUs =
        RunCli({"sweep", "--units", "us", "--vary", "weight=0.5:2:4", "--plot", At("us.svg"), "--y",
                "lineTension", "--output", At("us.csv")});
    ASSERT_EQ(svgUs.status, 0) << svgUs.err;
    const SvgTexts texts = ReadSvgTexts(QByteArray::fromStdString(ReadText(At("us.svg"))));
    EXPECT_EQ(texts.title, "Line tension against weight");
    EXPECT_TRUE(texts.texts.contains("Weight (lbm)")) << texts.texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.texts.contains("Line tension (lbf)"));
    EXPECT_FALSE(texts.texts.join(" ").contains("Safe load"));
}

// Points that `report` refuses keep their rows, with the inputs and no computed figure; one
// warning counts them and names the first with the report's own reason. The other rows are
// the report's, and the output is the same for any number of threads.
TEST_F(CliFiles, SweepPointsThatReportRefusesAreToldAndLeftEmpty) {
    struct Case {
        const char* what;
        std::vector<std::string> base;  // the case's options
        std::vector<std::pair<std::string, std::string>> vary;
        bool json;
        std::size_t refused;
        const char* warning;  // the whole warning, after "tethra-cli: warning: "
    };
    // In the first case the pressures are 0, 5, ... 30 mmHg. The vapour pressure of 3389.79 Pa is
    // about 25.4 mmHg, so the six points up to 25 are refused and only 30 has a result. In the
    // second the temperatures go up by 10 from 80, so 110, 120 and 130 are refused, and 110 is
    // point 4. In the third the last input varies fastest: radius 0.4 takes points 1 and 2, and
    // 0.5, equal to the line length, begins at point 3.
    const Case cases[] = {
        {"air at no pressure",
         {"--temperature", "30", "--humidity", "80"},
         {{"pressure", "0:30:7"}},
         false,
         6,
         "6 of 7 points of the sweep have no meaningful result, and their computed figures are "
         "left empty; the first is point 1 of 7 (pressure 0 mmHg): the air cannot exist: its "
         "water vapour pressure (3389.79 Pa) reaches the static pressure (500 Pa); lower the "
         "humidity or the temperature, or raise the pressure"},
        {"air past boiling, as JSON",
         {"--humidity", "100"},
         {{"temperature", "80:130:6"}},
         true,
         3,
         "3 of 6 points of the sweep have no meaningful result, and their computed figures are "
         "null; the first is point 4 of 6 (temperature 110 C): the air cannot exist"},
        {"no flight circle, two inputs",
         {"--line-length", "0.5", "--handle-angle", "90"},
         {{"handle-radius", "0.4:0.6:3"}, {"airspeed", "40:50:2"}},
         false,
         4,
         "4 of 6 points of the sweep have no meaningful result, and their computed figures are "
         "left empty; the first is point 3 of 6 (handle-radius 0.5 m, airspeed 40 m/s): no "
         "flight circle exists: with this handle radius and handle angle the flight circle "
         "radius comes to 6.12323e-17 m, which is not clearly more than zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"sweep"};
        args.insert(args.end(), c.base.begin(), c.base.end());
        // Each pair becomes one option, as in "--vary pressure=0:30:7". The order of the pairs
        // sets the order of the leading columns, which the reports below use to name their
        // options.
        for (const auto& [input, range] : c.vary) {
            args.insert(args.end(), {"--vary", input + "=" + range});
        }
        if (c.json) {
            args.insert(args.end(), {"--format", "json"});
        }
        ProcessResult first;
        for (const char* jobs : {"1", "8"}) {
            std::vector<std::string> threaded = args;
            threaded.insert(threaded.end(), {"--jobs", jobs});
            const ProcessResult r = RunCli(threaded);
            ASSERT_EQ(r.status, 0) << r.err;
            // The run on one thread is the reference for both streams: the warning too must name
            // the same first point whatever order the threads finish in.
            if (first.out.empty()) {
                first = r;
            }
            EXPECT_EQ(r.out, first.out) << jobs;
            EXPECT_EQ(r.err, first.err) << jobs;
        }
        // Compared as a prefix, so the expected text may stop early, as the second case does after
        // "the air cannot exist".
        EXPECT_EQ(first.err.rfind(std::string("tethra-cli: warning: ") + c.warning, 0), 0u)
            << first.err;
        // One newline means one line of warning, however many points were refused.
        EXPECT_EQ(std::count(first.err.begin(), first.err.end(), '\n'), 1) << first.err;

        // Every row as text, with "" for a figure that is not there.
        std::vector<std::string> header;
        std::vector<std::vector<std::string>> rows;
        if (c.json) {
            const nlohmann::json j = nlohmann::json::parse(first.out);
            header = j["columns"].get<std::vector<std::string>>();
            for (const auto& row : j["rows"]) {
                std::vector<std::string> cells;
                for (const auto& cell : row) {
                    // Null becomes "" to match an empty CSV cell, so the checks below serve both
                    // formats. A number's dump reads back as the same double.
                    cells.push_back(cell.is_null() ? "" : cell.dump());
                }
                rows.push_back(cells);
            }
        } else {
            rows = ParseCsv(first.out);
            // The header is copied before its row is erased; from here on a row's index is its
            // point's index, counted from 0.
            header = rows.front();
            rows.erase(rows.begin());
        }
        // The warning's reason for the first point without a result, as the report gives it.
        const std::size_t named = first.err.find("): ");
        ASSERT_NE(named, std::string::npos);
        const std::string reason = first.err.substr(named + 3);
        // If the column is missing, find gives the end and the index equals the size of the
        // header, which the next check catches before a row is indexed with it.
        const std::size_t circleRadius =
            std::find(header.begin(), header.end(), "circleRadius") - header.begin();
        ASSERT_LT(circleRadius, header.size());
        std::size_t refused = 0;
        for (const std::vector<std::string>& row : rows) {
            SCOPED_TRACE(row[0]);
            // Holds for a refused CSV row too, although ParseCsv drops an empty last cell: there
            // is no wind in these cases, so the row ends in numLines, an input that is kept.
            ASSERT_EQ(row.size(), header.size());
            // The report of the same point.
            std::vector<std::string> point = {"report", "--format", "json"};
            point.insert(point.end(), c.base.begin(), c.base.end());
            // The first cells of a row are the varied inputs in the order of the --vary options.
            // Their text goes straight to the report's options of the same names, after the case's
            // own options.
            for (std::size_t i = 0; i < c.vary.size(); ++i) {
                point.insert(point.end(), {"--" + c.vary[i].first, row[i]});
            }
            const ProcessResult report = RunCli(point);
            // The flight circle's radius is a computed figure, so an empty cell there marks a
            // refused point. The report of that point has to refuse it as well, with status 4,
            // while the sweep as a whole exited with 0.
            if (row[circleRadius].empty()) {
                EXPECT_EQ(report.status, 4) << report.err;
                // Each refused row is counted, but only the first has its message compared, since
                // the warning gives the reason of the first point alone.
                if (refused++ == 0) {
                    EXPECT_EQ(report.err, "tethra-cli: the case cannot be computed: " + reason);
                }
                // Checked in both directions: an input must have its cell filled and each other
                // column must be empty, so a figure left over from a failed computation would be
                // found. The varied inputs are before this range.
                for (std::size_t col = c.vary.size(); col < header.size(); ++col) {
                    const bool input =
                        header[col] == "numLines" ||
                        std::any_of(std::begin(kInputsAsUsed), std::end(kInputsAsUsed),
                                    [&](const char* name) { return header[col] == name; });
                    EXPECT_EQ(row[col].empty(), !input) << header[col];
                }
                continue;
            }
            ASSERT_EQ(report.status, 0) << report.err;
            const nlohmann::json results = nlohmann::json::parse(report.out)["results"];
            for (std::size_t col = c.vary.size(); col < header.size(); ++col) {
                SCOPED_TRACE(header[col]);
                EXPECT_TRUE(SameFigure(Number(row[col]), results[header[col]]));
            }
        }
        // Counted from the rows themselves, so the number in the warning and the rows left empty
        // have to agree.
        EXPECT_EQ(refused, c.refused);
    }

    // Drawn, the rows keep their place: the chart is made and the table is the same.
    const ProcessResult table =
        RunCli({"sweep", "--vary", "pressure=0:30:7", "--temperature", "30", "--humidity", "80"});
    const ProcessResult plotted =
        RunCli({"sweep", "--vary", "pressure=0:30:7", "--temperature", "30", "--humidity", "80",
                "--plot", At("chart.svg"), "--y", "lineTension", "--output", At("sweep.csv")});
    // The chart is made and the exit status is 0 although six of the seven points have no tension
    // to draw. The warning stays the same, so the chart adds none of its own.
    ASSERT_EQ(plotted.status, 0) << plotted.err;
    EXPECT_EQ(plotted.err, table.err);
    EXPECT_EQ(ReadText(At("sweep.csv")), table.out);
    EXPECT_TRUE(fs::is_regular_file(At("chart.svg")));
}

TEST(CliSweep, NotesOnInputsItLeavesAloneAreToldOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* told;  // in the warnings, or null for none
    };
    // A note is told when it holds at each point of the sweep, and left out when the input it is
    // about is varied or only some points are affected. With the windspeed at 53, varying the
    // weight leaves no headway at any point, so it is told; the airspeeds 53, 56.5 and 60 lose
    // headway at the first alone, so nothing is.
    const Case cases[] = {
        {"clamped air",
         {"--temperature", "1000", "--vary", "airspeed=40:60:3"},
         "temperature 1000 C"},
        {"clamped air, varied", {"--vary", "temperature=900:1000:3"}, nullptr},
        {"a line all covered",
         {"--cover-length", "5", "--line-length", "4", "--vary", "weight=0.3:0.5:3"},
         "no line"},
        {"the cover varied", {"--line-length", "4", "--vary", "cover-length=4:5:3"}, nullptr},
        {"too thick for the fit",
         {"--line-diameter", "3", "--vary", "airspeed=40:60:3"},
         "safe-load fit"},
        {"the diameter varied", {"--vary", "line-diameter=2:3:3"}, nullptr},
        {"no headway anywhere",
         {"--windspeed", "53", "--vary", "weight=0.3:0.5:3"},
         "the aircraft makes no headway upwind"},
        {"no headway, against the model's sign",
         {"--windspeed", "-53", "--vary", "lines=1:2:2"},
         "the windspeed reaches minus the airspeed"},
        {"no headway at one airspeed",
         {"--windspeed", "53", "--vary", "airspeed=53:60:3"},
         nullptr},
        {"no headway at one windspeed", {"--vary", "windspeed=0:53:3"}, nullptr},
        {"nothing to tell", {"--vary", "airspeed=40:60:3"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"sweep"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        if (c.told == nullptr) {
            EXPECT_EQ(r.err, "");
        } else {
            // The note must say that it is about the whole sweep and stand on one line, although
            // each sweep here has two or three points that could each repeat it.
            EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("(at every point of the sweep)"), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        // The rows are as they were: the warnings go to standard error alone.
        EXPECT_EQ(r.out.find("warning"), std::string::npos);
    }
}

TEST(CliSweep, TheOtherSidesTensionIsTabledWhereAnyPointHasAWind) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool columns;
    };
    // The columns depend on the windspeeds computed with, not on the option. Varied as 0, 2 and 4,
    // one point with a wind is enough for them to appear in the whole table; varied as 0 and 0,
    // they are absent, since the varied values replace the 4 given by --windspeed.
    const Case cases[] = {
        {"still air", {"--vary", "airspeed=40:60:3"}, false},
        {"a wind", {"--windspeed", "4", "--vary", "airspeed=40:60:3"}, true},
        {"the wind varied from nought", {"--vary", "windspeed=0:4:3"}, true},
        {"the wind varied at nought", {"--windspeed", "4", "--vary", "windspeed=0:0:2"}, false},
        {"a wind, as JSON",
         {"--windspeed", "-4", "--vary", "weight=0.3:0.5:3", "--format", "json"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"sweep"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // The first line is the CSV header, or in JSON the text up to the opening of the rows.
        const std::string head = r.out.substr(0, r.out.find('\n'));
        const bool json = head.front() == '{';
        // Comparing the result of ends_with with the flag tests both outcomes: without a wind the
        // line must not end in these two columns. They have to be the last ones, straight after
        // numLines.
        EXPECT_EQ(head.ends_with(
                      json ? R"("numLines","downwindTension","downwindSafeLoadPercent"],"rows":[)"
                           : "numLines,downwindTension,downwindSafeLoadPercent"),
                  c.columns)
            << head;
    }
}

TEST(CliSweep, AProgressBarOnATerminalOnlyForALongSweep) {
    // The rows go to /dev/null, so anything on the terminal would be a progress bar or a message;
    // a sweep of 100 points must show neither.
    const ProcessResult quick = RunOnTerminal(
        {CliPath(), "sweep", "--vary", "airspeed=20:80:100", "--output", "/dev/null"});
    EXPECT_EQ(quick.status, 0);
    EXPECT_EQ(quick.out, "");
    // Ten million points on one thread take longer than a second anywhere.
    const std::string slow =
        RunOnTerminalUntil({CliPath(), "sweep", "--vary", "airspeed=20:80:10000000", "--jobs", "1",
                            "--output", "/dev/null"},
                           "of 10000000 points");
    // The bar begins with a carriage return, so that a redraw goes over the line before it. Since
    // this is checked at the very start of the output, nothing may be printed before the first
    // bar.
    EXPECT_EQ(slow.rfind("\r[", 0), 0u) << slow;
    EXPECT_NE(slow.find("%  "), std::string::npos) << slow;
}

TEST(CliSweep, NoProgressBarAmongTheRowsOfATableOnTheTerminal) {
    // The same slow sweep, its table on the terminal too: a bar there would break its rows.
    EXPECT_FALSE(AppearsOnTerminalWithin(
        {CliPath(), "sweep", "--vary", "airspeed=20:80:10000000", "--jobs", "1"}, "points",
        std::chrono::seconds(3)));
    // Naming /dev/stdout sends the rows to the terminal just as leaving --output out does, so a
    // check for the mere presence of the option would not be enough to keep the bar away.
    EXPECT_FALSE(AppearsOnTerminalWithin({CliPath(), "sweep", "--vary", "airspeed=20:80:10000000",
                                          "--jobs", "1", "--output", "/dev/stdout"},
                                         "points", std::chrono::seconds(3)));
}

TEST_F(CliFiles, SolveFindsTheInputAndShowsTheCaseThere) {
    // The airspeed of the new case from its own lap time.
    const nlohmann::json base = ReportJson({});
    // The lap time is put into the target by dump, whose digits read back as the same double. The
    // answer can therefore be expected within 1e-12 of 53, the new case's own airspeed, and not
    // merely near it.
    const double lapTime = base["results"]["lapTime"].get<double>();
    const ProcessResult r =
        RunCli({"solve", "--for", "airspeed", "--target",
                "lapTime=" + nlohmann::json(lapTime).dump(), "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const double airspeed = j["solve"]["value"].get<double>();
    EXPECT_NEAR(airspeed, 53.0, 1e-12);
    EXPECT_EQ(j["solve"]["field"], "lapTime");
    // Both figures must come from the same computation at the value found, so they are compared
    // exactly. The JSON carries the airspeed in full too, which lets the report below repeat the
    // case and match all its results.
    EXPECT_EQ(j["solve"]["achieved"], j["case"]["results"]["lapTime"]);
    EXPECT_EQ(j["case"]["inputs"]["airspeed"], airspeed);
    // The case at the value found is the report's for that value.
    const nlohmann::json there = ReportJson({"--airspeed", nlohmann::json(airspeed).dump()});
    EXPECT_EQ(j["case"]["results"], there["results"]);

    // Colour is switched off so that no escape codes stand between the words that are searched
    // for.
    const ProcessResult text = RunCli(
        {"solve", "--for", "line-diameter", "--target", "safeLoadPercent=30", "--color", "never"});
    ASSERT_EQ(text.status, 0) << text.err;
    // Only the start of the value is fixed: any diameter from 0.3 up to just under 0.4 passes. The
    // lines after it must come in the order value, target, then the report of the case.
    EXPECT_EQ(text.out.rfind("lineDiameter = 0.3", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("\nsafeLoadPercent = "), std::string::npos);
    EXPECT_NE(text.out.find(" % (target 30 %)\n\n Baseline F2C"), std::string::npos);
    EXPECT_NE(text.out.find("COMPUTED DATA"), std::string::npos);

    // Not the pole of the safe-load fit at 1.698 mm, where the share is 7.9e14 %.
    const ProcessResult thin = RunCli(
        {"solve", "--for", "line-diameter", "--target", "safeLoadPercent=3", "--format", "json"});
    ASSERT_EQ(thin.status, 0) << thin.err;
    // A search that took the jump at the pole for a crossing of 3 percent would stop near 1.698.
    // The value has to be 1.12621 instead, and the share reached there within 3e-6 of the target,
    // one part in a million.
    const nlohmann::json fit = nlohmann::json::parse(thin.out);
    EXPECT_NEAR(fit["solve"]["value"].get<double>(), 1.12621, 1e-5);
    EXPECT_NEAR(fit["solve"]["achieved"].get<double>(), 3.0, 3e-6);
    EXPECT_EQ(fit["solve"]["status"], "found");
}

// A solve without one answer still writes what it found, without the case, and exits 4 with
// the reason on standard error.
TEST(CliSolve, WithoutOneAnswerTheJsonSaysWhy) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* status;
        std::vector<std::pair<double, double>> brackets;  // from, to, to 1e-3
        bool bounded;                                     // lowest and highest are numbers
        const char* input;                                // as the JSON names it
    };
    // The second case has two brackets that meet at 0, the windspeed of the case itself: a wind of
    // either sign gives the same lap time. In the third, one bracket from 0.05 to 3.5 still counts
    // as several answers, because the tension is the target all along it. In the last, no weight
    // gives a flight circle, so there is no lowest or highest figure to report.
    const Case cases[] = {
        {"none", {"--for", "airspeed", "--target", "lapTime=0.1"}, "none", {}, true, "airspeed"},
        {"several, either side of the case's own windspeed",
         {"--for", "windspeed", "--target", "lapTime=1.9108"},
         "several",
         {{-0.84127, 0.0}, {0.0, 0.84127}},
         true,
         "windspeed"},
        {"several: a whole stretch",
         {"--for", "line-diameter", "--target", "lineTension=60.99904430791078"},
         "several",
         {{0.05, 3.5}},
         true,
         "lineDiameter"},
        {"none that means anything: no flight circle anywhere",
         {"--for", "weight", "--target", "lapTime=2", "--handle-radius", "7", "--handle-angle",
          "90", "--line-length", "5"},
         "none",
         {},
         false,
         "weight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"solve", "--format", "json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunCli(args);
        // Status 4 and a message do not mean an empty output: the JSON is complete and is parsed
        // from the same run.
        EXPECT_EQ(r.status, 4);
        EXPECT_EQ(r.err.rfind("tethra-cli: ", 0), 0u) << r.err;
        const nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_FALSE(j.contains("case"));
        const nlohmann::json& solve = j["solve"];
        EXPECT_EQ(solve["status"], c.status);
        // Has to stop the test on a mismatch, because the loop below indexes the brackets by the
        // expected number.
        ASSERT_EQ(solve["brackets"].size(), c.brackets.size());
        for (std::size_t i = 0; i < c.brackets.size(); ++i) {
            EXPECT_NEAR(solve["brackets"][i]["from"].get<double>(), c.brackets[i].first, 1e-3);
            EXPECT_NEAR(solve["brackets"][i]["to"].get<double>(), c.brackets[i].second, 1e-3);
        }
        // Compared with the flag, so the case without a flight circle must not give a number for
        // either. The range searched is there in all four cases, with its ends in rising order.
        EXPECT_EQ(solve["lowest"].is_number(), c.bounded);
        EXPECT_EQ(solve["highest"].is_number(), c.bounded);
        EXPECT_TRUE(solve["range"]["from"].is_number());
        EXPECT_LT(solve["range"]["from"].get<double>(), solve["range"]["to"].get<double>());
        EXPECT_EQ(solve["input"], c.input);
    }
}

TEST_F(CliFiles, ACaseComparedWithItselfShowsNoDifferences) {
    const std::string a = At("a.tqx");
    const std::string b = At("b.tqx");
    Save({a, "--line-length", "18", "--windspeed", "3"});
    Save({b, "--line-length", "19.8", "--windspeed", "3"});
    // One path is given for both sides, so each figure is computed from the same bytes and a
    // difference can be expected to be exactly 0.
    const ProcessResult self = RunCli({"compare", a, a, "--format", "json"});
    ASSERT_EQ(self.status, 0) << self.err;
    const nlohmann::json j = nlohmann::json::parse(self.out);
    ASSERT_EQ(j["inputs"].size(), CASE_INPUTS.size());
    ASSERT_EQ(j["results"].size(), std::size(RESULT_FIELDS) + 1);
    for (const char* section : {"inputs", "results"}) {
        for (const auto& v : j[section]) {
            SCOPED_TRACE(v["name"].get<std::string>());
            // This holds for an input that was not given as well: its values are null, but its
            // difference is still the number 0. The percentage is relative to the first case, so a
            // value of 0 or null there leaves nothing to divide by.
            EXPECT_EQ(v["difference"], 0.0);
            // None for a value of 0 and for an input not given (null).
            EXPECT_TRUE(v["percent"].is_null() ? v["a"] == 0.0 || v["a"].is_null()
                                               : v["percent"] == 0.0);
        }
    }

    const ProcessResult text = RunCli({"compare", a, b});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("input/result"), std::string::npos) << text.out;
    // The names to the left, the numbers lined up on the right of their columns.
    std::istringstream lines(text.out);
    std::vector<std::string> table;
    for (std::string line; std::getline(lines, line);) {
        // The prefixes are case-sensitive, so "windspeed" finds the typed input and not the result
        // windSpeed. The line length has the same name in both sections and is found twice, which
        // makes four rows: the heading, the typed length, the windspeed and the length computed
        // with.
        if (line.rfind("lineLength (m)", 0) == 0 || line.rfind("input/result", 0) == 0 ||
            line.rfind("windspeed", 0) == 0) {
            table.push_back(line);
        }
    }
    // The line length as typed, then as computed with.
    ASSERT_EQ(table.size(), 4u) << text.out;
    // The heading and the row end at the same column only if the last column is lined up on the
    // right.
    EXPECT_EQ(table[0].size(), table[1].size());
    EXPECT_EQ(table[1].substr(table[1].size() - 2), "10");  // 18 to 19.8: 10 percent
    EXPECT_EQ(table[2].back(), '0');                        // the same windspeed: no change
    EXPECT_EQ(table[3], table[1]);

    const ProcessResult csv = RunCli({"compare", a, b, "--format", "csv", "--units", "us"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = ParseCsv(csv.out);
    // The heading, one row for each input, then the results, which are one more than RESULT_FIELDS
    // has, as in the JSON above.
    ASSERT_EQ(rows.size(), 1u + CASE_INPUTS.size() + std::size(RESULT_FIELDS) + 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"section", "name", "unit", "a", "b", "difference",
                                                 "percent"}));
    EXPECT_EQ(rows[2][1], "lineLength");
    EXPECT_EQ(rows[2][2], "ft");
    // The percentage does not depend on the unit: (19.8 - 18) / 18 is 10 percent in feet as in
    // metres. A small tolerance is left for the rounding of the conversion.
    EXPECT_NEAR(Number(rows[2][6]), 10.0, 1e-12);
}

TEST_F(CliFiles, ACompareTellsTheNotesOfEachCaseByItsSide) {
    const std::string a = At("hot.tqx");
    const std::string b = At("plain.tqx");
    Save({a, "--temperature", "1000"});
    Save({b});
    const ProcessResult r = RunCli({"compare", a, b});
    ASSERT_EQ(r.status, 0) << r.err;
    // The note carries the letter of its side and the path as it was given. The second case has
    // nothing to tell, so its label must not appear at all.
    EXPECT_NE(r.err.find("warning: A (" + a + "): temperature 1000 C is outside"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("B ("), std::string::npos) << r.err;
}

// The text table shows as 0 a difference below the rounding of its own figures, and names a
// difference that is not a number; the JSON and CSV keep every figure exact.
TEST_F(CliFiles, ACompareShowsWhatItsFiguresCanTell) {
    // 15 C saved in US units comes back as 15.000000000000057 C.
    const std::string si = At("si.tqx");
    const std::string us = At("us.tqx");
    // Both files hold the new case and differ only in the units they were saved in, so a
    // difference between them is one of rounding.
    Save({si});
    Save({us, "--units", "us"});
    // No headway in both: infinite lap times, whose difference is not a number.
    const std::string still = At("no-headway.tqx");
    const std::string heavy = At("no-headway-heavy.tqx");
    const ProcessResult saved1 = RunCli({"save", still, "--windspeed", "53"});
    const ProcessResult saved2 = RunCli({"save", heavy, "--windspeed", "53", "--weight", "0.4"});
    ASSERT_EQ(saved1.status, 0) << saved1.err;
    ASSERT_EQ(saved2.status, 0) << saved2.err;

    struct Case {
        const char* what;
        std::string a, b;
        const char* row;  // the start of a row of the text table
        std::vector<std::string> cells;
    };
    // The cells are split at spaces, so "not a number" takes three entries, and twice that for the
    // difference and the percentage. In the second case 0.4 less 0.35 is 0.05, and 0.05 / 0.35 is
    // 14.2857 percent.
    const Case cases[] = {
        {"a rounding of the unit round trip", si, us, "temperature (C) ", {"15", "15", "0", "0"}},
        {"a real difference stays", si, heavy, "weight (kg) ", {"0.35", "0.4", "0.05", "14.2857"}},
        {"infinity less infinity",
         still,
         heavy,
         "lapTime (s) ",
         {"inf", "inf", "not", "a", "number", "not", "a", "number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult text = RunCli({"compare", c.a, c.b});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.out.find("nan"), std::string::npos) << text.out;
        // The newline before the name ties the match to the start of a row. It is not part of the
        // row, so the text after the name begins at + 1 plus the length of the name.
        const std::size_t at = text.out.find(std::string("\n") + c.row);
        ASSERT_NE(at, std::string::npos) << text.out;
        // The length runs from the end of the name to the end of the line. With the match at 100,
        // a name of 16 characters and the next newline at 160, the cells start at 117 and take 160
        // - 100 - 1 - 16 = 43 characters.
        std::istringstream row(
            text.out.substr(at + 1 + std::strlen(c.row),
                            text.out.find('\n', at + 1) - at - 1 - std::strlen(c.row)));
        std::vector<std::string> cells;
        for (std::string cell; row >> cell;) {
            cells.push_back(cell);
        }
        EXPECT_EQ(cells, c.cells);
    }

    const nlohmann::json json =
        nlohmann::json::parse(RunCli({"compare", si, us, "--format", "json"}).out);
    const auto temperature = std::find_if(json["inputs"].begin(), json["inputs"].end(),
                                          [](const auto& v) { return v["name"] == "temperature"; });
    ASSERT_NE(temperature, json["inputs"].end());
    // The JSON keeps what the text table shows as 0: the difference is there, about 5.7e-14, and
    // must be neither rounded away nor larger than rounding can explain.
    EXPECT_NE((*temperature)["difference"].get<double>(), 0.0);
    EXPECT_LT(std::fabs((*temperature)["difference"].get<double>()), 1e-12);

    const ProcessResult csv = RunCli({"compare", still, heavy, "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // In the CSV the infinite values are written out, while the difference and the percentage,
    // which are not numbers, are two empty cells at the end of the row.
    EXPECT_NE(csv.out.find("\nresults,lapTime,s,inf,inf,,\n"), std::string::npos) << csv.out;
    EXPECT_EQ(csv.out.find("nan"), std::string::npos) << csv.out;
}
