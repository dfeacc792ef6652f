// The event classes on the command line: --classes FILE, a user's file of classes merged over
// the built-in table, and --class ID, the class a case is checked against.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "document/event_classes.h"

struct ClassOptions {
    std::optional<std::string> classesFile;
    std::optional<std::string> classId;  // NO_CLASS_ID: none, even when the case file has one
};

// Registers --classes on a command.
void AddClassesFileOption(CLI::App& command, ClassOptions& options);
// Registers --classes and --class on a command that works on a case.
void AddClassOptions(CLI::App& command, ClassOptions& options);

// The built-in table with the user's file merged over it. Throws CliError: EXIT_FILE for a
// file that cannot be read, EXIT_USAGE for one that is not a file of classes (the message names
// the file, the line or field and what is wrong).
EventClassTable LoadClasses(const ClassOptions& options);

// Throws CliError (EXIT_USAGE), naming the known ids, for a --class that the table does not
// know.
void CheckClassId(const ClassOptions& options, const EventClassTable& table);

class CTethraDoc;
// The class dialog's OK with --class, when it is given: over the class of the case file.
void ApplyClassOption(CTethraDoc& doc, const ClassOptions& options);
