// What tethra-cli loads: the commands that draw nothing start without the toolkit; those that
// draw open the drawing library from beside the program, and it brings Qt. Told by the
// dynamic linker itself (LD_DEBUG=files), so a library linked in by mistake or opened on the
// way shows up as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scoped_environment.h"

namespace {

// The shared objects that the dynamic linker reported loading, as it named them.
std::vector<std::string> LoadedObjects(const std::string& debugOutput) {
    std::vector<std::string> objects;
    std::istringstream lines(debugOutput);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("file=");
        if (at == std::string::npos) {
            continue;
        }
        const auto end = line.find_first_of(" \t;", at);
        objects.push_back(line.substr(at + 5, end == std::string::npos ? end : end - at - 5));
    }
    return objects;
}

bool AnyOf(const std::vector<std::string>& objects, const std::string& part) {
    for (const std::string& object : objects) {
        if (object.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct StartCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    bool draws;
};

const StartCase START_CASES[] = {
    {"the text report", {"report"}, 0, false},
    {"the JSON report", {"report", "--format", "json"}, 0, false},
    {"the report in a file", {"report", "--output", "report.txt"}, 0, false},
    {"a refused value", {"report", "--lines", "9"}, 2, false},
    {"the help", {"--help"}, 0, false},
    {"save", {"save", "saved.tqx"}, 0, false},
    {"a sweep", {"sweep", "--vary", "airspeed=40:70:31"}, 0, false},
    {"a sweep as JSON", {"sweep", "--vary", "airspeed=40:70:3", "--format", "json"}, 0, false},
    {"solve", {"solve", "--for", "airspeed", "--target", "lapTime=5.2"}, 0, false},
    {"compare", {"compare", "a.tqx", "b.tqx"}, 0, false},
    {"the pdf page", {"report", "--format", "pdf", "--output", "report.pdf"}, 0, true},
    {"the png page", {"report", "--format", "png", "--output", "report.png"}, 0, true},
    {"the svg page", {"report", "--format", "svg", "--output", "report.svg"}, 0, true},
    {"the diagram", {"diagram", "--output", "diagram.svg"}, 0, true},
    {"a sweep with its chart",
     {"sweep", "--vary", "airspeed=40:70:3", "--plot", "chart.png", "--y", "lineTension",
      "--output", "sweep.csv"},
     0,
     true},
};

TEST(CliStart, OnlyWhatDrawsLoadsTheToolkit) {
    const CTempFolder folder;
    for (const char* name : {"a.tqx", "b.tqx"}) {
        ASSERT_EQ(RunCli({"save", name}, folder.Path()).status, 0);
    }
    const std::string library =
        (std::filesystem::path(CliPath()).parent_path() / "tethra-cli-draw.so").string();
    for (const StartCase& c : START_CASES) {
        SCOPED_TRACE(c.name);
        ProcessResult run;
        {
            const CScopedEnvironment environment{{"LD_DEBUG", "files"}};
            run = RunCli(c.args, folder.Path());
        }
        EXPECT_EQ(run.status, c.status) << run.err;
        const std::vector<std::string> loaded = LoadedObjects(run.err);
        ASSERT_FALSE(loaded.empty()) << "the dynamic linker said nothing: " << run.err;
        EXPECT_EQ(AnyOf(loaded, "libQt6"), c.draws);
        EXPECT_EQ(AnyOf(loaded, "tethra-cli-draw"), c.draws);
        if (c.draws) {
            // The one beside the program in the build tree, by its full name.
            EXPECT_TRUE(AnyOf(loaded, library)) << run.err;
        }
    }
}

// A drawing library that is missing, not a library or not ours is named with what to do, and
// nothing is written; what draws nothing works all the same.
TEST(CliStart, ADrawingLibraryThatCannotBeOpenedIsNamed) {
    const CTempFolder folder;
    const std::filesystem::path program = folder.Path() / "tethra-cli";
    std::filesystem::copy_file(CliPath(), program);
    const std::filesystem::path library = folder.Path() / "tethra-cli-draw.so";
    const std::filesystem::path text = folder.Path() / "text";
    WriteBytes(text, {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 'b', 'r', 'a', 'r', 'y'});

    struct Case {
        const char* name;
        std::filesystem::path copyOf;  // the library's bytes; none when it is missing
        std::string said;
    };
    const Case cases[] = {
        {"missing", {}, "its drawing library is missing (neither "},
        {"not a library", text, "its drawing library cannot be loaded: "},
        // A library that loads, without the drawing library's entry.
        {"another library", ANOTHER_LIBRARY,
         "the drawing library " + library.string() + " is not the one of tethra-cli "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.copyOf.empty()) {
            std::filesystem::copy_file(c.copyOf, library,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        const ProcessResult page =
            RunProcess({program.string(), "report", "--format", "pdf", "--output", "report.pdf"},
                       folder.Path());
        EXPECT_EQ(page.status, 3);
        EXPECT_NE(page.err.find("tethra-cli: cannot draw the pdf page: " + c.said),
                  std::string::npos)
            << page.err;
        EXPECT_NE(page.err.find("install Tethra again"), std::string::npos) << page.err;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "report.pdf"));
        // A sweep is not computed for a chart that cannot be drawn: no row is written.
        const ProcessResult sweep =
            RunProcess({program.string(), "sweep", "--vary", "airspeed=40:70:3", "--plot",
                        "chart.svg", "--y", "lineTension"},
                       folder.Path());
        EXPECT_EQ(sweep.status, 3);
        EXPECT_EQ(sweep.out, "");
        EXPECT_NE(sweep.err.find("tethra-cli: cannot draw the chart: " + c.said), std::string::npos)
            << sweep.err;
        EXPECT_EQ(RunProcess({program.string(), "report", "--format", "json"}).status, 0);
    }
}

}  // namespace
