#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_files.h"
#include "tests/cli/report_json.h"
#include "tests/support/case_bytes.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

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

TEST_F(CliFiles, WarningsOfAnOpenedFileNameIt) {
    const std::string path =
        Write("long.tqx", CaseBytes().Name("abc").Fields(1, 2, SI_NINE).Raw("extra"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", path, "--format", "json"},
          std::vector<std::string>{"save", At("copy.tqx"), path}}) {
        SCOPED_TRACE(args[0]);
        const ProcessResult r = RunCli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "tethra-cli: warning: " + path +
                             ": the file holds 5 bytes after the case that this program does not "
                             "read: the case is read without them, and if it is not a case file "
                             "its figures mean nothing\n");
    }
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

// A named pipe with no writer, or a device: refused before the open can wait or do anything.
// The other files that are not regular are among the refusals.
TEST_F(CliFiles, PipesAndDevicesAreRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(At("fifo.tqx").c_str(), 0644), 0);
    const bool device = mknod(At("null.tqx").c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    struct Case {
        std::vector<std::string> args;
        std::string words;
    };
    std::vector<Case> cases = {
        {{"report", At("fifo.tqx")},
         "cannot open '" + At("fifo.tqx") + "': it is a named pipe (FIFO), not a regular file"},
        {{"save", At("out.tqx"), At("fifo.tqx")}, "cannot open '" + At("fifo.tqx") + "'"},
        {{"save", At("fifo.tqx"), "--force"},
         "cannot save '" + At("fifo.tqx") + "': it is a named pipe (FIFO)"},
        {{"save", At("fifo.tqx")}, "it is a named pipe (FIFO)"},
    };
    if (device) {
        cases.push_back(
            {{"save", At("null.tqx"), "--force"}, "it is a device, not a regular file"});
        cases.push_back({{"report", At("null.tqx")}, "it is a device, not a regular file"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        // A program that waits for a writer to come to the pipe is stopped, with status 124.
        std::vector<std::string> args = {"/usr/bin/timeout", "20", CliPath()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunProcess(args);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_fifo(folder.Path() / "fifo.tqx"));
    EXPECT_TRUE(!device || fs::is_character_file(folder.Path() / "null.tqx"));
    EXPECT_FALSE(fs::exists(folder.Path() / "out.tqx"));
}

TEST_F(CliFiles, OfSimultaneousSavesOfANewFileExactlyOneSucceeds) {
    constexpr int kSaves = 24;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string name = "new-" + std::to_string(round) + ".tqx";
        std::vector<ProcessResult> results(kSaves);
        std::vector<std::thread> savers;
        for (int i = 0; i < kSaves; ++i) {
            savers.emplace_back([&, i] {
                results[static_cast<std::size_t>(i)] =
                    RunCli({"save", At(name), "--name", "saver " + std::to_string(i)});
            });
        }
        for (std::thread& saver : savers) {
            saver.join();
        }
        std::vector<int> won;
        for (int i = 0; i < kSaves; ++i) {
            const ProcessResult& r = results[static_cast<std::size_t>(i)];
            if (r.status == 0) {
                won.push_back(i);
            } else {
                EXPECT_EQ(r.status, 3) << r.err;
                EXPECT_NE(
                    r.err.find("'" + At(name) + "' exists already: add --force to replace it"),
                    std::string::npos)
                    << r.err;
            }
        }
        ASSERT_EQ(won.size(), 1u);
        const CaseFileParse parse = ParseCaseFile(Bytes(name));
        ASSERT_TRUE(parse.record) << parse.error;
        EXPECT_EQ(parse.record->name, "saver " + std::to_string(won[0]));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3);
}

// The temporary file's name must leave room within the 255 bytes of a name; the longer names
// are among the refusals.
TEST_F(CliFiles, FileNamesAsLongAsTheFolderTakes) {
    for (const std::size_t length : {244, 255}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".tqx";
        Save({At(name)});
        const ProcessResult r = RunCli({"report", At(name), "--output", At(name + ".txt")});
        EXPECT_EQ(r.status, length == 255 ? 3 : 0) << r.err;  // that name is 259 long
        const ProcessResult page = RunCli({"report", "--output", At(std::string(length, 'p'))});
        EXPECT_EQ(page.status, 0) << page.err;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 5);
}

// Killed outright while it writes (the file size limit stops it at its first byte), a save
// leaves nothing behind where the file system has nameless files.
TEST_F(CliFiles, ASaveKilledWhileItWritesLeavesNothing) {
    const int probe = open(folder.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) {
        GTEST_SKIP() << "the file system of " << folder.Path() << " has no nameless files";
    }
    close(probe);
    const ProcessResult r = RunProcess(
        {"/bin/sh", "-c", "ulimit -f 0; exec \"$0\" save \"$1\"", CliPath(), At("case.tqx")});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

// A count of lines that no version of the program writes marks bytes that are not a case, as a
// count of -485473634 from random bytes does: refused as damaged, with nothing on standard
// output, for every command that reads a case.
TEST_F(CliFiles, ACountOfLinesOutsideOneToFiveIsADamagedFile) {
    for (const std::int32_t lines : {0, 6, -485473634}) {
        SCOPED_TRACE(lines);
        const std::string path =
            Write("odd.tqx", CaseBytes().Name("odd").Fields(5, lines, SI_NINE));
        for (const char* command : {"report", "diagram"}) {
            const ProcessResult r = RunCli({command, path, "--output", At("out.svg")});
            EXPECT_EQ(r.status, 3) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find("cannot open '" + path + "': the number of lines is " +
                                 std::to_string(lines) + ", outside the 1 to 5"),
                      std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find("the file is damaged or is not a case file"), std::string::npos);
        }
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "out.svg"));
}
