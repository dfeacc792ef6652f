// tethra-cli diagram: the picture of the flight circle as a file, and its failures.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QByteArray>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/charts/svg_texts.h"
#include "tests/cli/process.h"
#include "tests/cli/scoped_environment.h"

namespace fs = std::filesystem;

namespace {

class CliDiagram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "tethra-diagram-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static ProcessResult Cli(std::vector<std::string> args) {
        args.insert(args.begin(), TETHRA_CLI);
        return RunProcess(args);
    }
    static ProcessResult Diagram(std::vector<std::string> args) {
        args.insert(args.begin(), "diagram");
        return Cli(args);
    }

    std::string At(const std::string& name) const { return (folder / name).string(); }

    std::string Read(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    QStringList TextsOf(const std::string& name) const {
        const SvgTexts svg = ReadSvgTexts(QByteArray::fromStdString(Read(name)));
        EXPECT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
        return svg.texts;
    }

    fs::path folder;
};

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
        args.insert(args.end(), {"--output", At("circle.svg")});
        const ProcessResult r = Diagram(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        const QStringList texts = TextsOf("circle.svg");
        for (const QString& text : c.texts) {
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        }
    }

    // A case file is opened first, then the options typed over it.
    ASSERT_EQ(Cli({"save", At("case.tqx"), "--handle-radius", "0.5", "--name", "Saved"}).status, 0);
    ASSERT_EQ(
        Diagram({At("case.tqx"), "--cover-length", "0.4", "--output", At("circle.svg")}).status, 0);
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
    const Case cases[] = {
        {"a.png", {}, true},
        {"b.SVG", {}, false},
        {"c.svg", {"--format", "png"}, true},
        {"d", {"--format", "svg"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args = c.format;
        args.insert(args.end(), {"--output", At(c.file)});
        ASSERT_EQ(Diagram(args).status, 0);
        const std::string bytes = Read(c.file);
        EXPECT_EQ(bytes.rfind(c.png ? PNG_SIGNATURE : "<?xml", 0), 0u) << bytes.substr(0, 20);
    }
    // "-" is standard output, with the format named.
    const ProcessResult piped = Diagram({"--output", "-", "--format", "png"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind(PNG_SIGNATURE, 0), 0u);
}

TEST_F(CliDiagram, ClampedInputsAreDrawnWithAWarning) {
    const ProcessResult r = Diagram({"--airspeed", "400", "--output", At("fast.svg")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("tethra-cli: warning: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("airspeed"), std::string::npos) << r.err;
}

TEST_F(CliDiagram, RefusedWithAMessageAndNothingWritten) {
    std::ofstream(folder / "kept.svg") << "kept";
    fs::create_directory(folder / "sub");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string words;
    };
    const Case cases[] = {
        {"no output", {}, 2, "diagram writes a picture: give --output FILE.svg or FILE.png"},
        {"unknown extension",
         {"--output", At("kept.jpg")},
         2,
         "cannot tell the picture format of '" + At("kept.jpg") + "'"},
        {"unknown format",
         {"--format", "gif", "--output", At("kept.svg")},
         2,
         "--format 'gif' is not a picture format: use svg or png"},
        {"standard output without a format",
         {"--output", "-"},
         2,
         "cannot tell the picture format of '-'"},
        {"bad input", {"--line-length", "abc", "--output", At("kept.svg")}, 2, "--line-length"},
        {"two case files",
         {"a.tqx", "b.tqx", "--output", At("kept.svg")},
         2,
         "unexpected argument 'b.tqx'"},
        {"missing case file", {At("missing.tqx"), "--output", At("kept.svg")}, 3, "missing.tqx"},
        {"a folder",
         {"--format", "svg", "--output", At("sub")},
         3,
         "cannot write '" + At("sub") + "': it is a folder"},
        {"missing folder",
         {"--output", At("nowhere/circle.svg")},
         3,
         "cannot write '" + At("nowhere/circle.svg") + "'"},
        {"no flight circle",
         {"--handle-radius", "7", "--handle-angle", "90", "--line-length", "5", "--output",
          At("kept.svg")},
         4,
         "no flight circle exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessResult r = Diagram(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        EXPECT_EQ(Read("kept.svg"), "kept");
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{"kept.svg", "sub"}));
}
