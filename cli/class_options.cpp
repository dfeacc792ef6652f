/*
 * Lets a command choose an event class and add classes from a file. The order matters: LoadClasses
 * yields the table, CheckClassId looks the given id up in it, and ApplyClassOption then hands the
 * id to the document without checking it again.
 */
#include "cli/class_options.h"

#include "cli/cli_error.h"
#include "document/event_classes_file.h"
#include "document/tethra_doc.h"

void AddClassesFileOption(CLI::App& command, ClassOptions& options) {
    command
        .add_option("--classes", options.classesFile,
                    "A file of event classes of your own (JSON, as 'tethra-cli classes --format "
                    "json' writes it): a class of a known id replaces it, a new id adds one")
        ->type_name("FILE");
}

void AddClassOptions(CLI::App& command, ClassOptions& options) {
    command
        .add_option("--class", options.classId,
                    "Check the case against the line rules of an event class ('tethra-cli "
                    "classes' lists them), or none")
        ->type_name("ID");
    AddClassesFileOption(command, options);
}

EventClassTable LoadClasses(const ClassOptions& options) {
    if (!options.classesFile) {
        return BuiltInEventClasses();
    }
    const std::string& path = *options.classesFile;
    if (path.empty()) {
        throw CliError{EXIT_USAGE, "--classes needs the name of a file of classes"};
    }
    EventClassesFile file = ReadEventClassesFile(path);
    if (!file.merged.table) {
        // A file that cannot be read and one whose content is refused end with different exit
        // codes, but both pass on the reader's own message.
        throw CliError{file.unreadable ? EXIT_FILE : EXIT_USAGE, file.merged.error};
    }
    return std::move(*file.merged.table);
}

void CheckClassId(const ClassOptions& options, const EventClassTable& table) {
    // The test for a missing option comes first because the other two read its value. The word for
    // no class passes without being in the table.
    if (!options.classId || *options.classId == NO_CLASS_ID ||
        table.Find(*options.classId) != nullptr) {
        return;
    }
    throw CliError{EXIT_USAGE, "--class '" + *options.classId +
                                   "' is not a known class: use one of " + table.KnownIds() +
                                   ", or none (tethra-cli classes lists their rules)"};
}

void ApplyClassOption(CTethraDoc& doc, const ClassOptions& options) {
    // Without --class the document keeps the class it already has, such as one from an opened case
    // file. The word for no class is replaced by an empty id, so the document does not receive the
    // word itself.
    if (options.classId) {
        doc.ConfirmEventClass(*options.classId == NO_CLASS_ID ? std::string() : *options.classId);
    }
}
