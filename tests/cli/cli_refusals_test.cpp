// Everything tethra-cli refuses: the exit status says what kind of fault it was, the message
// names it, standard output stays empty, and no file is written or changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/case_bytes.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace fs = std::filesystem;

namespace {

struct Refusal {
    std::vector<std::string> args;
    int status;         // 2 bad use, 3 a file, 4 a case without a result
    const char* words;  // what the message must say
};

// File names are relative: the program runs in the test's folder, where these files are.
const Refusal kRefusals[] = {
    // Options that are unknown, lack a value or have a wrong one.
    {{"report", "--wingspan", "3"}, 2, "--wingspan"},
    {{"report", "--lines"}, 2, "--lines needs a value: a whole number from 1 to 5"},
    {{"report", "--lines", "--weight", "1"}, 2, "--lines needs a value"},
    {{"report", "--weight", "abc"}, 2, "--weight 'abc' is not a finite number"},
    {{"report", "--weight", "nan"}, 2, "--weight 'nan' is not a finite number"},
    {{"report", "--weight", "inf"}, 2, "--weight 'inf'"},
    {{"report", "--weight", "1e999"}, 2, "--weight '1e999'"},
    {{"report", "--weight="}, 2, "--weight needs a value"},
    {{"report", "--weight", ""}, 2, "--weight '' is not a finite number"},
    {{"report", "--lines", "2.5"}, 2, "--lines '2.5' is not a whole number"},
    {{"report", "--lines", "6"},
     2,
     "--lines 6 is out of range: --lines takes a whole number from 1 to 5"},
    {{"report", "--line-length", "0.4"}, 2, "--line-length takes a finite number from 0.5 to 300"},
    {{"report", "--handle-angle", "-180.5"}, 2, "from -180 to 180"},
    {{"report", "--units", "metric"}, 2, "--units si or --units us"},
    {{"report", "--format", "xml"}, 2, "use --format text, json, pdf, png or svg"},
    {{}, 2, "subcommand"},
    // A name that is not UTF-8 is refused at the gate, in every output format.
    {{"report", "--format", "json", "--name", "Club \xff case"}, 2, "--name is not valid UTF-8"},
    {{"report", "--format", "text", "--name", "Club \xff case"}, 2, "--name is not valid UTF-8"},
    {{"report", "--name", "caf\xE9"}, 2, "--name is not valid UTF-8 text: byte 4"},
    // The report's output options.
    {{"report", "--format", "pdf"}, 2, "--format pdf writes a file: give --output FILE"},
    {{"report", "--format", "png"}, 2, "--format png writes a file"},
    {{"report", "--format", "svg"}, 2, "(or --output - for standard output)"},
    {{"report", "--format", "PDF", "--output", "x.pdf"},
     2,
     "--format 'PDF' is not a report format"},
    {{"report", "--color", "sometimes"},
     2,
     "--color 'sometimes' is not a choice: use --color auto"},
    {{"report", "--paper", "a3", "--format", "pdf", "--output", "x.pdf"},
     2,
     "--paper 'a3' is not a paper size"},
    {{"report", "--output", ""}, 2, "--output needs a file name"},
    {{"report", "--output"}, 2, "--output"},
    // The diagram's output options.
    {{"diagram"}, 2, "diagram writes a picture: give --output FILE.svg or FILE.png"},
    {{"diagram", "--output", "kept.jpg"}, 2, "cannot tell the picture format of 'kept.jpg'"},
    {{"diagram", "--output", "-"}, 2, "cannot tell the picture format of '-'"},
    {{"diagram", "--format", "gif", "--output", "kept.txt"},
     2,
     "--format 'gif' is not a picture format: use svg or png"},
    // The case-file arguments.
    {{"save"}, 2, "save needs the case file to write"},
    {{"save", "a.tqx", "b.tqx", "c.tqx"}, 2, "unexpected argument 'c.tqx'"},
    {{"report", "a.tqx", "b.tqx"}, 2, "unexpected argument 'b.tqx': report takes one case file"},
    {{"save", "a.tqx", "--lines", "9"}, 2, "--lines 9 is out of range"},
    {{"save", "a.tqx", "--frce"}, 2, "save --help"},
    {{"diagram", "a.tqx", "b.tqx", "--output", "x.svg"},
     2,
     "unexpected argument 'b.tqx': diagram takes one case file"},
    // Files that cannot be read or written.
    {{"report", "missing.tqx"}, 3, "cannot open 'missing.tqx': there is no such file"},
    {{"report", "folder.tqx"}, 3, "cannot open 'folder.tqx': it is a folder"},
    {{"report", "cut.tqx"}, 3, "the file ends after 40 bytes, inside the handle angle"},
    {{"report", "bad-trailer.tqx"}, 3, "unit system is 5"},
    {{"save", "out.tqx", "missing.tqx"}, 3, "cannot open 'missing.tqx'"},
    {{"save", "nowhere/out.tqx"}, 3, "cannot save 'nowhere/out.tqx': the folder"},
    {{"save", "folder.tqx", "--force"}, 3, "cannot save 'folder.tqx': it is a folder"},
    {{"report", "--format", "pdf", "--output", "nowhere/case.pdf"},
     3,
     "cannot write 'nowhere/case.pdf': the folder 'nowhere' does not exist"},
    {{"report", "--output", "sub"}, 3, "cannot write 'sub': it is a folder"},
    {{"report", "--output", "nowhere/case.txt"},
     3,
     "cannot write 'nowhere/case.txt': the folder 'nowhere' does not exist"},
    {{"diagram", "missing.tqx", "--output", "x.svg"}, 3, "cannot open 'missing.tqx'"},
    {{"diagram", "--format", "svg", "--output", "sub"}, 3, "cannot write 'sub': it is a folder"},
    {{"diagram", "--output", "nowhere/circle.svg"},
     3,
     "cannot write 'nowhere/circle.svg': the folder 'nowhere' does not exist"},
    // Cases without a result; a file named for the report stays as it was.
    {{"report", "--line-length", "5", "--handle-radius", "7", "--handle-angle", "90"},
     4,
     "no flight circle exists"},
    {{"report", "--temperature", "100", "--pressure", "4", "--humidity", "100"},
     4,
     "water vapour pressure"},
    {{"report", "--handle-radius", "7", "--handle-angle", "90", "--line-length", "5", "--output",
      "kept.txt"},
     4,
     "no flight circle exists"},
    {{"diagram", "--handle-radius", "7", "--handle-angle", "90", "--line-length", "5", "--format",
      "svg", "--output", "kept.txt"},
     4,
     "no flight circle exists"},
};

// The folder that the program runs in, with the files and folders that the refusals name.
class CliRefusals : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(folder.Path() / "folder.tqx");
        fs::create_directory(folder.Path() / "sub");
        WriteBytes(folder.Path() / "kept.txt", {'k', 'e', 'p', 't'});
        const CaseBytes legacy = CaseBytes().Name("abc").Fields(1, 2, SI_NINE);
        WriteBytes(folder.Path() / "cut.tqx", CaseBytes(legacy).Cut(40).bytes);
        WriteBytes(folder.Path() / "bad-trailer.tqx", CaseBytes(legacy).Trailer(5, 1, 1).bytes);
    }

    // Every name in the folder, with the bytes of each file.
    std::map<std::string, std::vector<std::uint8_t>> Contents() const {
        std::map<std::string, std::vector<std::uint8_t>> contents;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            const std::string name = fs::relative(entry.path(), folder.Path()).string();
            contents[name] =
                entry.is_directory() ? std::vector<std::uint8_t>{} : ReadBytes(entry.path());
        }
        return contents;
    }

    const CTempFolder folder;
};

}  // namespace

TEST_F(CliRefusals, EndWithTheirStatusAMessageAndNoFile) {
    const auto before = Contents();
    for (const Refusal& c : kRefusals) {
        SCOPED_TRACE(c.words);
        const ProcessResult r = RunCli(c.args, folder.Path());
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        EXPECT_EQ(Contents(), before);
    }
}
