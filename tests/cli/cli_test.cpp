#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/report_json.h"
#include "tests/support/printed.h"
#include "tests/support/process.h"

namespace {

struct Figure {
    const char* field;
    const char* si;
    const char* us;
};

const Figure kFigures[] = {
    {"circleRadius", "16.1175", "52.8788"},
    {"lineDiameter", "0.3", "11.8110"},
    {"airSpeed", "53", "173.885"},
    {"timedSpeed", "52.3507", "171.754"},
    {"lineReynolds", "1088.50", "1088.50"},
    {"dynamicPressure", "1720.51", "35.9336"},
    {"safeLoadPercent", "36.1118", "36.1118"},
    {"lineTension", "60.9990", "13.7131"},
    {"lapTime", "1.91074", "1.91074"},
    {"linesDragArea", "0.00231221", "0.0248884"},
    {"tipDragTangent", "0.0652170", "0.0652170"},
    {"projectedOffset", "41.2315", "1.35274"},
    {"totalAngle", "0.0839912", "0.0839912"},
    {"powerRequired", "271.539", "0.364140"},
};

}  // namespace

TEST(CliReport, NewCaseInBothUnitSystems) {
    const nlohmann::json si = ReportJson({});
    const nlohmann::json us = ReportJson({"--units", "us"});
    EXPECT_EQ(si["units"], "si");
    EXPECT_EQ(us["units"], "us");
    EXPECT_EQ(si["caseName"], "Baseline F2C from Brenholt Spreadsheet Calculator");
    for (const Figure& f : kFigures) {
        SCOPED_TRACE(f.field);
        EXPECT_TRUE(MatchesPrinted(si["results"][f.field].get<double>(), f.si));
        EXPECT_TRUE(MatchesPrinted(us["results"][f.field].get<double>(), f.us));
    }
    EXPECT_EQ(si["results"]["numLines"], 2);
    EXPECT_EQ(si["inputs"]["lineLength"], 15.92);
    EXPECT_NEAR(us["inputs"]["lineLength"].get<double>(), 52.23097112860892, 1e-12);
    EXPECT_EQ(si["evaluations"]["tip"], 33);
    EXPECT_EQ(si["evaluations"]["handle"], 33);
    EXPECT_TRUE(si["warnings"].empty());
    EXPECT_TRUE(MatchesPrinted(si["air"]["pressurePa"].get<double>(), "101324.9989"));
    EXPECT_TRUE(MatchesPrinted(us["air"]["humidDensityUS"].get<double>(), "0.0023769"));
}

TEST(CliReport, OptionsAreTypedIntoTheSheet) {
    const nlohmann::json j =
        ReportJson({"--lines", "1", "--line-length", "18", "--handle-angle", "-30",
                    "--windspeed=4.5", "--name", "Stunt 2026", "--humidity", "+40"});
    EXPECT_EQ(j["caseName"], "Stunt 2026");
    EXPECT_EQ(j["inputs"]["lines"], 1);
    EXPECT_EQ(j["results"]["numLines"], 1);
    EXPECT_EQ(j["inputs"]["lineLength"], 18.0);
    EXPECT_EQ(j["results"]["handleAngle"], -30.0);
    EXPECT_EQ(j["results"]["windSpeed"], 4.5);
    EXPECT_EQ(j["inputs"]["relHumidity"], 40.0);
    EXPECT_NEAR(j["air"]["relHumidity"].get<double>(), 0.4, 1e-15);
}

TEST(CliReport, AnOptionGivenTwiceTakesTheLastValue) {
    const nlohmann::json j =
        ReportJson({"--lines", "2", "--lines", "3", "--name", "first", "--name=second", "--units",
                    "us", "--units", "si", "--format", "text", "--format", "json"});
    EXPECT_EQ(j["inputs"]["lines"], 3);
    EXPECT_EQ(j["caseName"], "second");
    EXPECT_EQ(j["units"], "si");
}

TEST(CliReport, NumbersTooCloseToZeroAreTheNearestDouble) {
    const nlohmann::json j = ReportJson({"--windspeed", "1e-400", "--humidity", "4.9e-324"});
    EXPECT_EQ(j["inputs"]["windspeed"], 0.0);
    EXPECT_EQ(j["inputs"]["relHumidity"], 4.9e-324);
}

TEST(CliReport, MessagesShowTheControlCharactersTheyEcho) {
    struct Case {
        std::vector<std::string> args;
        const char* words;
    };
    const Case cases[] = {
        {{"report", "[2J.tqx"}, "cannot open '?[2J.tqx': there is no such file"},
        {{"report", "--weight", "[31m"}, "--weight '?[31m' is not a finite number"},
        {{"report", "--format", "pdf"}, "--format '?pdf' is not a report format"},
        {{"report", "--wing]0;x"}, "--wing?]0;x?"},
        {{"[2J"}, "'?[2J' is not a command"},
        {{"save", "/nowhere/[2J/a.tqx"}, "the folder '/nowhere/?[2J' does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const ProcessResult r = RunCli(c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find_first_of(""), std::string::npos) << r.err;
    }
}

TEST(CliReport, DoublesReadBackExactly) {
    const nlohmann::json j =
        ReportJson({"--airspeed", "0.1", "--line-length", "12.345678901234567"});
    EXPECT_EQ(j["inputs"]["airspeed"].get<double>(), 0.1);
    EXPECT_EQ(j["inputs"]["lineLength"].get<double>(), 12.345678901234567);
}

TEST(CliReport, ClampedInputsAreComputedWithAWarning) {
    const nlohmann::json j = ReportJson({"--handle-radius", "10", "--airspeed", "200"});
    EXPECT_EQ(j["inputs"]["handleRadius"], 10.0);
    EXPECT_EQ(j["results"]["handleRadius"], 8.0);
    ASSERT_EQ(j["warnings"].size(), 2u);
    EXPECT_NE(j["warnings"][0].get<std::string>().find("handle radius 10 m"), std::string::npos);
    EXPECT_NE(j["warnings"][0].get<std::string>().find("computed with 8 m"), std::string::npos);
    EXPECT_NE(j["warnings"][1].get<std::string>().find("computed with 150 m/s"), std::string::npos);
}

TEST(CliReport, FiguresThatAreNotFiniteAreNullWithAWarning) {
    const nlohmann::json j = ReportJson({"--windspeed", "53"});
    EXPECT_TRUE(j["results"]["lapTime"].is_null());
    EXPECT_TRUE(j["results"]["tipDragTangent"].is_null());
    EXPECT_TRUE(j["results"]["projectedOffset"].is_null());
    EXPECT_EQ(j["results"]["lineTension"], 0.0);
    std::string all;
    for (const auto& w : j["warnings"]) {
        all += w.get<std::string>() + "\n";
    }
    for (const char* field : {"lapTime", "tipDragTangent", "projectedOffset"}) {
        EXPECT_NE(all.find(std::string(field) + " is not a finite number"), std::string::npos)
            << field;
    }
}

TEST(CliReport, HelpAndVersion) {
    const ProcessResult help = RunCli({"report", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--line-length"), std::string::npos);
    EXPECT_NE(help.out.find("0.5 to 300"), std::string::npos);
    EXPECT_NE(help.out.find("An option given twice takes the value given last."),
              std::string::npos);
    // A sweep takes --vary twice, for two inputs.
    const ProcessResult sweep = RunCli({"sweep", "--help"});
    EXPECT_EQ(sweep.status, 0);
    EXPECT_NE(sweep.out.find("takes the value given last, except --vary, given once for each"),
              std::string::npos)
        << sweep.out;
    const ProcessResult version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tethra-cli ", 0), 0u);
}
