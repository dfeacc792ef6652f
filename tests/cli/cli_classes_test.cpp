// tethra-cli classes, and a user's file of classes merged over the built-in table.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/cli_files.h"
#include "tests/cli/report_json.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace {

// One class of ours and one in place of the built-in f2d.
constexpr const char* CLUB_FILE = R"({"classes": [
  {"id": "f2d", "name": "F2D as the club flies it", "source": "Club rules", "year": 2026,
   "lines": [{"count": 2, "leastDiameter": "0.4 mm"}]},
  {"id": "club-racing", "name": "Club racing", "source": "Club rules", "year": 2026,
   "lineLength": {"least": "15 m", "most": "16 m"}, "mostWeight": "700 g"}
]})";

void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> IdsOf(const nlohmann::json& file) {
    std::vector<std::string> ids;
    for (const nlohmann::json& c : file["classes"]) {
        ids.push_back(c["id"]);
    }
    return ids;
}

const std::vector<std::string> kBuiltInIds = {"f2a",      "f2b",    "f2c",       "f2d",
                                              "nw-speed", "nw-jet", "f2d-proto", "endurance"};

}  // namespace

TEST(CliClasses, ListsTheRulesWithTheirSources) {
    const ProcessResult r = RunCli({"classes"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> expected = {
        "f2d: FAI F2D combat\n"
        "    Number of lines: 2\n"
        "    Line kind: multi-strand\n"
        "    Least line diameter: 0.385 mm, no minus tolerance\n"
        "    Line length: 15.92 ± 0.04 m\n"
        "    Source: \"Rules for F2D – 2011 version\" (f2d.dk), 2011\n",
        "endurance: CL Endurance trials\n"
        "    Number of lines: 2\n"
        "    Line kind: braided\n"
        "    Least line diameter: .015 in\n"
        "    Line length: from 52 ft to 70 ft\n"
        "    Most weight: 64 oz\n"
        "    Pull test: 10 × weight without fuel\n"
        "    Source: pac.memberlodge.org, Endurance Trials Rules\n",
    };
    for (const std::string& block : expected) {
        EXPECT_NE(r.out.find(block), std::string::npos) << block << "\nin\n" << r.out;
    }
    for (const std::string& id : kBuiltInIds) {
        EXPECT_NE(r.out.find("\n" + id + ": "), id == "f2a" ? 0 : std::string::npos) << id;
    }
    EXPECT_TRUE(r.out.ends_with("Check the current rule book.\n")) << r.out;
}

// The JSON is a file of classes: given back with --classes, it lists the same.
TEST_F(CliFiles, ClassesAsJsonReadBackAsAFileOfClasses) {
    const ProcessResult json = RunCli({"classes", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json file = nlohmann::json::parse(json.out);
    EXPECT_EQ(IdsOf(file), kBuiltInIds);
    EXPECT_EQ(file["classes"][4]["lines"][1]["leastDiameter"], ".018 in");
    EXPECT_EQ(file["classes"][4]["pullTest"]["g"], 40);
    WriteText(At("all.json"), json.out);
    const ProcessResult again =
        RunCli({"classes", "--format", "json", "--classes", At("all.json")});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, json.out);
}

TEST_F(CliFiles, AUserFileOfClassesOverridesOneAndAddsAnother) {
    WriteText(At("club.json"), CLUB_FILE);
    const ProcessResult json =
        RunCli({"classes", "--format", "json", "--classes", At("club.json")});
    ASSERT_EQ(json.status, 0) << json.err;
    std::vector<std::string> ids = kBuiltInIds;
    ids.push_back("club-racing");
    const nlohmann::json file = nlohmann::json::parse(json.out);
    EXPECT_EQ(IdsOf(file), ids);
    EXPECT_EQ(file["classes"][3]["name"], "F2D as the club flies it");
    EXPECT_FALSE(file["classes"][3].contains("lineLength"));
    const ProcessResult text = RunCli({"classes", "--classes", At("club.json")});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("club-racing: Club racing\n"
                            "    Line length: from 15 m to 16 m\n"
                            "    Most weight: 700 g\n"
                            "    Source: Club rules, 2026\n"
                            "    From " +
                            At("club.json") + "\n"),
              std::string::npos)
        << text.out;
}

// A damaged file is refused with its name, the line or the field and what is wrong; nothing
// is listed, and the next command without it has the built-in table.
TEST_F(CliFiles, ADamagedFileOfClassesIsRefused) {
    struct Case {
        const char* name;
        std::string text;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"not JSON", "{\"classes\": [\n  {\"id\": \"a\" \"name\": \"n\"}\n]}", 2,
         "tethra-cli: " + At("bad.json") + ": line 2, column 19: the text is not JSON"},
        {"a bad figure",
         R"({"classes": [{"id": "a", "name": "n", "source": "s", "mostWeight": "34 ozs"}]})", 2,
         "tethra-cli: " + At("bad.json") +
             ": class \"a\": field \"mostWeight\": \"34 ozs\" is not a weight"},
        {"too large", std::string(1024 * 1024 + 1, ' '), 3,
         "tethra-cli: " + At("bad.json") +
             ": the file of classes cannot be read: it is larger "
             "than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(At("bad.json"), c.text);
        for (const char* command : {"classes", "report"}) {
            const ProcessResult r = RunCli({command, "--classes", At("bad.json")});
            EXPECT_EQ(r.status, c.status) << command;
            EXPECT_EQ(r.out, "") << command;
            EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
        }
    }
    const ProcessResult missing = RunCli({"classes", "--classes", At("missing.json")});
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.err, "tethra-cli: " + At("missing.json") +
                               ": the file of classes cannot be read: there is no such file\n");
    const ProcessResult builtIn = RunCli({"classes", "--format", "json"});
    ASSERT_EQ(builtIn.status, 0);
    EXPECT_EQ(IdsOf(nlohmann::json::parse(builtIn.out)), kBuiltInIds);
}

TEST(CliClasses, RefusesAnUnknownFormat) {
    const ProcessResult r = RunCli({"classes", "--format", "csv"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--format 'csv' is not a format of classes: use --format text or json"),
              std::string::npos)
        << r.err;
}

// report --class: the checks in the block below the rule, and the JSON's class.
TEST(CliClassChecks, TheBlockAndTheJsonOfTheChecks) {
    const ProcessResult text = RunCli({"report", "--class", "nw-speed", "--color", "never"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find(" Line pull 17.8 g\n"
                            "\n"
                            " Class nw-speed: NW Speed (.29–.40); source flyinglines.org, "
                            "rules.nwcspeed\n"
                            " Number of lines: 1 or 2; case 2: passes\n"
                            " Least line diameter: at least 0.457 mm (.018 in) with 2 lines; case "
                            "0.300 mm: fails\n"
                            " Line length: at least 21.336 m (70 ft); case 15.920 m: fails\n"
                            " Most weight: at most 0.964 kg (34 oz); case 0.350 kg: passes\n"
                            " Pull test 40 g: a load of 137.29 N\n"
                            " Check the current rule book.\n"),
              std::string::npos)
        << text.out;

    const nlohmann::json us = ReportJson({"--class", "nw-speed", "--units", "us", "--lines", "1",
                                          "--line-diameter", "26", "--line-length", "70"});
    const nlohmann::json& c = us["class"];
    EXPECT_EQ(c["id"], "nw-speed");
    EXPECT_EQ(c["name"], "NW Speed (.29–.40)");
    EXPECT_EQ(c["source"], "flyinglines.org, rules.nwcspeed");
    EXPECT_EQ(c["year"], nullptr);
    ASSERT_EQ(c["checks"].size(), 4u);
    EXPECT_EQ(c["checks"][1],
              (nlohmann::json{{"rule", "least line diameter"},
                              {"required", "at least 26.00 mils (.026 in) with 1 line"},
                              {"case", "26.00 mils"},
                              {"pass", true}}));
    for (const nlohmann::json& check : c["checks"]) {
        EXPECT_EQ(check["pass"], true) << check;
    }
    EXPECT_EQ(c["pullTest"]["rule"], "40 g");
    EXPECT_NEAR(c["pullTest"]["load"].get<double>(), 40 * 0.35 / 0.45359237, 1e-9);

    const nlohmann::json shown = ReportJson({"--class", "f2a"});
    EXPECT_EQ(shown["class"]["checks"][0]["pass"], nullptr);
    EXPECT_EQ(shown["class"]["pullTest"], nullptr);
    EXPECT_EQ(ReportJson({})["class"], nullptr);
}

TEST_F(CliFiles, AnUnknownClassIsRefusedWithTheKnownOnes) {
    WriteText(At("club.json"), CLUB_FILE);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"report", "--class", "f2e"},
         "tethra-cli: --class 'f2e' is not a known class: use one of f2a, f2b, f2c, f2d, "
         "nw-speed, nw-jet, f2d-proto, endurance, or none"},
        {{"report", "--class", "club-racing"}, "--class 'club-racing' is not a known class"},
        {{"report", "--class", "f2e", "--classes", At("club.json")},
         "use one of f2a, f2b, f2c, f2d, nw-speed, nw-jet, f2d-proto, endurance, club-racing, or "
         "none"},
        {{"save", At("x.tqx"), "--class", "F2D"}, "--class 'F2D' is not a known class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[2]);
        const ProcessResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(At("x.tqx")));
    const nlohmann::json club =
        ReportJson({"--class", "club-racing", "--classes", At("club.json")});
    EXPECT_EQ(club["class"]["name"], "Club racing");
    EXPECT_EQ(club["class"]["checks"][0]["required"], "from 15.000 m to 16.000 m");
}

// The class goes into the case file; another table reads it, and --class none takes it away.
TEST_F(CliFiles, TheClassIsKeptInTheCaseFile) {
    Save({At("f2d.tqx"), "--class", "f2d"});
    EXPECT_EQ(ReportJson({At("f2d.tqx")})["class"]["id"], "f2d");
    EXPECT_EQ(ReportJson({At("f2d.tqx"), "--class", "none"})["class"], nullptr);
    EXPECT_EQ(ReportJson({At("f2d.tqx"), "--class", "endurance"})["class"]["id"], "endurance");

    // A club's class in a file opened where the club's table is not given: kept, not checked.
    WriteText(At("club.json"), CLUB_FILE);
    Save({At("club.tqx"), "--class", "club-racing", "--classes", At("club.json")});
    const ProcessResult r = RunCli({"report", "--format", "json", At("club.tqx")});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["class"]["id"], "club-racing");
    EXPECT_EQ(j["class"]["name"], nullptr);
    EXPECT_TRUE(j["class"]["checks"].empty());
    ASSERT_EQ(j["warnings"].size(), 1u);
    EXPECT_NE(j["warnings"][0].get<std::string>().find(
                  "the case's class 'club-racing' is not among the known classes"),
              std::string::npos);
    EXPECT_EQ(ReportJson({At("club.tqx"), "--classes", At("club.json")})["class"]["name"],
              "Club racing");
}
