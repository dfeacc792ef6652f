// tethra-cli classes: the event classes with their line rules and sources, as text or as the
// JSON of a file of classes.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "base/number_text.h"
#include "cli/class_options.h"
#include "cli/cli_error.h"
#include "cli/commands.h"
#include "cli/file_output.h"
#include "document/event_classes.h"
#include "document/event_classes_json.h"

namespace {

struct ClassesOptions {
    ClassOptions classes;
    std::string format = "text";
};

constexpr const char* INDENT = "    ";

// Each class ends with a blank line, so the advice at the end stands apart from the last one; for
// an empty table only that advice is returned.
std::string ClassesText(const EventClassTable& table) {
    std::string text;
    for (const EventClass& c : table.classes) {
        text += c.id + ": " + c.name + "\n";
        const std::vector<ClassRuleText> rules = ClassRuleTexts(c);
        // Said in words, so that a class without rules is not taken for one whose rules were left
        // out of the list.
        if (rules.empty()) {
            text += std::string(INDENT) + "no line rules\n";
        }
        for (const ClassRuleText& rule : rules) {
            text += INDENT + Capitalised(rule.rule) + ": " + rule.text + "\n";
        }
        text += std::string(INDENT) + "Source: " + SourceWithYear(c) + "\n";
        if (!c.origin.empty()) {
            text += std::string(INDENT) + "From " + c.origin + "\n";
        }
        text += "\n";
    }
    text +=
        "Only figures seen in a published source are given; a rule that was not found is not "
        "checked.\n" +
        Capitalised(CHECK_THE_RULE_BOOK) + ".\n";
    return text;
}

int RunClasses(const ClassesOptions& options) {
    // The file of classes is read here, when the command runs, and not while the options are
    // parsed; a CliError from it leaves before anything is written.
    const EventClassTable table = LoadClasses(options.classes);
    // Testing for json alone is enough: the callback below lets only text and json through.
    if (options.format == "json") {
        WriteOutput(EventClassesToJson(table).dump(2) + "\n", std::nullopt, "classes");
    } else {
        WriteOutput(ClassesText(table), std::nullopt, "classes");
    }
    return 0;
}

}  // namespace

void AddClassesCommand(CLI::App& app, std::function<int()>& run) {
    // Shared, because the parser writes into these fields after this function has returned, and
    // both the callback and the stored run read them later.
    auto options = std::make_shared<ClassesOptions>();
    CLI::App* command =
        app.add_subcommand("classes", "List the event classes with their line rules and sources");
    command
        ->add_option("--format", options->format,
                     "text, or json: a file of classes, which --classes reads back")
        ->type_name("text|json")
        ->capture_default_str();
    AddClassesFileOption(*command, options->classes);
    // Only checks and stores the work. `run` is held by reference, so the caller's function object
    // must still exist when the parser calls this.
    command->callback([&run, options] {
        if (options->format != "text" && options->format != "json") {
            throw CliError{EXIT_USAGE, "--format '" + options->format +
                                           "' is not a format of classes: use --format text "
                                           "or json"};
        }
        run = [options] { return RunClasses(*options); };
    });
}
