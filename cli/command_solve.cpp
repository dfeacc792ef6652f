// tethra-cli solve: the value of one input at which one field of the results takes a given
// value, and the whole case at that value.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/solve.h"
#include "analysis/solve_text.h"
#include "base/number_text.h"
#include "cli/case_builder.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/file_output.h"
#include "cli/input_names.h"
#include "cli/json_output.h"
#include "cli/report_output.h"
#include "cli/solve_words.h"
#include "document/case_notes.h"
#include "document/case_view.h"
#include "document/tethra_doc.h"
#include "document/typed_number.h"

namespace {

// The options as typed. CheckAsk turns them into a SolveAsk, but they are kept for the run,
// because Refused quotes the user's own text and the output needs the format and the colour.
struct SolveCommandOptions {
    CaseOptions caseOptions;
    std::string input;
    std::string target;
    std::optional<std::string> within;
    std::string format = "text";
    std::string color = "auto";
    std::vector<std::string> arguments;  // the case file, and any words too many
};

// What the command was asked, checked as far as it can be without the case.
struct SolveAsk {
    InputId input;
    const ResultField* field;
    double target;
    std::optional<SolveRange> within;
};

// Checks in a fixed order, input, target, range, format, then colour, and throws at the first
// fault, so the user sees one message at a time. Once it returns, `field` is not null and `target`
// holds the parsed value.
SolveAsk CheckAsk(const SolveCommandOptions& options) {
    SolveAsk ask{InputNamed(options.input, "--for").id, nullptr, 0.0, std::nullopt};
    const std::string& text = options.target;
    // The first '=' divides the text: "lapTime=5.2" gives the name "lapTime" and the value "5.2".
    // Any later '=' stays in the value and is left to the number parser.
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
        throw CliError{EXIT_USAGE, "--target '" + text +
                                       "' is not of the form FIELD=VALUE, such as --target "
                                       "lapTime=5.2"};
    }
    const std::string name = text.substr(0, equals);
    ask.field = FindResultField(name);
    if (ask.field == nullptr) {
        throw CliError{EXIT_USAGE, "--target '" + text + "': '" + name +
                                       "' is not a field of the results; use one of " +
                                       ResultFieldNames()};
    }
    const std::string value = text.substr(equals + 1);
    // Parsed by the same function as the ends of --within, so both options take numbers written in
    // the same way.
    const TypedNumber target = ParseTypedNumber(value, false);
    if (target.problem != TypedNumber::Problem::None) {
        throw CliError{EXIT_USAGE,
                       "--target '" + text + "': '" + value + "' is not a finite number"};
    }
    ask.target = target.value;
    if (options.within) {
        const std::string& range = *options.within;
        const auto colon = range.find(':');
        // Drops the reason why a number was not accepted, so that a missing colon, an empty side
        // and a bad number all end in the one message about the form FROM:TO.
        const auto number = [](const std::string& part) -> std::optional<double> {
            const TypedNumber n = ParseTypedNumber(part, false);
            return n.problem == TypedNumber::Problem::None ? std::optional(n.value) : std::nullopt;
        };
        // "40:60" gives 40 and 60; without a colon both ends stay empty and the test below refuses
        // the text. Whether FROM lies below TO is not checked here: that comes back later as the
        // refusal RangeNotOrdered.
        const std::optional<double> from =
            colon == std::string::npos ? std::nullopt : number(range.substr(0, colon));
        const std::optional<double> to =
            colon == std::string::npos ? std::nullopt : number(range.substr(colon + 1));
        if (!from || !to) {
            throw CliError{EXIT_USAGE, "--within '" + range +
                                           "' is not of the form FROM:TO with two finite numbers, "
                                           "such as --within 40:60"};
        }
        ask.within = SolveRange{*from, *to};
    }
    if (options.format != "text" && options.format != "json") {
        throw CliError{EXIT_USAGE, "--format '" + options.format +
                                       "' is not a solve format: use --format text or json"};
    }
    CheckColorOption(options.color);
    return ask;
}

// This front end's words for a request that the analysis layer refuses.
std::string Refused(const SolveRefusal& refusal, const SolveCommandOptions& options,
                    const InputInfo& input) {
    switch (refusal.kind) {
        case SolveRefusal::Kind::WholeNumber:
            // Suggests a sweep over every whole number from min to max. The last figure is the
            // count of values, both ends included: limits of 1 and 8 would give 8 - 1 + 1 = 8.
            return "--for " + std::string(input.option) + ": " + refusal.text +
                   "; compare its values with tethra-cli sweep --vary " +
                   std::string(input.option) + "=" + SignificantText(input.min) + ":" +
                   SignificantText(input.max) + ":" + SignificantText(input.max - input.min + 1.0) +
                   " instead";
        case SolveRefusal::Kind::TargetNotFinite:
            return "--target '" + options.target + "': " + refusal.text;
        // Both faults of the range quote the option as typed. value_or covers a refusal without a
        // --within, where dereferencing the empty option would be undefined.
        case SolveRefusal::Kind::RangeNotOrdered:
        case SolveRefusal::Kind::RangeOutside:
            return "--within '" + options.within.value_or("") + "': " + refusal.text;
        case SolveRefusal::Kind::NotComputed:
            return "--for " + std::string(input.option) + ": " + refusal.text +
                   "; find the airspeed instead, with --for airspeed --target lapTime=SECONDS";
        // CheckAsk has already turned away unknown fields, so this kind is not expected from the
        // command line; it falls through to the plain text of the refusal. The switch has no
        // default, which lets a compiler warn when a new kind is added.
        case SolveRefusal::Kind::NoField:
            break;
    }
    return refusal.text;
}

// How the terminal's user narrows the search of a solve without one answer.
constexpr SolveNarrowing NARROWING = {"give --within FROM:TO around one of them",
                                      "give --within FROM:TO to keep clear of it"};

}  // namespace

// Stands between two unnamed namespaces because it must be visible to other source files, while
// NARROWING, which it adds to the shared text, stays private to this one.
std::string SolveWhy(const SolveResult& result, const SolveRequest& request, UnitSystem units) {
    return SolveWhyText(result, request, units, NARROWING);
}

namespace {

nlohmann::ordered_json RangeJson(const SolveRange& range) {
    return {{"from", range.from}, {"to", range.to}};
}

// Standard output's JSON of a solve without one answer: what was asked and why, no case.
std::string UnsolvedJson(const SolveResult& result, const SolveRequest& request) {
    // An explicit array, so that a search that found no brackets writes [] and not null.
    nlohmann::ordered_json brackets = nlohmann::ordered_json::array();
    for (const SolveBracket& b : result.brackets) {
        brackets.push_back(RangeJson({b.from, b.to}));
    }
    nlohmann::ordered_json solve = {
        {"status", SolveStatusName(result.status)},
        {"input", InputInfoOf(request.input).key},
        {"field", request.field->name},
        {"target", request.target},
        {"brackets", brackets},
        {"lowest", result.lowest},
        {"highest", result.highest},
        {"range", RangeJson(result.range)},
    };
    // "at" has a meaning only for this status, so the key is left out for the others. An ordered
    // JSON object keeps the order of insertion, which is why "evaluations" is added after it and
    // stays last.
    if (result.status == SolveStatus::NotANumber) {
        solve["at"] = result.at;
    }
    solve["evaluations"] = result.evaluations;
    const nlohmann::ordered_json out = {{"solve", solve}};
    return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

int RunSolve(const CaseRequest& caseRequest, const SolveAsk& ask,
             const SolveCommandOptions& options) {
    const std::unique_ptr<CTethraDoc> doc = BuildBaseCase(caseRequest);
    const SolveRequest request{ask.input, ask.field, ask.target, ask.within};
    const InputInfo& input = InputInfoOf(ask.input);
    // These checks need the built case, so they are made here and not while parsing; they still
    // end as a usage error. Solve runs only on a request that passed them.
    if (const auto refusal = CheckSolveRequest(*doc, request)) {
        throw CliError{EXIT_USAGE, Refused(*refusal, options, input)};
    }
    const SolveResult result = Solve(*doc, request);
    if (result.status != SolveStatus::Found) {
        // With JSON the details go to standard output first and the error is thrown after, so a
        // script gets the figures as well as the exit status. In text form only the error message
        // is given.
        if (options.format == "json") {
            COutputTarget target(std::nullopt, "solution");
            target.Write(UnsolvedJson(result, request));
            target.Finish();
        }
        throw CliError{EXIT_NOT_COMPUTED, SolveWhy(result, request, doc->Units())};
    }

    // The value found typed into the sheet of the case, and the repaint.
    CaseInputs typed = doc->Inputs();
    // Changes a copy of the inputs. The document takes it over in ConfirmInputSheet, and
    // UpdateForDrawing has to follow before the results are read, or they would not belong to the
    // value found.
    input.Set(typed, result.input);
    doc->ConfirmInputSheet(typed);
    doc->UpdateForDrawing();
    // Asked again because the document has just been given new inputs. Without a result there
    // would be no figure to read below.
    if (const auto problem = CCaseView(*doc).WhyNoResult()) {
        throw CliError{EXIT_NOT_COMPUTED,
                       "the case at the value found cannot be computed: " + problem->text};
    }
    // Reads the field through its pointer to member; -> binds before .*, so no brackets are
    // needed. The figure comes from the updated case and not from the solver, and may differ
    // slightly from the target, which is why the JSON gives both.
    const double achieved = doc->Results().*ask.field->member;

    if (options.format == "json") {
        nlohmann::ordered_json out;
        out["solve"] = {
            {"status", SolveStatusName(result.status)},
            {"input", input.key},
            {"value", result.input},
            {"field", ask.field->name},
            {"target", ask.target},
            {"achieved", achieved},
            {"range", RangeJson(result.range)},
            {"evaluations", result.evaluations},
        };
        // Taken after the update above, so this is the whole case at the value found and not as it
        // was opened.
        out["case"] = CaseToJson(*doc);
        COutputTarget target(std::nullopt, "solution");
        target.Write(out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                     "\n");
        target.Finish();
        return 0;
    }
    const auto [valueLine, fieldLine] =
        SolveFoundLines(request, result.input, achieved, doc->Units());
    const std::string head = valueLine + "\n" + fieldLine + "\n\n";
    COutputTarget target(std::nullopt, "solution");
    // The two lines of the answer are finished before WriteReport opens its own output, which
    // keeps them above the report.
    target.Write(head);
    target.Finish();
    // Only the colour is passed on; the other report options keep their defaults. The command has
    // no --classes or --class, so the built-in table is used.
    OutputOptions report;
    report.color = options.color;
    WriteReport(*doc, report, BuiltInEventClasses());
    return 0;
}

}  // namespace

void AddSolveCommand(CLI::App& app, std::function<int()>& run) {
    auto options = std::make_shared<SolveCommandOptions>();
    CLI::App* command = app.add_subcommand(
        "solve",
        "Find the value of one input of a case, new or from CASE.tqx, at which one result takes "
        "a given value, and show the case there");
    AddCaseOptions(*command, options->caseOptions);
    command
        ->add_option("--for", options->input,
                     "The input to find (an option's name without its dashes, such as airspeed)")
        ->type_name("NAME")
        ->required();
    // The tolerance in the help text is printed from the constant, so the two cannot drift apart
    // when it is changed.
    command
        ->add_option("--target", options->target,
                     "A field of the results and the value it must take, in the display units "
                     "(such as lapTime=5.2). A value of the input counts as an answer when the "
                     "field there lies within a relative " +
                         SignificantText(SOLVE_VALUE_TOLERANCE) +
                         " of the value (for 0, of the field around it); a jump across the "
                         "value, such as a pole, is none")
        ->type_name("FIELD=VALUE")
        ->required();
    command
        ->add_option("--within", options->within,
                     "Search only from FROM to TO, inside the range that the model computes the "
                     "input over (the input sheet's, narrower where the model stops short of it)")
        ->type_name("FROM:TO");
    command
        ->add_option("--format", options->format,
                     "text: the report; json: every figure, or without one answer why")
        ->type_name("text|json")
        ->capture_default_str();
    AddColorOption(*command, options->color);
    AddCaseFileArgument(*command, options->arguments);
    // Finds faults in the options before any case is built. The stored function shares `options`
    // as well as the checked values, since RunSolve still reads the typed text, the format and the
    // colour.
    command->callback([&run, options] {
        const CaseRequest request =
            CheckCaseRequest(options->caseOptions, options->arguments, "solve");
        const SolveAsk ask = CheckAsk(*options);
        run = [request, ask, options] { return RunSolve(request, ask, *options); };
    });
}
