// tethra-cli compare: two cases side by side, every input and result with the difference and
// the change in percent.
#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/compare.h"
#include "base/number_text.h"
#include "base/units.h"
#include "cli/case_builder.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/file_output.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"
#include "document/text_encoding.h"
#include "report/printable_text.h"

namespace {

struct CompareOptions {
    CaseOptions caseOptions;
    std::string format = "text";
    std::vector<std::string> files;
};

// One block of the output. It points into a CaseComparison and owns nothing, so it must not
// outlive that object.
struct Section {
    const char* name;
    const std::vector<ComparedValue>* values;
};

// The one place that sets the order and the names of the sections: the text table uses the names
// as headings, the CSV as its first column and the JSON as keys. Renaming one here changes all
// three formats.
std::vector<Section> Sections(const CaseComparison& comparison) {
    return {{"inputs", &comparison.inputs}, {"results", &comparison.results}};
}

// A figure of the text table as the notes print it; what JSON writes as null, in words.
std::string Shown(double value, bool optional = false) {
    // NaN stands for two things: an optional input left out, or a figure that has no value. Only
    // the caller knows which, through `optional`; differences and percents are passed without it
    // and read "not a number".
    if (std::isnan(value)) {
        return optional ? "not given" : "not a number";
    }
    return SignificantText(value);
}

// Whether a difference is below the rounding of the values as the table shows them, so that
// two values shown alike would show a difference that is only rounding: a temperature typed
// as 15 C beside the same 15 C saved in US units and read back. The JSON and the CSV keep it.
bool BelowShownRounding(const ComparedValue& v) {
    // fmax passes over a NaN when the other value is a number, so a single NaN does not show in
    // `larger`; the test of the difference below catches it. Zero is turned away because log10 of
    // it is minus infinity.
    const double larger = std::fmax(std::fabs(v.a), std::fabs(v.b));
    if (!std::isfinite(larger) || larger == 0.0 || !std::isfinite(v.difference)) {
        return false;
    }
    // The size of one step in the last digit shown for the larger value. If NOTE_DIGITS were 4,
    // then 59.04 would give floor(log10) = 1 and a step of 10^(1-3) = 0.01, so a difference under
    // 0.005 would count as rounding.
    const double lastDigit = std::pow(10.0, std::floor(std::log10(larger)) - (NOTE_DIGITS - 1));
    return std::fabs(v.difference) < 0.5 * lastDigit;
}

std::string TextTable(const CaseComparison& comparison, const CTethraDoc& a, const CTethraDoc& b,
                      const std::string& fileA, const std::string& fileB) {
    // All cells are made before any line is written, since the width of a column depends on its
    // longest cell. The column titles are row 0 and count towards the widths too.
    std::vector<std::array<std::string, 5>> rows;
    rows.push_back({"input/result", "A", "B", "B-A", "%"});
    std::vector<std::pair<std::size_t, const char*>> headings;
    for (const Section& section : Sections(comparison)) {
        // Remembers the index that the section's first row is about to get. With 3 inputs,
        // "inputs" is kept with 1 and "results" with 4, after the title row and the three inputs.
        // The headings stay out of the rows so that they do not widen the first column.
        headings.emplace_back(rows.size(), section.name);
        for (const ComparedValue& v : *section.values) {
            std::string name(v.name);
            if (!v.unit.empty()) {
                name += " (" + std::string(v.unit) + ")";
            }
            // Decided once for both columns, so that a difference shown as 0 never stands beside a
            // percent other than 0. A value without a percent keeps an empty cell even then.
            const bool rounding = BelowShownRounding(v);
            rows.push_back({name, Shown(v.a, v.optional), Shown(v.b, v.optional),
                            rounding ? "0" : Shown(v.difference),
                            !v.percent ? ""
                            : rounding ? "0"
                                       : Shown(*v.percent)});
        }
    }
    std::array<std::size_t, 5> width{};
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            width[i] = std::max(width[i], row[i].size());
        }
    }
    // Names of files and cases come from outside and go to the terminal, so they pass through
    // PrintableText. The units line is taken from case A.
    std::string text = "A: " + PrintableText(fileA) + "  " + PrintableText(a.CaseName()) + "\n" +
                       "B: " + PrintableText(fileB) + "  " + PrintableText(b.CaseName()) + "\n" +
                       (a.Units() == UNITS_US ? "US units\n" : "SI units\n");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const auto& [start, name] : headings) {
            if (start == r) {
                text += std::string("\n") + name + "\n";
            }
        }
        std::string line;
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const std::string& cell = rows[r][i];
            // The subtraction cannot wrap below zero: width[i] is the largest size found in this
            // column over these same rows.
            const std::string pad(width[i] - cell.size(), ' ');
            // The name to the left, the numbers to the right of their columns.
            line += i == 0 ? cell + pad : "  " + pad + cell;
        }
        text += line + "\n";
    }
    return text;
}

// A figure of the CSV table: exact, and empty for one that is not a number.
std::string CsvNumber(double value) {
    // Infinity is not caught here and goes on to ShortestText. A missing percent becomes an empty
    // field in CsvTable, so it looks the same as one that is NaN.
    return std::isnan(value) ? "" : ShortestText(value);
}

// Fields are joined without quotes, which relies on names and units that hold no comma, quote or
// line break.
std::string CsvTable(const CaseComparison& comparison) {
    std::string text = "section,name,unit,a,b,difference,percent\n";
    for (const Section& section : Sections(comparison)) {
        for (const ComparedValue& v : *section.values) {
            text += std::string(section.name) + "," + std::string(v.name) + "," +
                    std::string(v.unit) + "," + CsvNumber(v.a) + "," + CsvNumber(v.b) + "," +
                    CsvNumber(v.difference) + "," + (v.percent ? CsvNumber(*v.percent) : "") + "\n";
        }
    }
    return text;
}

nlohmann::ordered_json CaseHead(const CTethraDoc& doc, const std::string& file) {
    // A file name may hold any bytes on some systems, while JSON text must be UTF-8.
    return {{"caseName", doc.CaseName()}, {"caseFile", ToValidUtf8(file)}};
}

std::string JsonTable(const CaseComparison& comparison, const CTethraDoc& a, const CTethraDoc& b,
                      const std::string& fileA, const std::string& fileB) {
    nlohmann::ordered_json out;
    out["units"] = UnitSystemKey(a.Units());
    out["a"] = CaseHead(a, fileA);
    out["b"] = CaseHead(b, fileB);
    for (const Section& section : Sections(comparison)) {
        // Made an array explicitly, because a default JSON value is null and a section without
        // values would then be written as null instead of [].
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const ComparedValue& v : *section.values) {
            list.push_back({{"name", v.name},
                            {"unit", v.unit},
                            {"a", v.a},
                            {"b", v.b},
                            {"difference", v.difference},
                            {"percent", v.percent ? nlohmann::ordered_json(*v.percent)
                                                  : nlohmann::ordered_json(nullptr)}});
        }
        out[section.name] = list;
    }
    // With the library's default handler, dump throws on a string that is not valid UTF-8;
    // `replace` writes a substitute character, so an odd case name cannot stop the output. NaN and
    // infinity among the figures come out as null.
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

int RunCompare(const CaseRequest& request, const std::string& fileA, const std::string& fileB,
               const std::string& format) {
    // Both cases start from copies of the same request and differ only in the file, so every input
    // given on the command line is typed into each of them.
    CaseRequest requestA = request;
    requestA.caseFile = fileA;
    CaseRequest requestB = request;
    requestB.caseFile = fileB;
    // Both cases are built before anything goes to standard output, so an error in the second one
    // does not leave half a comparison there.
    const std::unique_ptr<CTethraDoc> a = BuildCase(requestA);
    const std::unique_ptr<CTethraDoc> b = BuildCase(requestB);
    // As the report would show under each case's figures.
    for (const auto& [side, doc, file] :
         {std::tuple{"A", a.get(), &fileA}, {"B", b.get(), &fileB}}) {
        // Each note names its side and file, as both cases may give the same one. Going out as
        // warnings, the notes do not mix with JSON or CSV that a script reads.
        for (const CaseNote& note : CCaseView(*doc).Notes()) {
            PrintWarning(std::string(side) + " (" + *file + "): " + note.text);
        }
    }
    const CaseComparison comparison = CompareCases(*a, *b);
    COutputTarget target(std::nullopt, "comparison");
    if (format == "json") {
        target.Write(JsonTable(comparison, *a, *b, fileA, fileB));
    } else if (format == "csv") {
        target.Write(CsvTable(comparison));
    } else {
        target.Write(TextTable(comparison, *a, *b, fileA, fileB));
    }
    target.Finish();
    return 0;
}

}  // namespace

void AddCompareCommand(CLI::App& app, std::function<int()>& run) {
    auto options = std::make_shared<CompareOptions>();
    CLI::App* command = app.add_subcommand(
        "compare",
        "Show two case files side by side, with the given inputs typed into both: every input "
        "and result, the difference and the change in percent");
    AddCaseOptions(*command, options->caseOptions);
    command->add_option("--format", options->format, "text: a table; json or csv: every figure")
        ->type_name("text|json|csv")
        ->capture_default_str();
    command->add_option("files", options->files, "The two case files, A then B")
        ->type_name("A.tqx B.tqx");
    command->callback([&run, options] {
        // The empty last member is the case file, which RunCompare fills in separately for A and
        // B.
        CaseRequest request{options->caseOptions, CheckCaseOptions(options->caseOptions), {}};
        const std::string& format = options->format;
        if (format != "text" && format != "json" && format != "csv") {
            throw CliError{EXIT_USAGE, "--format '" + format +
                                           "' is not a comparison format: use --format text, "
                                           "json or csv"};
        }
        const std::vector<std::string>& files = options->files;
        // The number of files is checked here and not by the parser, so the message can show the
        // right usage or name the first word too many, which is files[2].
        if (files.size() < 2) {
            throw CliError{EXIT_USAGE,
                           "compare needs two case files: tethra-cli compare A.tqx B.tqx "
                           "[options]"};
        }
        if (files.size() > 2) {
            throw CliError{EXIT_USAGE, "unexpected argument '" + files[2] +
                                           "': compare takes two case files and options"};
        }
        // The names are checked now, while the options are parsed, and the results kept in the
        // function. Capturing `format` copies the string although it is a reference here, so the
        // stored function does not depend on `options`.
        run = [request, a = CheckCaseFileName(files[0], false),
               b = CheckCaseFileName(files[1], false),
               format] { return RunCompare(request, a, b, format); };
    });
}
