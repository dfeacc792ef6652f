#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli/report_json.h"
#include "tests/support/case_bytes.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace fs = std::filesystem;

namespace {

// tethra-cli with a folder of its own for case files.
class CliFiles : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return folder.At(name); }

    void Save(std::vector<std::string> args) const {
        args.insert(args.begin(), "save");
        const ProcessResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
    }

    std::vector<std::uint8_t> Bytes(const std::string& name) const { return ReadBytes(At(name)); }

    std::string Write(const std::string& name, const CaseBytes& file) const {
        WriteBytes(At(name), file.bytes);
        return At(name);
    }

    const CTempFolder folder;
};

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

    const nlohmann::json si = ReportJson({At("us.tqx"), "--temperature", "5"});
    EXPECT_EQ(si["caseFile"], At("us.tqx"));
    EXPECT_EQ(si["units"], "si");
    EXPECT_NEAR(si["inputs"]["lineLength"].get<double>(), 18.288, 1e-12);
    EXPECT_NEAR(si["inputs"]["airspeed"].get<double>(), 54.864, 1e-12);
    EXPECT_NEAR(si["inputs"]["windspeed"].get<double>(), 3.048, 1e-12);
    EXPECT_EQ(si["inputs"]["temperature"], 5.0);  // typed after opening
    EXPECT_NEAR(si["inputs"]["relHumidity"].get<double>(), 40, 1e-9);

    // Opened in its own units, it is the case as typed.
    const nlohmann::json us = ReportJson({"--units", "us", At("us.tqx")});
    std::vector<std::string> typed = US_CASE;
    const nlohmann::json direct = ReportJson(typed);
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
    const nlohmann::json j = ReportJson({path, "--units", "us"});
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

    const nlohmann::json j = ReportJson({At("out.tqx"), "--lines", "4"});
    EXPECT_EQ(j["results"]["numLines"], 4);
    EXPECT_EQ(j["results"]["windSpeed"], 4.0);
    EXPECT_EQ(j["inputs"]["lineLength"], 19.5);
}

TEST_F(CliFiles, AnExistingFileIsReplacedOnlyWithForce) {
    Save({At("case.tqx"), "--lines", "1"});
    const std::vector<std::uint8_t> first = Bytes("case.tqx");
    const ProcessResult refused = RunCli({"save", At("case.tqx"), "--lines", "3"});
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
    const ProcessResult r =
        RunCli({"save", At("w.tqx"), "--name", "Łódź", "--handle-radius", "10"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("warning: the case name holds characters that the Windows-1252"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("computed with 8 m"), std::string::npos) << r.err;
    EXPECT_EQ(ParseCaseFile(Bytes("w.tqx")).record->name, "Łódź");
}
