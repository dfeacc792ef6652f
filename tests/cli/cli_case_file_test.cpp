#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/cli_files.h"
#include "tests/cli/process.h"
#include "tests/document/case_bytes.h"

namespace fs = std::filesystem;

namespace {

void ExpectSameResults(const nlohmann::json& a, const nlohmann::json& b) {
    for (const auto& [field, value] : a["results"].items()) {
        SCOPED_TRACE(field);
        const double x = value.get<double>();
        EXPECT_NEAR(x, b["results"][field].get<double>(), 1e-12 * std::fabs(x));
    }
}

const std::vector<std::string> US_CASE = {"--units",       "us",  "--line-length", "60",
                                          "--airspeed",    "180", "--windspeed",   "10",
                                          "--temperature", "86",  "--humidity",    "40"};

}  // namespace

TEST_F(CliFiles, AUsCaseSavedComesBackInSiUnitsWithItsSpeedsAndAir) {
    std::vector<std::string> save = US_CASE;
    save.insert(save.begin(), At("us.tqx"));
    Save(save);

    const nlohmann::json si = Report({At("us.tqx"), "--temperature", "5"});
    EXPECT_EQ(si["caseFile"], At("us.tqx"));
    EXPECT_EQ(si["units"], "si");
    EXPECT_NEAR(si["inputs"]["lineLength"].get<double>(), 18.288, 1e-12);
    EXPECT_NEAR(si["inputs"]["airspeed"].get<double>(), 54.864, 1e-12);
    EXPECT_NEAR(si["inputs"]["windspeed"].get<double>(), 3.048, 1e-12);
    EXPECT_EQ(si["inputs"]["temperature"], 5.0);  // typed after opening
    EXPECT_NEAR(si["inputs"]["relHumidity"].get<double>(), 40, 1e-9);

    // Opened in its own units, it is the case as typed.
    const nlohmann::json us = Report({"--units", "us", At("us.tqx")});
    std::vector<std::string> typed = US_CASE;
    const nlohmann::json direct = Report(typed);
    EXPECT_EQ(us["units"], "us");
    EXPECT_NEAR(us["inputs"]["temperature"].get<double>(), 86, 1e-9);
    EXPECT_EQ(us["inputs"]["windspeed"], 10.0);
    ExpectSameResults(us, direct);
    EXPECT_TRUE(direct["caseFile"].is_null());
}

TEST_F(CliFiles, AFileOfTheOlderLayoutIsReadInTheUnitsAskedFor) {
    const std::string path =
        Write("old.tqx",
              CaseBytes().Name("Old \x80").Fields(5, 3, {52.5, 15, 1.2, 20, 1.1, 1.5, 70, 29, 30}));
    const nlohmann::json j = Report({path, "--units", "us"});
    EXPECT_EQ(j["caseName"], "Old €");
    EXPECT_EQ(j["units"], "us");
    EXPECT_EQ(j["inputs"]["lines"], 3);
    EXPECT_EQ(j["inputs"]["lineLength"], 52.5);
    EXPECT_NEAR(j["inputs"]["temperature"].get<double>(), 70, 1e-9);
    EXPECT_NEAR(j["inputs"]["pressure"].get<double>(), 29, 1e-9);
    // The speeds in force: the new case's, in ft/s.
    EXPECT_NEAR(j["inputs"]["airspeed"].get<double>(), 173.88451443569554, 1e-9);
    EXPECT_EQ(j["inputs"]["windspeed"], 0.0);
    EXPECT_EQ(j["results"]["numLines"], 3);
}

TEST_F(CliFiles, SaveBuildsOnAnOpenedCaseAndTheOptions) {
    Save({At("in.tqx"), "--name", "Stunt", "--lines", "1", "--windspeed", "4"});
    Save({At("out.tqx"), At("in.tqx"), "--line-length", "19.5"});
    const CaseFileParse parse = ParseCaseFile(Bytes("out.tqx"));
    ASSERT_TRUE(parse.record) << parse.error;
    EXPECT_EQ(parse.record->name, "Stunt");
    EXPECT_EQ(parse.record->inputs.m_nLines, 1);
    EXPECT_EQ(parse.record->inputs.m_dLineLength, 19.5);
    EXPECT_EQ(parse.record->units, 0);
    EXPECT_EQ(parse.record->inputs.m_dWindspeed, 4.0);
    EXPECT_EQ(parse.record->inputs.m_dAirspeed, 53.0);

    const nlohmann::json j = Report({At("out.tqx"), "--lines", "4"});
    EXPECT_EQ(j["results"]["numLines"], 4);
    EXPECT_EQ(j["results"]["windSpeed"], 4.0);
    EXPECT_EQ(j["inputs"]["lineLength"], 19.5);
}

TEST_F(CliFiles, AnExistingFileIsReplacedOnlyWithForce) {
    Save({At("case.tqx"), "--lines", "1"});
    const std::vector<std::uint8_t> first = Bytes("case.tqx");
    const ProcessResult refused = Cli({"save", At("case.tqx"), "--lines", "3"});
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("'" + At("case.tqx") + "' exists already: add --force"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(Bytes("case.tqx"), first);

    Save({At("case.tqx"), "--lines", "3", "--force"});
    const CaseFileParse parse = ParseCaseFile(Bytes("case.tqx"));
    ASSERT_TRUE(parse.record);
    EXPECT_EQ(parse.record->inputs.m_nLines, 3);
    // In place, from itself.
    Save({"--force", At("case.tqx"), At("case.tqx"), "--lines", "5"});
    EXPECT_EQ(ParseCaseFile(Bytes("case.tqx")).record->inputs.m_nLines, 5);
}

TEST_F(CliFiles, WarningsOfASavedCaseGoToStandardError) {
    const ProcessResult r = Cli({"save", At("w.tqx"), "--name", "Łódź", "--handle-radius", "10"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("warning: the case name holds characters that the Windows-1252"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("computed with 8 m"), std::string::npos) << r.err;
    EXPECT_EQ(ParseCaseFile(Bytes("w.tqx")).record->name, "Łódź");
}

TEST_F(CliFiles, FilesThatCannotBeReadOrWrittenEndWithStatusThree) {
    fs::create_directory(dir / "folder.tqx");
    Write("cut.tqx", CaseBytes().Name("abc").Fields(1, 2, SI_NINE).Cut(40));
    Write("bad-trailer.tqx", CaseBytes().Name("abc").Fields(1, 2, SI_NINE).Trailer(5, 1, 1));
    struct Case {
        std::vector<std::string> args;
        std::string words;
        const char* mustNotExist;
    };
    const Case cases[] = {
        {{"report", At("missing.tqx")},
         "cannot open '" + At("missing.tqx") + "': there is no such file",
         nullptr},
        {{"report", At("folder.tqx")}, "': it is a folder", nullptr},
        {{"report", At("cut.tqx")},
         "the file ends after 40 bytes, inside the handle angle",
         nullptr},
        {{"report", At("bad-trailer.tqx")}, "unit system is 5", nullptr},
        {{"save", At("out.tqx"), At("missing.tqx")},
         "cannot open '" + At("missing.tqx") + "'",
         "out.tqx"},
        {{"save", At("nowhere/out.tqx")},
         "cannot save '" + At("nowhere/out.tqx") + "': the folder",
         nullptr},
        {{"save", At("folder.tqx"), "--force"},
         "cannot save '" + At("folder.tqx") + "': it is a folder",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const ProcessResult r = Cli(c.args);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        if (c.mustNotExist != nullptr) {
            EXPECT_FALSE(fs::exists(dir / c.mustNotExist));
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.tqx"));
}

TEST_F(CliFiles, WrongUseOfTheFileArgumentsEndsWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* words;
    };
    const Case cases[] = {
        {{"save"}, "save needs the case file to write"},
        {{"save", "a.tqx", "b.tqx", "c.tqx"}, "unexpected argument 'c.tqx'"},
        {{"report", "a.tqx", "b.tqx"}, "unexpected argument 'b.tqx': report takes one case file"},
        {{"report", "--name", "caf\xE9"}, "--name is not valid UTF-8 text: byte 4"},
        {{"save", "a.tqx", "--lines", "9"}, "--lines 9 is out of range"},
        {{"save", "a.tqx", "--frce"}, "save --help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const ProcessResult r = Cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_empty(dir));
}
