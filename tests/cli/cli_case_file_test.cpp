#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/process.h"
#include "tests/document/case_bytes.h"

namespace fs = std::filesystem;

namespace {

// tethra-cli with a folder of its own for case files.
class CliFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "tethra-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    std::string At(const std::string& name) const { return (dir / name).string(); }

    ProcessResult Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), TETHRA_CLI);
        return RunProcess(args);
    }

    nlohmann::json Report(std::vector<std::string> args) const {
        args.insert(args.begin(), {"report", "--format", "json"});
        const ProcessResult r = Cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.status == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
    }

    void Save(std::vector<std::string> args) const {
        args.insert(args.begin(), "save");
        const ProcessResult r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
    }

    std::vector<std::uint8_t> Bytes(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string Write(const std::string& name, const CaseBytes& file) const {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), std::ssize(file.bytes));
        return At(name);
    }

    fs::path dir;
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
    EXPECT_EQ(parse.record->lines, 1);
    EXPECT_EQ(parse.record->lineLength, 19.5);
    ASSERT_TRUE(parse.record->trailer);
    EXPECT_EQ(parse.record->trailer->units, 0);
    EXPECT_EQ(parse.record->trailer->windspeed, 4.0);
    EXPECT_EQ(parse.record->trailer->airspeed, 53.0);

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
    EXPECT_EQ(parse.record->lines, 3);
    // In place, from itself.
    Save({"--force", At("case.tqx"), At("case.tqx"), "--lines", "5"});
    EXPECT_EQ(ParseCaseFile(Bytes("case.tqx")).record->lines, 5);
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

TEST_F(CliFiles, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(At("fifo.tqx").c_str(), 0644), 0);
    fs::create_symlink("/proc/self/fd/1", dir / "stdout.tqx");  // a pipe in the test's program
    fs::create_symlink("nothing.tqx", dir / "dangling.tqx");
    fs::create_directory(dir / "folder.tqx");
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
        {{"save", At("stdout.tqx"), "--force"}, "it is a named pipe (FIFO)"},
        {{"save", At("dangling.tqx"), "--force"},
         "it is a symbolic link to 'nothing.tqx', which does not exist"},
        {{"save", At("folder.tqx")}, "it is a folder, not a file"},
        {{"save", dir.string() + "/.", "--force"}, "it is a folder, not a file"},
    };
    if (device) {
        cases.push_back(
            {{"save", At("null.tqx"), "--force"}, "it is a device, not a regular file"});
        cases.push_back({{"report", At("null.tqx")}, "it is a device, not a regular file"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        // A program that waits for a writer to come to the pipe is stopped, with status 124.
        std::vector<std::string> args = {"/usr/bin/timeout", "20", TETHRA_CLI};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult r = RunProcess(args);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.tqx"));
    EXPECT_TRUE(fs::is_symlink(dir / "stdout.tqx"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.tqx"));
    EXPECT_TRUE(!device || fs::is_character_file(dir / "null.tqx"));
    EXPECT_FALSE(fs::exists(dir / "out.tqx"));
}

TEST_F(CliFiles, OfSimultaneousSavesOfANewFileExactlyOneSucceeds) {
    constexpr int kSaves = 24;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string target = At("new-" + std::to_string(round) + ".tqx");
        std::vector<ProcessResult> results(kSaves);
        std::vector<std::thread> savers;
        for (int i = 0; i < kSaves; ++i) {
            savers.emplace_back([&, i] {
                results[static_cast<std::size_t>(i)] =
                    Cli({"save", target, "--name", "saver " + std::to_string(i)});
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
                EXPECT_NE(r.err.find("'" + target + "' exists already: add --force to replace it"),
                          std::string::npos)
                    << r.err;
            }
        }
        ASSERT_EQ(won.size(), 1u);
        const CaseFileParse parse = ParseCaseFile(Bytes("new-" + std::to_string(round) + ".tqx"));
        ASSERT_TRUE(parse.record) << parse.error;
        EXPECT_EQ(parse.record->name, "saver " + std::to_string(won[0]));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST_F(CliFiles, AReportIsNotWrittenOverTheCaseItReads) {
    Save({At("case.tqx")});
    const std::vector<std::uint8_t> saved = Bytes("case.tqx");
    fs::create_symlink("case.tqx", dir / "link.tqx");
    fs::create_hard_link(dir / "case.tqx", dir / "hard.tqx");
    for (const std::string& output :
         {At("case.tqx"), At("link.tqx"), At("hard.tqx"), dir.string() + "/./case.tqx"}) {
        SCOPED_TRACE(output);
        const ProcessResult r = Cli({"report", At("case.tqx"), "--output", output});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--output '" + output + "' is the case file '" + At("case.tqx") +
                             "' itself, which the report would replace: give another file name"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(Bytes("case.tqx"), saved);
    }
    // Another file is replaced as ever.
    std::ofstream(dir / "other.txt") << "other";
    EXPECT_EQ(Cli({"report", At("case.tqx"), "--output", At("other.txt")}).status, 0);
    EXPECT_NE(Bytes("other.txt").size(), 5u);
}

TEST_F(CliFiles, FileNamesAsLongAsTheFolderTakes) {
    struct Case {
        std::string command;
        std::size_t length;
        int status;
    };
    const Case cases[] = {
        {"save", 244, 0},   {"save", 255, 0},   {"save", 256, 3},
        {"report", 255, 0}, {"report", 256, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + " " + std::to_string(c.length));
        const std::string name = At(std::string(c.length - 4, 'n') + ".tqx");
        const ProcessResult r =
            Cli(c.command == "save" ? std::vector<std::string>{"save", name}
                                    : std::vector<std::string>{"report", "--output", name});
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status != 0) {
            EXPECT_NE(r.err.find("': the name is longer than the file system allows: choose a "
                                 "shorter one"),
                      std::string::npos)
                << r.err;
        }
        std::error_code ignored;
        EXPECT_EQ(fs::exists(name, ignored), c.status == 0);
        fs::remove(name, ignored);
    }
    EXPECT_TRUE(fs::is_empty(dir));
}

// Killed outright while it writes (the file size limit stops it at its first byte), a save
// leaves nothing behind where the file system has nameless files.
TEST_F(CliFiles, ASaveKilledWhileItWritesLeavesNothing) {
    const int probe = open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) {
        GTEST_SKIP() << "the file system of " << dir << " has no nameless files";
    }
    close(probe);
    const ProcessResult r = RunProcess(
        {"/bin/sh", "-c", "ulimit -f 0; exec \"$0\" save \"$1\"", TETHRA_CLI, At("case.tqx")});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(fs::is_empty(dir));
}
