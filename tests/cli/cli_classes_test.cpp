// tethra-cli classes, and a user's file of classes merged over the built-in table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/cli_files.h"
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
         "tethra-cli: " + At("bad.json") + ": line 2, column 15: the text is not JSON"},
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
