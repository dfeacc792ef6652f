// tethra-cli sweep, solve and compare as processes: their rows and answers are what
// `report` gives for the same point, and what they refuse ends with a clear message.
#include <gtest/gtest.h>
#include <signal.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_files.h"
#include "tests/cli/process.h"

namespace {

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

double Number(const std::string& text) {
    double v = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return v;
}

// A JSON figure as the report writes it: a number, or null for one that is not finite.
::testing::AssertionResult SameFigure(double csv, const nlohmann::json& json) {
    if (json.is_null() ? !std::isfinite(csv) : json.get<double>() == csv) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << csv << " against " << json.dump();
}

}  // namespace

TEST_F(CliFiles, SweepRowsAreWhatReportGivesForTheSamePoint) {
    const std::string file = At("base.tqx");
    Save({file, "--units", "us", "--line-length", "60", "--weight", "1.2", "--temperature", "86"});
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
        const ProcessResult r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (first.empty()) {
            first = r.out;
        }
        EXPECT_EQ(r.out, first);
    }
    const auto rows = ParseCsv(first);
    ASSERT_EQ(rows.size(), 1u + 15u);
    const std::vector<std::string>& header = rows[0];
    ASSERT_EQ(header[0], "airspeed");
    ASSERT_EQ(header[1], "line-diameter");
    for (std::size_t r = 1; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        const nlohmann::json report =
            Report({file, "--units", "us", "--windspeed", "8", "--airspeed", rows[r][0],
                    "--line-diameter", rows[r][1]});
        ASSERT_EQ(rows[r].size(), header.size());
        for (std::size_t c = 2; c < header.size(); ++c) {
            SCOPED_TRACE(header[c]);
            EXPECT_TRUE(SameFigure(Number(rows[r][c]), report["results"][header[c]]));
        }
    }

    // The same rows as JSON.
    std::vector<std::string> args = sweep;
    args.insert(args.end(), {"--format", "json", "--jobs", "3"});
    const ProcessResult json = Cli(args);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["units"], "us");
    ASSERT_EQ(j["rows"].size(), 15u);
    for (std::size_t c = 0; c < header.size(); ++c) {
        EXPECT_EQ(j["columns"][c], header[c]);
    }
    for (std::size_t r = 0; r < 15; ++r) {
        for (std::size_t c = 0; c < header.size(); ++c) {
            EXPECT_TRUE(SameFigure(Number(rows[r + 1][c]), j["rows"][r][c])) << r << ", " << c;
        }
    }
}

TEST_F(CliFiles, SweepOutputReplacesAFileOnlyWhenComplete) {
    const std::string target = At("sweep.csv");
    std::ofstream(target) << "kept";
    const ProcessResult refused = Cli({"sweep", "--vary", "lines=0:4:5", "--output", target});
    EXPECT_EQ(refused.status, 2);
    const ProcessResult written =
        Cli({"sweep", "--vary", "weight=0.2:0.8:7", "--output", target, "--format", "json"});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    const ProcessResult shown = Cli({"sweep", "--vary", "weight=0.2:0.8:7", "--format", "json"});
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), shown.out);

    const ProcessResult nowhere =
        Cli({"sweep", "--vary", "weight=0.2:0.8:7", "--output", At("none/sweep.csv")});
    EXPECT_EQ(nowhere.status, 3);
    EXPECT_NE(nowhere.err.find("cannot write '" + At("none/sweep.csv") + "'"), std::string::npos)
        << nowhere.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"sweep.csv"});
}

// Runs the program on a terminal until `text` has appeared in what it writes, or until it
// ends, and stops it.
std::string RunOnTerminalUntil(const std::vector<std::string>& args, const std::string& text) {
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        ExecOrExit(args);
    }
    std::string out;
    char buffer[4096];
    for (ssize_t n;
         out.find(text) == std::string::npos && (n = read(master, buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    kill(pid, SIGTERM);
    close(master);
    waitpid(pid, nullptr, 0);
    return out;
}

TEST(CliSweep, AProgressBarOnATerminalOnlyForALongSweep) {
    const ProcessResult quick = RunOnTerminal(
        {TETHRA_CLI, "sweep", "--vary", "airspeed=20:80:100", "--output", "/dev/null"});
    EXPECT_EQ(quick.status, 0);
    EXPECT_EQ(quick.out, "");
    // Ten million points on one thread take longer than a second anywhere.
    const std::string slow =
        RunOnTerminalUntil({TETHRA_CLI, "sweep", "--vary", "airspeed=20:80:10000000", "--jobs", "1",
                            "--output", "/dev/null"},
                           "of 10000000 points");
    EXPECT_EQ(slow.rfind("\r[", 0), 0u) << slow;
    EXPECT_NE(slow.find("%  "), std::string::npos) << slow;
}

TEST_F(CliFiles, SolveFindsTheInputAndShowsTheCaseThere) {
    // The airspeed of the new case from its own lap time.
    const nlohmann::json base = Report({});
    const double lapTime = base["results"]["lapTime"].get<double>();
    const ProcessResult r = Cli({"solve", "--for", "airspeed", "--target",
                                 "lapTime=" + nlohmann::json(lapTime).dump(), "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    const double airspeed = j["solve"]["value"].get<double>();
    EXPECT_NEAR(airspeed, 53.0, 1e-12);
    EXPECT_EQ(j["solve"]["field"], "lapTime");
    EXPECT_EQ(j["solve"]["achieved"], j["case"]["results"]["lapTime"]);
    EXPECT_EQ(j["case"]["inputs"]["airspeed"], airspeed);
    // The case at the value found is the report's for that value.
    const nlohmann::json there = Report({"--airspeed", nlohmann::json(airspeed).dump()});
    EXPECT_EQ(j["case"]["results"], there["results"]);

    const ProcessResult text = Cli(
        {"solve", "--for", "line-diameter", "--target", "safeLoadPercent=30", "--color", "never"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.rfind("line-diameter = 0.3", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("\nsafeLoadPercent = 3"), std::string::npos);
    EXPECT_NE(text.out.find("(target 30)\n\n Baseline F2C"), std::string::npos);
    EXPECT_NE(text.out.find("COMPUTED DATA"), std::string::npos);
}

TEST_F(CliFiles, ACaseComparedWithItselfShowsNoDifferences) {
    const std::string a = At("a.tqx");
    const std::string b = At("b.tqx");
    Save({a, "--line-length", "18", "--windspeed", "3"});
    Save({b, "--line-length", "19.8", "--windspeed", "3"});
    const ProcessResult self = Cli({"compare", a, a, "--format", "json"});
    ASSERT_EQ(self.status, 0) << self.err;
    const nlohmann::json j = nlohmann::json::parse(self.out);
    ASSERT_EQ(j["inputs"].size(), 12u);
    ASSERT_EQ(j["results"].size(), 21u);
    for (const char* section : {"inputs", "results"}) {
        for (const auto& v : j[section]) {
            SCOPED_TRACE(v["name"].get<std::string>());
            EXPECT_EQ(v["difference"], 0.0);
            EXPECT_TRUE(v["percent"].is_null() ? v["a"] == 0.0 : v["percent"] == 0.0);
        }
    }

    const ProcessResult text = Cli({"compare", a, b});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("input/result"), std::string::npos) << text.out;
    // The names to the left, the numbers lined up on the right of their columns.
    std::istringstream lines(text.out);
    std::vector<std::string> table;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("lineLength (m)", 0) == 0 || line.rfind("input/result", 0) == 0 ||
            line.rfind("windspeed", 0) == 0) {
            table.push_back(line);
        }
    }
    ASSERT_EQ(table.size(), 3u) << text.out;
    EXPECT_EQ(table[0].size(), table[1].size());
    EXPECT_EQ(table[1].substr(table[1].size() - 2), "10");  // 18 to 19.8: 10 percent
    EXPECT_EQ(table[2].back(), '0');                        // the same windspeed: no change

    const ProcessResult csv = Cli({"compare", a, b, "--format", "csv", "--units", "us"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = ParseCsv(csv.out);
    ASSERT_EQ(rows.size(), 1u + 12u + 21u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"section", "name", "unit", "a", "b", "difference",
                                                 "percent"}));
    EXPECT_EQ(rows[2][1], "lineLength");
    EXPECT_EQ(rows[2][2], "ft");
    EXPECT_NEAR(Number(rows[2][6]), 10.0, 1e-12);
}

TEST_F(CliFiles, WhatTheAnalysisCommandsRefuse) {
    const std::string file = At("case.tqx");
    Save({file});
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* words;
    };
    const Case cases[] = {
        // The form of --vary.
        {{"sweep"}, 2, "sweep varies one or two inputs: give --vary NAME=FROM:TO:COUNT"},
        {{"sweep", "--vary", "airspeed"},
         2,
         "--vary 'airspeed' is not of the form NAME=FROM:TO:COUNT"},
        {{"sweep", "--vary", "airspeed=1:2"}, 2, "is not of the form"},
        {{"sweep", "--vary", "airspeed=1:2:3:4"}, 2, "is not of the form"},
        {{"sweep", "--vary", "wingspan=1:2:3"},
         2,
         "'wingspan' is not an input; use one of lines, line-length, line-diameter"},
        {{"sweep", "--vary", "--airspeed=1:2:3"}, 2, "--vary"},
        {{"sweep", "--vary", "airspeed=a:2:3"}, 2, "has FROM 'a', which is not a finite number"},
        {{"sweep", "--vary", "airspeed=1:inf:3"}, 2, "has TO 'inf'"},
        {{"sweep", "--vary", "airspeed=1:2:2.5"}, 2, "COUNT '2.5', which is not a whole number"},
        {{"sweep", "--vary", "airspeed=1:2:"}, 2, "COUNT ''"},
        {{"sweep", "--vary", "airspeed=1:2:1"}, 2, "needs 2 points or more; COUNT is 2 or more"},
        {{"sweep", "--vary", "airspeed=1:2:-3"}, 2, "2 points or more"},
        // The gate on every point.
        {{"sweep", "--vary", "line-length=0.4:10:5"},
         2,
         "the line length 0.4 (point 1 of 5) is outside the input sheet's range 0.5 to 300; "
         "line-length takes a finite number from 0.5 to 300"},
        {{"sweep", "--vary", "weight=1:101:3"}, 2, "weight 101 (point 3 of 3)"},
        {{"sweep", "--vary", "lines=1:2:3"},
         2,
         "number of lines 1.5 (point 2 of 3) is not a whole"},
        {{"sweep", "--vary", "airspeed=1:2:3", "--vary", "handle-angle=0:200:3"},
         2,
         "--vary 'handle-angle=0:200:3' is refused"},
        {{"sweep", "--vary", "airspeed=1:2:5000", "--vary", "weight=1:2:5000"},
         2,
         "5000 x 5000 points, more than 10000000 in all"},
        {{"sweep", "--vary", "airspeed=1:2:3", "--vary", "airspeed=3:4:3"}, 2, "varied twice"},
        {{"sweep", "--vary", "airspeed=1:2:3", "--vary", "weight=1:2:3", "--vary", "lines=1:2:2"},
         2,
         "one or two inputs"},
        // The other options of a sweep.
        {{"sweep", "--vary", "airspeed=1:2:3", "--format", "xml"}, 2, "not a sweep format"},
        {{"sweep", "--vary", "airspeed=1:2:3", "--jobs", "0"}, 2, "--jobs takes a whole number"},
        {{"sweep", "--vary", "airspeed=1:2:3", "--jobs", "many"}, 2, "--jobs 'many'"},
        {{"sweep", "--vary", "airspeed=1:2:3", "--weight", "0"}, 2, "--weight 0 is out of range"},
        {{"sweep", "--vary", "airspeed=1:2:3", "--output", ""}, 2, "--output needs a file name"},
        {{"sweep", "--vary", "airspeed=1:2:3", file, file}, 2, "unexpected argument"},
        {{"sweep", "--vary", "airspeed=1:2:3", At("missing.tqx")}, 3, "there is no such file"},
        // Solve.
        {{"solve", "--target", "lapTime=2"}, 2, "--for is required"},
        {{"solve", "--for", "airspeed"}, 2, "--target is required"},
        {{"solve", "--for", "wingspan", "--target", "lapTime=2"},
         2,
         "--for: 'wingspan' is not an input; use one of"},
        {{"solve", "--for", "airspeed", "--target", "lapTime"},
         2,
         "--target 'lapTime' is not of the form FIELD=VALUE"},
        {{"solve", "--for", "airspeed", "--target", "speed=2"},
         2,
         "'speed' is not a field of the results; use one of weight, coverLength"},
        {{"solve", "--for", "airspeed", "--target", "lapTime=soon"}, 2, "'soon' is not a finite"},
        {{"solve", "--for", "airspeed", "--target", "lapTime=2", "--within", "40"},
         2,
         "--within '40' is not of the form FROM:TO"},
        {{"solve", "--for", "airspeed", "--target", "lapTime=2", "--within", "60:40"},
         2,
         "from a smaller to a larger"},
        {{"solve", "--for", "airspeed", "--target", "lapTime=2", "--within", "0.5:40"},
         2,
         "must lie within the airspeed's range 1 to 150"},
        {{"solve", "--for", "lines", "--target", "lapTime=2"}, 2, "whole number"},
        {{"solve", "--for", "airspeed", "--target", "lapTime=2", "--format", "csv"},
         2,
         "not a solve format"},
        {{"solve", "--for", "airspeed", "--target", "lapTime=0.1"},
         4,
         "no airspeed from 1 to 150 m/s gives lapTime 0.1: over that range lapTime stays between"},
        {{"solve", "--for", "line-diameter", "--target", "lineTension=30"},
         4,
         "lineTension is 60.999 all over that range"},
        {{"solve", "--for", "handle-angle", "--target", "totalAngle=0.08"},
         4,
         "totalAngle 0.08 is reached in 2 places of the handle angle from -180 to 180 deg: from "},
        {{"solve", "--for", "handle-radius", "--target", "handleRadius=8"},
         4,
         "handleRadius is 8 over the whole stretch of the handle radius from 8 to 12 m"},
        // Compare.
        {{"compare", file}, 2, "compare needs two case files"},
        {{"compare", file, file, file}, 2, "unexpected argument"},
        {{"compare", file, file, "--format", "xml"}, 2, "not a comparison format"},
        {{"compare", file, At("missing.tqx")}, 3, "there is no such file"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) {
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        const ProcessResult r = Cli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
    }
}
