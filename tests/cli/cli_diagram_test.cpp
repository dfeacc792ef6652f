// tethra-cli diagram: the picture of the flight circle as a file. Its refusals are in the
// table of the CLI's refusals.
#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/svg_texts.h"

namespace {

// Runs tethra-cli diagram in a folder of its own for each test and reads the picture back from
// there. Diagram starts the program with that folder as its working folder, so a relative --output
// lands where TextsOf looks. TextsOf reads what a run has left behind, so the run must come first
// and must name the same file.
class CliDiagram : public ::testing::Test {
protected:
    ProcessResult Diagram(std::vector<std::string> args) const {
        args.insert(args.begin(), "diagram");
        return RunCli(args, folder.Path());
    }

    QStringList TextsOf(const std::string& name) const {
        const SvgTexts svg =
            ReadSvgTexts(QByteArray::fromStdString(ReadText(folder.Path() / name)));
        // This is no ASSERT because gtest's fatal checks return without a value, which only a void
        // function allows. After a parse error the test therefore goes on, and the missing texts
        // fail in the caller too.
        EXPECT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
        return svg.texts;
    }

    const CTempFolder folder;
};

// The eight bytes that open a PNG. None of them is zero, so the whole signature survives as a C
// string, and the hex escape ends at P, which is no hex digit.
const char* const PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

}  // namespace

TEST_F(CliDiagram, TheCaseAsTheReportBuildsIt) {
    // No display is needed, and no platform chosen.
    const CScopedEnvironment environment{
        {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"QT_QPA_PLATFORM", nullptr}};
    struct Case {
        const char* name;
        std::vector<std::string> args;
        QStringList texts;
    };
    const Case cases[] = {
        {"new case", {}, {"The flight circle seen from above", "16.12 m", "41.23 cm", "2.20 cm"}},
        {"US units and options",
         {"--units", "us", "--line-length", "60", "--name", "F2B"},
         {"F2B", "60.00 ft", "1.184 ft"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        // Both rows write the same name, so the second run must replace the first picture, with
        // nothing on stderr about it.
        args.insert(args.end(), {"--output", "circle.svg"});
        const ProcessResult r = Diagram(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const QStringList texts = TextsOf("circle.svg");
        for (const QString& text : c.texts) {
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        }
    }

    // A case file is opened first, then the options are typed over it.
    ASSERT_EQ(
        RunCli({"save", "case.tqx", "--handle-radius", "0.5", "--name", "Saved"}, folder.Path())
            .status,
        0);
    ASSERT_EQ(Diagram({"case.tqx", "--cover-length", "0.4", "--output", "circle.svg"}).status, 0);
    const QStringList texts = TextsOf("circle.svg");
    EXPECT_TRUE(texts.contains("Saved"));
    EXPECT_TRUE(texts.contains("0.500 m"));
    EXPECT_TRUE(texts.contains("0.400 m"));
}

TEST_F(CliDiagram, TheFormatFromTheOptionOrTheExtension) {
    struct Case {
        const char* file;
        std::vector<std::string> format;
        bool png;
    };
    // The ending counts in either letter case, --format wins over it (c.svg holds a PNG), and a
    // name without an ending needs --format.
    const Case cases[] = {
        {"a.png", {}, true},
        {"b.SVG", {}, false},
        {"c.svg", {"--format", "png"}, true},
        {"d", {"--format", "svg"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args = c.format;
        args.insert(args.end(), {"--output", c.file});
        ASSERT_EQ(Diagram(args).status, 0);
        const std::string bytes = ReadText(folder.Path() / c.file);
        // Searching backwards from position 0 can match only at the start: the result is 0 for a
        // prefix and npos otherwise.
        EXPECT_EQ(bytes.rfind(c.png ? PNG_SIGNATURE : "<?xml", 0), 0u) << bytes.substr(0, 20);
    }
    // "-" is standard output, with the format named.
    const ProcessResult piped = Diagram({"--output", "-", "--format", "png"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind(PNG_SIGNATURE, 0), 0u);
}

TEST_F(CliDiagram, ClampedInputsAreDrawnWithAWarning) {
    // An airspeed of 400 is no refusal: the run ends with 0 and the warning names the input.
    const ProcessResult r = Diagram({"--airspeed", "400", "--output", "fast.svg"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("tethra-cli: warning: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("airspeed"), std::string::npos) << r.err;
}
