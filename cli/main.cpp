// tethra-cli: the calculator in a terminal.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/version.h"
#include "cli/case_options.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "document/case_inputs.h"

namespace {

struct Usage {
    std::string message;  // may echo what was typed
    std::string hint;     // the program's own advice
};

// CLI11's message, and what the option it names accepts when that is one of the case inputs.
Usage UsageMessage(const CLI::ParseError& error) {
    const std::string message = error.what();
    for (const InputInfo& input : CASE_INPUTS) {
        const std::string option = "--" + std::string(input.option);
        const auto at = message.find(option);
        const auto after = at == std::string::npos ? at : at + option.size();
        if (at != std::string::npos &&
            (after == message.size() ||
             !(std::isalnum(static_cast<unsigned char>(message[after])) ||
               message[after] == '-'))) {
            if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
                return {option + " needs a value: " + AcceptedValues(input), {}};
            }
            return {message, option + " takes " + AcceptedValues(input)};
        }
    }
    return {message, {}};
}

// The arguments in the reversed order that the parser takes. "--lines=" is an empty value, as
// "--lines ''" is: the parser alone would take the next word for it.
std::vector<std::string> Arguments(int argc, char** argv) {
    std::vector<std::string> args;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        options = options && arg != "--";
        if (options && arg.size() > 3 && arg.starts_with("--") && arg.find('=') == arg.size() - 1) {
            args.push_back(arg.substr(0, arg.size() - 1));
            args.emplace_back();
        } else {
            args.push_back(arg);
        }
    }
    std::reverse(args.begin(), args.end());
    return args;
}

// The first word that is not an option, when it names no command.
std::string UnknownCommand(const std::vector<std::string>& reversed) {
    const auto word = std::find_if(reversed.rbegin(), reversed.rend(), [](const std::string& a) {
        return a.empty() || a.front() != '-';
    });
    return word == reversed.rend() ? std::string() : *word;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tethra: the control lines of a control-line model aircraft", "tethra-cli"};
    app.set_version_flag("--version", std::string("tethra-cli ") + TETHRA_VERSION);
    app.require_subcommand(1);
    app.fallthrough();
    // An option given twice takes the value given last: a script's defaults can be overridden.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    std::function<int()> run;
    AddReportCommand(app, run);
    AddSaveCommand(app, run);
    AddSweepCommand(app, run);
    AddSolveCommand(app, run);
    AddCompareCommand(app, run);
    AddDiagramCommand(app, run);
    AddClassesCommand(app, run);
    for (CLI::App* command : app.get_subcommands({})) {
        // --vary is the one option that may be given twice for two values.
        const std::string twice = command->get_name() == "sweep"
                                      ? "An option given twice takes the value given last, except "
                                        "--vary, given once for each input that it varies."
                                      : "An option given twice takes the value given last.";
        command->footer(
            "Numbers are written as in the input sheet: 25, -1.5, .5 or 2.5e-3 (a whole number "
            "for --lines), with a decimal point. " +
            twice +
            "\nExit status: 0 done, 2 a bad option, value or file of classes, 3 a file that "
            "cannot be read or written, 4 a case without a meaningful result, or a solve "
            "without one answer.");
    }

    std::vector<std::string> args = Arguments(argc, argv);
    const std::string first = UnknownCommand(args);
    try {
        app.parse(args);
        return run();
    } catch (const CLI::Success& success) {
        return app.exit(success);
    } catch (const CLI::ParseError& error) {
        const auto used = app.get_subcommands();
        if (used.empty() && !first.empty()) {
            PrintError("'" + first +
                           "' is not a command of tethra-cli: use tethra-cli report, save, "
                           "sweep, solve, compare, diagram or classes",
                       "Run 'tethra-cli --help' for the commands and their options.");
            return EXIT_USAGE;
        }
        const std::string command = used.empty() ? "report" : used.front()->get_name();
        Usage usage = UsageMessage(error);
        if (!usage.hint.empty()) {
            usage.hint += '\n';
        }
        usage.hint +=
            "Run 'tethra-cli --help' or 'tethra-cli " + command + " --help' for the options.";
        PrintError(usage.message, usage.hint);
        return EXIT_USAGE;
    } catch (const CliError& error) {
        PrintError(error.message);
        return error.status;
    }
}
