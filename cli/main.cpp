// tethra-cli: the calculator in a terminal.
#include <CLI/CLI.hpp>
#include <functional>
#include <iostream>

#include "cli/case_options.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "document/case_inputs.h"

namespace {

// CLI11's message, and what the option it names accepts when that is one of the case inputs.
std::string UsageMessage(const CLI::ParseError& error) {
    std::string message = error.what();
    for (const InputSpec& input : CASE_INPUTS) {
        const std::string option = "--" + std::string(input.option);
        const auto at = message.find(option);
        const auto after = at == std::string::npos ? at : at + option.size();
        if (at != std::string::npos &&
            (after == message.size() ||
             !(std::isalnum(static_cast<unsigned char>(message[after])) ||
               message[after] == '-'))) {
            if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
                return option + " needs a value: " + AcceptedValues(input);
            }
            return message + "\n" + option + " takes " + AcceptedValues(input);
        }
    }
    return message;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tethra: the control lines of a control-line model aircraft", "tethra-cli"};
    app.set_version_flag("--version", std::string("tethra-cli ") + TETHRA_VERSION);
    app.require_subcommand(1);
    app.fallthrough();

    std::function<int()> run;
    AddReportCommand(app, run);
    AddSaveCommand(app, run);
    AddSweepCommand(app, run);
    AddSolveCommand(app, run);
    AddCompareCommand(app, run);

    try {
        app.parse(argc, argv);
        return run();
    } catch (const CLI::Success& success) {
        return app.exit(success);
    } catch (const CLI::ParseError& error) {
        const auto used = app.get_subcommands();
        const std::string command = used.empty() ? "report" : used.front()->get_name();
        std::cerr << "tethra-cli: " << UsageMessage(error) << "\n"
                  << "Run 'tethra-cli --help' or 'tethra-cli " << command
                  << " --help' for the options.\n";
        return EXIT_USAGE;
    } catch (const CliError& error) {
        std::cerr << "tethra-cli: " << error.message << '\n';
        return error.status;
    }
}
