// tethra-cli report's output: the text report and files of every format.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "report/compose_report.h"
#include "report/text_report.h"
#include "tests/support/doc_fixture.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scoped_environment.h"

namespace fs = std::filesystem;

namespace {

// Puts the command in front, so that a test lists only the options; an empty list gives the text
// report on standard output.
ProcessResult Report(std::vector<std::string> args) {
    args.insert(args.begin(), "report");
    return RunCli(args);
}

// The text with its time stamp line (the fifth) blanked: the CLI's clock is the real one.
std::string WithoutTimeStamp(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // The fifth line is blanked only if it holds the UTC mark; otherwise it stays and takes
        // part in the comparison. The count goes up on every line because the increment is
        // evaluated first.
        out += ++number == 5 && line.find("  UTC") != std::string::npos ? "<time>" : line;
        out += '\n';
    }
    return out;
}

// Pairs the document of NewDocument, from which a test can compose the expected report in its own
// process, with a temporary folder for the files that the program writes.
class ReportOutput : public NewDocument {
protected:
    std::vector<std::string> FolderListing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator promises no order, and the tests compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay declared before folder, which is initialised from it: members are initialised in
    // the order of their declaration.
    const CTempFolder temp;
    const fs::path folder = temp.Path();
};

}  // namespace

// Each case is reached by two ways, the program's options and the same changes to the document
// here, and both must give the same text apart from the time stamp.
TEST_F(ReportOutput, TextIsTheComposedReport) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::function<void()> sameCase;  // the same case in the test's document
    };
    const Case cases[] = {
        {"new case, SI", {}, [] {}},
        {"new case, US", {"--units", "us"}, [this] { SwitchUnits(false); }},
        {"with warnings",
         {"--windspeed", "60", "--line-diameter", "1.6", "--name", ""},
         [this] {
             doc->ConfirmCaseName("");
             ConfirmSheet([](CaseInputs& in) {
                 in.m_dWindspeed = 60;
                 in.m_dLineDiameter = 1.6;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts every case from a new document, so that the US units of the second case do not
        // carry over into the third.
        ASSERT_TRUE(doc->OnNewDocument());
        c.sameCase();
        const ProcessResult r = Report(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        // This holds for the case with warnings too: they must not appear on standard error.
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(WithoutTimeStamp(r.out),
                  WithoutTimeStamp(RenderReportText(ComposeReport(*doc), false)));
    }
}

TEST_F(ReportOutput, ColoursOnlyWhereAsked) {
    struct Case {
        std::vector<std::string> args;
        bool coloured;
    };
    const Case cases[] = {
        {{}, false},  // auto, and standard output is a pipe
        {{"--color", "auto"}, false},
        {{"--color", "never"}, false},
        {{"--color", "always"}, true},
        {{"--color", "always", "--format", "json"}, false},
    };
    for (const Case& c : cases) {
        const ProcessResult r = Report(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        // Two checks: the first looks for one heading in red, the second for any escape character
        // at all. An uncoloured report must therefore be free of every escape, and JSON stays
        // plain even with "always".
        EXPECT_EQ(r.out.find("\x1b[31mSI Units Used\x1b[0m") != std::string::npos, c.coloured);
        EXPECT_EQ(r.out.find('\x1b') != std::string::npos, c.coloured);
    }
    // On a terminal, as terminal programs do: NO_COLOR and a dumb terminal turn auto off.
    struct TerminalCase {
        const char* what;
        const char* noColor;  // nullptr: not set
        const char* term;
        const char* color;
        bool coloured;
    };
    // Only "auto" looks at the environment: an empty NO_COLOR counts as not set, and "always" wins
    // over both NO_COLOR and a dumb terminal.
    const TerminalCase onTerminal[] = {
        {"auto", nullptr, "xterm", "auto", true},
        {"never", nullptr, "xterm", "never", false},
        {"NO_COLOR", "1", "xterm", "auto", false},
        {"NO_COLOR empty", "", "xterm", "auto", true},
        {"TERM dumb", nullptr, "dumb", "auto", false},
        {"always, NO_COLOR", "1", "dumb", "always", true},
    };
    for (const TerminalCase& c : onTerminal) {
        SCOPED_TRACE(c.what);
        const CScopedEnvironment environment{{"NO_COLOR", c.noColor}, {"TERM", c.term}};
        // A pseudo-terminal is needed here, because "auto" gives no colour on a pipe, as the cases
        // above show.
        const ProcessResult r = RunOnTerminal({CliPath(), "report", "--color", c.color});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.find("\x1b[34mINPUT DATA\x1b[0m") != std::string::npos, c.coloured)
            << r.out;
        EXPECT_EQ(r.out.find('\x1b') != std::string::npos, c.coloured);
    }
}

// Every format is written to a file, which its own check examines, and then sent to standard
// output, where only the start is compared.
TEST_F(ReportOutput, EveryFormatToAFile) {
    // Pages need no display and choose their own platform; text needs no toolkit at all.
    const CScopedEnvironment environment{{"DISPLAY", nullptr},
                                         {"WAYLAND_DISPLAY", nullptr},
                                         {"QT_QPA_PLATFORM", nullptr},
                                         {"XDG_RUNTIME_DIR", nullptr}};
    struct Case {
        const char* format;
        std::function<void(const std::string& bytes, const fs::path& file)> check;
    };
    const Case cases[] = {
        {"text",
         [](const std::string& bytes, const fs::path&) {
             EXPECT_EQ(WithoutTimeStamp(bytes), WithoutTimeStamp(Report({}).out));
         }},
        {"json",
         [](const std::string& bytes, const fs::path&) {
             EXPECT_EQ(nlohmann::json::parse(bytes)["results"]["numLines"], 2);
         }},
        {"pdf",
         [](const std::string& bytes, const fs::path& file) {
             // Searching backwards from position 0 can match only at the very start, so this asks
             // whether the file begins with the PDF signature.
             EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
             // The PDF checks need pdfinfo and pdftotext at these exact paths. The first tells the
             // page count and paper size, the second shows that the headings are real text in the
             // page.
             const ProcessResult info = RunProcess({"/usr/bin/pdfinfo", file.string()});
             EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
             EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
             const ProcessResult text = RunProcess({"/usr/bin/pdftotext", file.string(), "-"});
             EXPECT_NE(text.out.find("INPUT DATA"), std::string::npos) << text.out;
             EXPECT_NE(text.out.find("COMPUTED DATA"), std::string::npos) << text.out;
         }},
        {"png", [](const std::string& bytes,
                   const fs::path&) { EXPECT_EQ(bytes.rfind("\x89PNG\r\n\x1a\n", 0), 0u); }},
        {"svg",
         [](const std::string& bytes, const fs::path&) {
             // The heading must be the content of a text element; letters drawn as outlines would
             // not match.
             EXPECT_NE(bytes.find(">INPUT DATA</text>"), std::string::npos);
             EXPECT_NE(bytes.find(">COMPUTED DATA</text>"), std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The format's name serves as the extension, so the text report lands in case.text.
        const fs::path file = folder / (std::string("case.") + c.format);
        const ProcessResult r = Report({"--format", c.format, "--output", file.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        c.check(ReadText(file), file);

        // "-" is standard output, on purpose.
        const ProcessResult piped = Report({"--format", c.format, "--output", "-"});
        EXPECT_EQ(piped.status, 0) << piped.err;
        // Four bytes are enough to tell the format, such as "%PDF" for the pdf. The whole outputs
        // come from two runs and may differ in their time stamp.
        EXPECT_EQ(piped.out.substr(0, 4), ReadText(file).substr(0, 4));
    }
    // One file for each format and nothing else: no temporary file may stay behind in the folder.
    EXPECT_EQ(FolderListing(), (std::vector<std::string>{"case.json", "case.pdf", "case.png",
                                                         "case.svg", "case.text"}));
}

// The environment names a platform that needs a display, takes the display away and points the
// plugin paths at a folder meant not to exist. A command that started the Qt platform would fail
// here, so success shows that text and JSON do without it.
TEST_F(ReportOutput, TextNeedsNoQtPlatform) {
    const CScopedEnvironment environment{{"DISPLAY", nullptr},
                                         {"QT_QPA_PLATFORM", "xcb"},
                                         {"QT_PLUGIN_PATH", "/nonexistent"},
                                         {"QT_QPA_PLATFORM_PLUGIN_PATH", "/nonexistent"}};
    for (const char* format : {"text", "json"}) {
        const ProcessResult r = Report({"--format", format});
        EXPECT_EQ(r.status, 0) << format << ": " << r.err;
        // The word is part of the new case's name, so finding it shows that a report was really
        // written.
        EXPECT_NE(r.out.find("Brenholt"), std::string::npos) << format;
    }
}

TEST_F(ReportOutput, LetterPaper) {
    const fs::path file = folder / "case.pdf";
    // Stops the test on failure, as there would be no page to inspect.
    ASSERT_EQ(Report({"--format", "pdf", "--output", file.string(), "--paper", "letter"}).status,
              0);
    const ProcessResult info = RunProcess({"/usr/bin/pdfinfo", file.string()});
    // Letter paper is 8.5 by 11 inches; at 72 points to the inch that makes 612 by 792.
    EXPECT_NE(info.out.find("612 x 792 pts (letter)"), std::string::npos) << info.out;
}

TEST_F(ReportOutput, ReplacesAFileWhole) {
    const fs::path file = folder / "case.txt";
    // The old content is long and of one letter, so any part of it left after the new report would
    // break the comparison below. The unnamed stream closes at the end of this statement, before
    // the program runs.
    std::ofstream(file) << std::string(10000, 'x');
    // Mode 0640, set explicitly so that the check below can tell whether the replaced file keeps
    // its permissions.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(Report({"--output", file.string()}).status, 0);
    EXPECT_EQ(WithoutTimeStamp(ReadText(file)), WithoutTimeStamp(Report({}).out));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The replacement must leave no second file beside the first, such as a temporary or backup
    // copy.
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"case.txt"});
}

// The name holds two escape characters and a bell, and each becomes one question mark while the
// printable rest stays: "\x1b[2J" turns into "?[2J" and "\x1b]0;x\a" into "?]0;x?". Colour is off
// so that the program's own escapes cannot mix with those of the name.
TEST_F(ReportOutput, TerminalControlsInACaseNameAreShownNotObeyed) {
    const ProcessResult text =
        Report({"--name", "Club \x1b[2J\x1b]0;x\a case", "--color", "never"});
    ASSERT_EQ(text.status, 0) << text.err;
    // The case name is on the first line, after one space that the report itself adds.
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), " Club ?[2J?]0;x? case");
}
