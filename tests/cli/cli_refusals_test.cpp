// Everything tethra-cli refuses: the exit status says what kind of fault it was, the message
// names it, standard output stays empty, and no file is written or changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tests/support/case_bytes.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace fs = std::filesystem;

namespace {

// One run of the program that must fail. The test compares the status exactly but looks for the
// words anywhere in stderr, so a row fixes as much of the message as it quotes: a short fragment
// leaves the rest free to change, a whole sentence does not. A new row needs nothing but an entry
// in the table, as long as the files it names are made in SetUp or are meant to be missing.
struct Refusal {
    // The arguments after the program's name, the subcommand first; an empty list is a row of its
    // own and runs the program bare. Each element is one argument, so " 1" and "" stand for
    // themselves, without quoting. They are strings and not literals because some are built: 252
    // letters and ".tqx" make a name of 256 bytes, one more than the 255 that common Linux file
    // systems take.
    std::vector<std::string> args;
    // The same option can end in different ways: --output naming the case being read is 2,
    // --output naming a folder is 3. Status 4 means that the arguments were in order but the
    // computation had no answer. With a line of 0.5 m, a handle radius of 0.6 m and an angle of
    // 170 degrees, the expected radius agrees with sqrt(0.5^2 - (0.6 sin 170)^2) + 0.6 cos 170 =
    // 0.48902 - 0.59088 = -0.10186 m.
    int status;         // 2 bad use, 3 a file, 4 a case without a result
    // Must not be empty, since an empty string is found in any message and the row would then
    // check nothing here. A fragment that ends in a newline also fixes where the message's line
    // ends. Numbers in it follow from the arguments: "caf\xE9" is refused at byte 4 because three
    // plain letters come before the stray byte, counted from 1, and weight=1:101:3 gives 1, 51 and
    // 101, so it is point 3 of 3 that leaves the range.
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
    {{"report", "--weight", ""}, 2, "--weight needs a value"},
    // Only the number forms of the input sheet.
    {{"report", "--weight", "+-1"}, 2, "--weight '+-1' is not a finite number"},
    {{"report", "--lines=+-1"}, 2, "--lines '+-1' is not a whole number"},
    {{"report", "--weight", " 1"}, 2, "--weight ' 1' is not a finite number"},
    {{"report", "--weight", "1 "}, 2, "--weight '1 ' is not a finite number"},
    {{"report", "--weight", "0x1p-1"}, 2, "--weight '0x1p-1' is not a finite number"},
    {{"report", "--weight", "0,5"}, 2, "--weight '0,5' is not a finite number"},
    {{"report", "--lines", "2.0"}, 2, "--lines '2.0' is not a whole number"},
    {{"report", "--lines", "2e0"}, 2, "--lines '2e0' is not a whole number"},
    // "--lines=" is an empty value; the next word is not taken for it.
    {{"report", "--lines=", "3"}, 2, "--lines needs a value: --lines takes a whole number"},
    {{"report", "--weight", "1e999"},
     2,
     "--weight '1e999' is too large for a number of this program (at most about 1.8e308): "
     "--weight takes a finite number from 0.025 to 100"},
    {{"report", "--lines", "2.5"}, 2, "--lines '2.5' is not a whole number"},
    {{"report", "--lines", "6"},
     2,
     "--lines 6 is out of range: --lines takes a whole number from 1 to 5"},
    {{"report", "--line-length", "0.4"}, 2, "--line-length takes a finite number from 0.5 to 300"},
    {{"report", "--handle-angle", "-180.5"}, 2, "from -180 to 180"},
    {{"report", "--units", "metric"}, 2, "--units si or --units us"},
    {{"report", "--format", "xml"}, 2, "use --format text, json, pdf, png or svg"},
    {{}, 2, "subcommand"},
    {{"bogus"},
     2,
     "'bogus' is not a command of tethra-cli: use tethra-cli report, save, sweep, solve, "
     "compare, diagram or classes"},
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
    {{"diagram", "--output", "case.tqx", "--format", "svg"},
     2,
     "--output 'case.tqx' is named as a case file (.tqx), which the diagram would replace: give "
     "a file name ending in .svg or .png"},
    {{"diagram", "--output", "new.Tqx"}, 2, "--output 'new.Tqx' is named as a case file"},
    {{"diagram", "--format", "gif", "--output", "kept.txt"},
     2,
     "--format 'gif' is not a picture format: use svg or png"},
    // The case-file arguments.
    {{"save"}, 2, "save needs the case file to write"},
    {{"save", "a.tqx", "b.tqx", "c.tqx"}, 2, "unexpected argument 'c.tqx'"},
    {{"report", "a.tqx", "b.tqx"}, 2, "unexpected argument 'b.tqx': report takes one case file"},
    {{"save", "a.tqx", "--lines", "9"}, 2, "--lines 9 is out of range"},
    {{"save", "a.tqx", "--frce"}, 2, "save --help"},
    {{"report", ""}, 2, "the case file to open has an empty name"},
    {{"save", ""}, 2, "the case file to write has an empty name"},
    {{"save", "a.tqx", ""}, 2, "the case file to open has an empty name"},
    // A report over the case it reads, by its name, a link or another name for it.
    {{"report", "case.tqx", "--output", "case.tqx"},
     2,
     "--output 'case.tqx' is the case file 'case.tqx' itself, which the report would replace: "
     "give another file name"},
    {{"report", "case.tqx", "--output", "link.tqx"}, 2, "--output 'link.tqx' is the case file"},
    {{"report", "case.tqx", "--output", "hard.tqx"}, 2, "--output 'hard.tqx' is the case file"},
    {{"report", "case.tqx", "--output", "./case.tqx"}, 2, "--output './case.tqx' is the case"},
    {{"diagram", "", "--output", "x.svg"}, 2, "the case file to open has an empty name"},
    {{"diagram", "case.tqx", "--output", "link.tqx", "--format", "svg"},
     2,
     "--output 'link.tqx' is the case file 'case.tqx' itself, which the diagram would replace"},
    {{"diagram", "a.tqx", "b.tqx", "--output", "x.svg"},
     2,
     "unexpected argument 'b.tqx': diagram takes one case file"},
    // Files that cannot be read or written.
    {{"report", "missing.tqx"}, 3, "cannot open 'missing.tqx': there is no such file"},
    {{"report", "folder.tqx"}, 3, "cannot open 'folder.tqx': it is a folder"},
    {{"report", "cut.tqx"}, 3, "the file ends after 40 bytes, inside the handle angle"},
    {{"report", "bad-trailer.tqx"}, 3, "unit system is 5"},
    {{"report", "nan.tqx"},
     3,
     "cannot open 'nan.tqx': the handle angle is not a finite number but NaN; the file is "
     "damaged or is not a case file"},
    {{"save", "out.tqx", "missing.tqx"}, 3, "cannot open 'missing.tqx'"},
    {{"save", "nowhere/out.tqx"}, 3, "cannot save 'nowhere/out.tqx': the folder"},
    {{"save", "folder.tqx", "--force"}, 3, "cannot save 'folder.tqx': it is a folder"},
    {{"save", "folder.tqx"}, 3, "cannot save 'folder.tqx': it is a folder, not a file"},
    {{"save", "."}, 3, "cannot save '.': it is a folder, not a file"},
    {{"report", "--output", "/"}, 3, "cannot write '/': it is a folder, not a file"},
    {{"save", "dangling.tqx", "--force"},
     3,
     "cannot save 'dangling.tqx': it is a symbolic link to 'nothing.tqx', which does not exist"},
    {{"save", "stdout.tqx", "--force"},
     3,
     "cannot save 'stdout.tqx': it is a named pipe (FIFO), not a regular file"},
    {{"save", "case.tqx"}, 3, "'case.tqx' exists already: add --force to replace it"},
    {{"report", "--output", "/proc/version"},
     3,
     "cannot write '/proc/version': no file can be made in the folder '/proc': choose another "
     "folder"},
    {{"save", std::string(252, 'n') + ".tqx"},
     3,
     "': the name is longer than the file system allows: choose a shorter one"},
    {{"report", "--output", std::string(256, 'n')},
     3,
     "': the name is longer than the file system allows: choose a shorter one"},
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
    // The form of --vary.
    {{"sweep"}, 2, "sweep varies one or two inputs: give --vary NAME=FROM:TO:COUNT"},
    {{"sweep", "--vary", "airspeed"}, 2, "--vary 'airspeed' is not of the form NAME=FROM:TO:COUNT"},
    {{"sweep", "--vary", "airspeed=1:2"}, 2, "is not of the form"},
    {{"sweep", "--vary", "airspeed=1:2:3:4"}, 2, "is not of the form"},
    {{"sweep", "--vary", "wingspan=1:2:3"},
     2,
     "'wingspan' is not an input; use one of lines, line-length, line-diameter"},
    {{"sweep", "--vary", "=1:2:3"}, 2, "'' is not an input"},
    {{"sweep", "--vary"}, 2, "--vary"},
    {{"sweep", "--vary", "airspeed=a:2:3"}, 2, "has FROM 'a', which is not a finite number"},
    {{"sweep", "--vary", "airspeed=1:inf:3"}, 2, "has TO 'inf'"},
    {{"sweep", "--vary", "airspeed=1:1e999:3"}, 2, "has TO '1e999'"},
    {{"sweep", "--vary", "airspeed=1:2:2.5"}, 2, "COUNT '2.5', which is not a whole number"},
    {{"sweep", "--vary", "airspeed=1:2:"}, 2, "COUNT ''"},
    {{"sweep", "--vary", "airspeed=1:2:1"}, 2, "needs 2 points or more; COUNT is 2 or more"},
    {{"sweep", "--vary", "airspeed=1:2:-3"}, 2, "2 points or more"},
    // The input sheet's gate on every point of a sweep.
    {{"sweep", "--vary", "line-length=0.4:10:5"},
     2,
     "the line length 0.4 (point 1 of 5) is outside the input sheet's range 0.5 to 300; "
     "line-length takes a finite number from 0.5 to 300"},
    {{"sweep", "--vary", "weight=1:101:3"}, 2, "weight 101 (point 3 of 3)"},
    {{"sweep", "--vary", "lines=1:2:3"}, 2, "number of lines 1.5 (point 2 of 3) is not a whole"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--vary", "handle-angle=0:200:3"},
     2,
     "--vary 'handle-angle=0:200:3' is refused"},
    {{"sweep", "--vary", "airspeed=1:2:5000", "--vary", "weight=1:2:5000"},
     2,
     "5000 x 5000 points, more than 10000000 in all"},
    {{"sweep", "--vary", "airspeed=1:2:99999999999999999999"},
     2,
     "--vary 'airspeed=1:2:99999999999999999999' has COUNT 99999999999999999999, more than the "
     "10000000 points a sweep has at most"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--vary", "weight=1:2:10000001"},
     2,
     "has COUNT 10000001, more than the 10000000 points"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--vary", "airspeed=3:4:3"}, 2, "varied twice"},
    // A second input without its own --vary is read as the case file.
    {{"sweep", "--vary", "airspeed=40:50:3", "weight=1:2:3"},
     2,
     "'weight=1:2:3' is not a case file: --vary takes one input, so give --vary before each, as "
     "in --vary airspeed=40:50:3 --vary weight=1:2:3\n"},
    {{"sweep", "--vary", "a=1:2:3", "weight=1:2:3"}, 2, "give --vary before each"},
    {{"sweep", "weight=1:2:3"}, 2, "as in --vary weight=1:2:3\n"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--vary", "weight=1:2:3", "--vary", "lines=1:2:2"},
     2,
     "one or two inputs"},
    // The other options of a sweep.
    {{"sweep", "--vary", "airspeed=1:2:3", "--format", "xml"}, 2, "not a sweep format"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--jobs", "0"}, 2, "--jobs takes a whole number"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--jobs", "many"}, 2, "--jobs 'many'"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--weight", "0"}, 2, "--weight 0 is out of range"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--output", ""}, 2, "--output needs a file name"},
    {{"sweep", "--vary", "airspeed=1:2:3", "case.tqx", "case.tqx"}, 2, "unexpected argument"},
    {{"sweep", "--vary", "airspeed=1:2:3", "case.tqx", "--output", "link.tqx"},
     2,
     "--output 'link.tqx' is the case file 'case.tqx' itself, which the sweep would replace"},
    {{"sweep", "--vary", "airspeed=1:2:3", "missing.tqx"}, 3, "there is no such file"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--output", "nowhere/sweep.csv"},
     3,
     "cannot write 'nowhere/sweep.csv': the folder 'nowhere' does not exist"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--output", "sub"}, 3, "cannot write 'sub': it is a"},
    // The chart of a sweep.
    {{"sweep", "--vary", "airspeed=1:2:3", "--y", "lineTension"},
     2,
     "--y chooses what --plot draws: give --plot FILE.svg or FILE.png too"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "chart.svg"},
     2,
     "--plot needs the fields to draw: give --y FIELD[,FIELD...]"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "chart.svg", "--y", "lapTime,speed"},
     2,
     "--y 'speed' is not a field of the results: use weight, coverLength"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "chart.svg", "--y", "lapTime,"},
     2,
     "--y '' is not a field of the results"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "chart.svg", "--y",
      "lapTime,lineTension,lapTime"},
     2,
     "--y names 'lapTime' twice: name each field once"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "chart.jpg", "--y", "lapTime"},
     2,
     "cannot tell the picture format of 'chart.jpg': name a --plot file ending in .svg or .png\n"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "-", "--y", "lapTime"},
     2,
     "--plot needs a file name ending in .svg or .png"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "", "--y", "lapTime"},
     2,
     "--plot needs a file name"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--vary", "weight=0.3:0.6:13", "--plot", "chart.svg",
      "--y", "lapTime"},
     2,
     "--plot draws at most 12 lines, one per value of the second --vary"},
    {{"sweep", "--vary", "airspeed=1:2:200001", "--plot", "chart.svg", "--y", "lapTime"},
     2,
     "--plot draws at most 200000 points"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "chart.svg", "--y", "lapTime", "--output",
      "chart.svg"},
     2,
     "--plot 'chart.svg' is the --output file too: give the chart and the table different names"},
    // The same file yet to be made, by two spellings of its name.
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "./chart.svg", "--y", "lapTime", "--output",
      "chart.svg"},
     2,
     "--plot './chart.svg' is the --output file too"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "sub/../chart.svg", "--y", "lapTime",
      "--output", "chart.svg"},
     2,
     "--plot 'sub/../chart.svg' is the --output file too"},
    {{"sweep", "--vary", "airspeed=1:2:3", "case.tqx", "--plot", "case-link.svg", "--y", "lapTime"},
     2,
     "--plot 'case-link.svg' is the case file 'case.tqx' itself, which the chart would replace"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "case.tqx", "--y", "lapTime"},
     2,
     "--plot 'case.tqx' is named as a case file (.tqx), which the chart would replace: give a "
     "file name ending in .svg or .png"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "new.TQX", "--y", "lapTime"},
     2,
     "--plot 'new.TQX' is named as a case file (.tqx)"},
    // Not a single point with a result: no table, no chart.
    {{"sweep", "--vary", "handle-angle=160:180:3", "--line-length", "0.5", "--handle-radius", "0.6",
      "--output", "kept.txt", "--plot", "chart.svg", "--y", "lapTime"},
     4,
     "no point of the sweep has a meaningful result; the first is point 1 of 3 (handle-angle "
     "160 deg): no flight circle exists: with this handle radius and handle angle the flight "
     "circle radius comes to -0.107868 m, which is not more than zero"},
    {{"sweep", "--vary", "airspeed=1:2:3", "--plot", "nowhere/chart.svg", "--y", "lapTime"},
     3,
     "cannot write 'nowhere/chart.svg': the folder 'nowhere' does not exist"},
    // Solve.
    {{"solve", "--target", "lapTime=2"}, 2, "--for is required"},
    {{"solve", "--for", "airspeed"}, 2, "--target is required"},
    {{"solve", "--for", "wingspan", "--target", "lapTime=2"},
     2,
     "--for: 'wingspan' is not an input; use one of"},
    {{"solve", "--for", "airspeed", "--target", "lapTime"},
     2,
     "--target 'lapTime' is not of the form FIELD=VALUE"},
    {{"solve", "--for", "airspeed", "--target", "speed=2"},
     2,
     "'speed' is not a field of the results; use one of weight, coverLength"},
    {{"solve", "--for", "airspeed", "--target", "lapTime=soon"}, 2, "'soon' is not a finite"},
    {{"solve", "--for", "airspeed", "--target", "lapTime=2", "--within", "40"},
     2,
     "--within '40' is not of the form FROM:TO"},
    {{"solve", "--for", "airspeed", "--target", "lapTime=2", "--within", "60:40"},
     2,
     "from a smaller to a larger"},
    {{"solve", "--for", "airspeed", "--target", "lapTime=2", "--within", "0.5:40"},
     2,
     "--within '0.5:40': the range to search must lie within the airspeed's range 1 to 150 m/s"},
    // The range echoed in the form the input takes, with its unit, not as sixteen digits.
    {{"solve", "--units", "us", "--for", "airspeed", "--target", "lapTime=2", "--within", "1:40"},
     2,
     "must lie within the airspeed's range 3.28084 to 492.126 ft/s"},
    // The sheet takes 125 mm; the model stops at 3.5.
    {{"solve", "--for", "line-diameter", "--target", "lapTime=2", "--within", "1:10"},
     2,
     "must lie within the line diameter's range 0.05 to 3.5 mm"},
    {{"solve", "--for", "lines", "--target", "lapTime=2"},
     2,
     "tethra-cli: --for lines: the number of lines is a whole number, which a root finder "
     "cannot refine; compare its values with tethra-cli sweep --vary lines=1:5:5 instead\n"},
    {{"solve", "--for", "airspeed", "--target", "lapTime=2", "--format", "csv"},
     2,
     "not a solve format"},
    {{"solve", "--for", "airspeed", "--target", "lapTime=2", "missing.tqx"},
     3,
     "there is no such file"},
    // Solves without one answer: each says why.
    {{"solve", "--for", "airspeed", "--target", "lapTime=0.1"},
     4,
     "no airspeed from 1 to 150 m/s gives lapTime 0.1 s: over that range lapTime stays between "
     "0.675127 s and 101.269 s; choose a target in between"},
    {{"solve", "--for", "airspeed", "--target", "lapTime=0.1", "--within", "40.1234567:60"},
     4,
     "no airspeed from 40.1234567 to 60 m/s gives lapTime 0.1 s"},
    {{"solve", "--for", "windspeed", "--target", "lapTime=1e10", "--within", "0:53"},
     4,
     "no windspeed from 0 to 53 m/s gives lapTime 1e+10 s: over that range lapTime stays "
     "between 1.91074 s and "},
    {{"solve", "--for", "line-diameter", "--target", "lineTension=30"},
     4,
     "lineTension is 60.999 N all over that range"},
    {{"solve", "--for", "handle-angle", "--target", "totalAngle=0.08"},
     4,
     "totalAngle 0.08 rad is reached in 2 places of the handle angle from -180 to 180 deg: "
     "at 39.1397 and at 128.524 deg; give --within FROM:TO around one of them"},
    {{"solve", "--for", "windspeed", "--target", "lapTime=1.9108"},
     4,
     "lapTime 1.9108 s is reached in 2 places of the windspeed from -53 to 53 m/s: at -0.432805 "
     "and at 0.432805 m/s"},
    {{"solve", "--for", "windspeed", "--target", "powerRequired=270.65"},
     4,
     "powerRequired 270.65 W is reached in 3 places of the windspeed from -53 to 53 m/s: at "
     "-4.92147, at -4.3037 and at 35.7726 m/s"},
    {{"solve", "--for", "line-diameter", "--target", "lineTension=60.99904430791078"},
     4,
     "lineTension is 60.999 N over the whole stretch of the line diameter from 0.05 to 3.5 mm, "
     "so no one value gives it"},
    // Beyond the safe-load fit its share means nothing, and no pole of the fit is a root.
    {{"solve", "--for", "line-diameter", "--target", "safeLoadPercent=-5"},
     4,
     "no line diameter from 0.05 to 3.5 mm gives safeLoadPercent -5 %: over that range "
     "safeLoadPercent stays between 2.51127 % and "},
    // What the field asks of a case: a rated strength above 0, an elevation from level to
    // overhead, and a timing of laps and seconds together that sets the airspeed.
    {{"report", "--line-strength", "0"},
     2,
     "--line-strength 0 is out of range: --line-strength takes a finite number from 0.1 to "
     "50000 (N in SI units, lbf in US units)"},
    {{"report", "--line-strength", "-250"}, 2, "--line-strength -250 is out of range"},
    {{"report", "--line-strength", "nan"}, 2, "--line-strength 'nan' is not a finite number"},
    {{"report", "--line-strength", "inf"}, 2, "--line-strength 'inf' is not a finite number"},
    {{"save", "new.tqx", "--line-strength", "0"}, 2, "--line-strength 0 is out of range"},
    {{"report", "--elevation", "90.5"},
     2,
     "--elevation 90.5 is out of range: --elevation takes a finite number from 0 to 90 (deg)"},
    {{"report", "--elevation", "-1"}, 2, "--elevation -1 is out of range"},
    {{"report", "--laps", "10"},
     2,
     "--laps 10 needs --time: give the number of laps timed and their time in seconds "
     "together"},
    {{"report", "--time", "19.1"}, 2, "--time 19.1 needs --laps"},
    {{"report", "--laps", "10", "--time", "19.1", "--airspeed", "50"},
     2,
     "--laps and --time set the airspeed, so --airspeed 50 cannot be given with them"},
    {{"report", "--laps", "0", "--time", "19.1"}, 2, "--laps takes a whole number from 1 to"},
    {{"report", "--laps", "2.5", "--time", "19.1"}, 2, "--laps '2.5' is not a whole number"},
    {{"report", "--laps", "10", "--time", "0"}, 2, "--time 0 is out of range"},
    {{"sweep", "--vary", "laps=1:10:10"},
     2,
     "--vary 'laps=1:10:10' is refused: the number of timed laps is no input of the "
     "computation: a timing only says how the airspeed was found; vary the airspeed instead"},
    {{"solve", "--for", "time", "--target", "lapTime=2"},
     2,
     "--for time: the time of the timed laps is no input of the computation"},
    // Laps no airspeed of the model flies, in the words of solve.
    {{"report", "--laps", "10", "--time", "1"},
     4,
     "--laps 10 --time 1 give no airspeed: no airspeed from 1 to 150 m/s gives lapTime 0.1 s: "
     "over that range lapTime stays between 0.675127 s and 101.269 s; choose a target in "
     "between"},
    {{"save", "timed.tqx", "--laps", "1", "--time", "200"}, 4, "give no airspeed"},
    // Compare.
    {{"compare", "case.tqx"}, 2, "compare needs two case files"},
    {{"compare", "case.tqx", "case.tqx", "case.tqx"}, 2, "unexpected argument"},
    {{"compare", "case.tqx", "case.tqx", "--format", "xml"}, 2, "not a comparison format"},
    // Compare takes no new case in place of a file.
    {{"compare", "case.tqx", ""}, 2, "the case file to open has an empty name: give its name\n"},
    {{"compare", "", "case.tqx"}, 2, "has an empty name: give its name\n"},
    {{"compare", "case.tqx", "missing.tqx"}, 3, "cannot open 'missing.tqx'"},
    // Cases without a result; a file named for the report stays as it was.
    {{"report", "--line-length", "5", "--handle-radius", "7", "--handle-angle", "90"},
     4,
     "no flight circle exists"},
    {{"report", "--line-length", "0.5", "--handle-radius", "0.6", "--handle-angle", "170"},
     4,
     "no flight circle exists: with this handle radius and handle angle the flight circle radius "
     "comes to -0.10186 m, which is not more than zero"},
    {{"report", "--line-length", "0.5", "--handle-radius", "0.5", "--handle-angle", "90",
      "--format", "json"},
     4,
     "radius comes to 6.12323e-17 m, which is not clearly more than zero"},
    {{"diagram", "--line-length", "0.5", "--handle-radius", "0.5", "--handle-angle", "90",
      "--output", "circle.svg"},
     4,
     "not clearly more than zero"},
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
    // Runs before the test body and makes all that the table refers to by name. The order matters
    // in one place: case.tqx has to exist before the hard link to it is made, while a symbolic
    // link can be made to a name that is not there. A call on the file system that fails throws,
    // so the table does not run in a folder that is only half set up.
    void SetUp() override {
        // A folder with the name of a case file, for reading and for saving. The rows expect the
        // answer that it is a folder, and --force does not change that: it allows a file to be
        // replaced, not a folder.
        fs::create_directory(folder.Path() / "folder.tqx");
        // Serves two kinds of row. As an --output it is a folder in the place of a file. In
        // sub/../chart.svg it is a real step of the path, so that name and plain chart.svg lead to
        // the same file although neither exists yet.
        fs::create_directory(folder.Path() / "sub");
        // A file that is there before the run and is named as --output by rows that fail later, in
        // the computation. A program that opened its output before it had a result would leave
        // this file empty, and the four bytes would be missing from the next Contents.
        WriteBytes(folder.Path() / "kept.txt", {'k', 'e', 'p', 't'});
        // The common start of the three files below. It is const and each of them works on its own
        // copy, so cutting one or adding a trailer to it does not reach the others.
        const CaseBytes legacy = CaseBytes().Name("abc").Fields(1, 2, SI_NINE);
        // Ends in the middle of a field and not between two, so the reader has to notice a value
        // that is only partly there. The row expects both the length, 40 bytes, and the field in
        // which the file stops, the handle angle.
        WriteBytes(folder.Path() / "cut.tqx", CaseBytes(legacy).Cut(40).bytes);
        // The fields are whole and only the trailer is wrong: its first value is the unit system,
        // and the row expects the 5 to be named in the message. It shows that damage after the
        // last field is refused too.
        WriteBytes(folder.Path() / "bad-trailer.tqx", CaseBytes(legacy).Trailer(5, 1, 1).bytes);
        // The one case file here that opens. The rows that give it as input and expect status 2 or
        // 4 depend on that: if it could not be read, they would end with 3 before reaching the
        // check that they are about. Its bytes must also outlast the rows that name it as their
        // own output.
        WriteBytes(folder.Path() / "case.tqx", CaseBytes(legacy).Trailer(0, 50, 0).bytes);
        // A copy, so the shared SI_NINE stays as it is for the other files.
        std::vector<double> nan = SI_NINE;
        // Index 3 is the handle angle, as the expected message says; to move the NaN to another
        // field is to change that row as well. It is the same field in which cut.tqx ends, so the
        // two rows tell a value that is missing from one that is present but unusable.
        nan[3] = std::numeric_limits<double>::quiet_NaN();
        // Built anew from the name on, because the changed value sits among the fields and cannot
        // be added to the finished bytes. The name and the two numbers are those of the legacy
        // bytes, so the NaN is the only difference from them and the only thing to refuse.
        WriteBytes(folder.Path() / "nan.tqx", CaseBytes().Name("abc").Fields(1, 2, nan).bytes);
        // The target is written relative, and a symbolic link is resolved from the folder that it
        // lies in. So it finds case.tqx wherever the temporary folder is, and whatever the working
        // folder of the test itself.
        fs::create_symlink("case.tqx", folder.Path() / "link.tqx");
        // A link to the case under a picture's name. The ending .svg passes the check of the file
        // name, which turns away case.tqx and new.TQX as a --plot, so only a comparison of the
        // files themselves can find that the chart would replace the case.
        fs::create_symlink("case.tqx", folder.Path() / "case-link.svg");
        // A second name for the same file, with no link to follow: resolving the path of hard.tqx
        // gives hard.tqx again. Only the identity of the file on the disk shows that it is
        // case.tqx. Unlike the symbolic links, it needs the full path as its target, because that
        // is looked up from the working folder of the test.
        fs::create_hard_link(folder.Path() / "case.tqx", folder.Path() / "hard.tqx");
        // Points to a name that is never made. Saving through it would create nothing.tqx, which
        // Contents would then list as a new file; the row expects a refusal even with --force.
        fs::create_symlink("nothing.tqx", folder.Path() / "dangling.tqx");
        // A pipe in the program that follows it: its standard output.
        fs::create_symlink("/proc/self/fd/1", folder.Path() / "stdout.tqx");
    }

    // Every name in the folder, with the bytes of each file.
    std::map<std::string, std::vector<std::uint8_t>> Contents() const {
        // Sorted by name, because a directory is listed in no particular order. Two snapshots of
        // an unchanged folder are therefore equal, and a failed comparison prints them in the same
        // order.
        std::map<std::string, std::vector<std::uint8_t>> contents;
        // Goes into folder.tqx and sub as well, so a file left inside one of them is noticed. By
        // default the iterator does not enter a folder through a symbolic link.
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            // Works on the text of the two paths alone, so a file x in sub becomes sub/x.
            // fs::relative would resolve the links first: link.tqx and case-link.svg would both
            // turn into case.tqx, and their own entries would be lost from the map.
            const std::string name = entry.path().lexically_relative(folder.Path()).string();
            // is_regular_file looks through a link, hence the second condition. Without it
            // stdout.tqx would lead to the standard output of the test itself, and if that is sent
            // to a file, its bytes grow while the test runs and the snapshots differ. Links and
            // folders get an empty entry, so for them the name is what counts. Writing through a
            // link still shows, in the bytes of its target, and a link replaced by a written file
            // shows as that file's bytes.
            contents[name] = entry.is_regular_file() && !entry.is_symlink()
                                 ? ReadBytes(entry.path())
                                 : std::vector<std::uint8_t>{};
        }
        return contents;
    }

    // One folder for the whole table: gtest makes a fixture object for each test, and the loop
    // over the rows is a single test. The rows are therefore not shielded from one another, and
    // each has to leave the folder as it found it.
    const CTempFolder folder;
};

}  // namespace

// Runs the program once for each row, one after the other, and checks the four things that a
// refusal promises. The checks are EXPECT and not ASSERT, so a row that fails hides neither its
// own other faults nor the rows after it.
TEST_F(CliRefusals, EndWithTheirStatusAMessageAndNoFile) {
    // Taken once, after SetUp and before the first run, and not renewed between rows. A row that
    // changes the folder therefore makes the later rows fail in the same check: the first failure
    // is the one to look at.
    const auto before = Contents();
    for (const Refusal& c : kRefusals) {
        // Lasts to the end of this turn of the loop and adds the words to every failure in it.
        // Some rows share their words, such as the two with "is not of the form", so the label
        // alone does not always single out one row.
        SCOPED_TRACE(c.words);
        // The second argument is the folder in which the program runs. It is what makes relative
        // names such as case.tqx, sub and nowhere/out.tqx mean the entries of SetUp, or the lack
        // of them.
        const ProcessResult r = RunCli(c.args, folder.Path());
        // Checked apart from the words, because scripts go by the number alone. A missing file
        // reported in the right words but with 2 would still be a failure here.
        EXPECT_EQ(r.status, c.status);
        // Holds also for rows that ask for something on standard output: a report in JSON whose
        // case has no flight circle must not print the beginning of an object first. It is also
        // what would catch a save through stdout.tqx, whose bytes would go into this pipe and not
        // into the folder.
        EXPECT_EQ(r.out, "");
        // A search and not a comparison, so the program's name in front and the advice behind may
        // stand around the words. On a failure the full message is printed, which shows whether
        // the wording changed or another check answered first.
        EXPECT_NE(r.err.find(c.words), std::string::npos) << r.err;
        // Read again after each run and compared in names and bytes; times and permissions are not
        // part of it. It shows a new file such as x.pdf or a.tqx, a temporary file left behind, a
        // kept.txt cut short and a case.tqx written over, whichever way the program got to it.
        EXPECT_EQ(Contents(), before);
    }
}
