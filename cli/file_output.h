// Where a command's output goes: standard output, or a file that is replaced only once the new
// one is complete.
#pragma once

#include <QByteArray>
#include <optional>
#include <string>

// Writes to standard output when `output` is absent or "-", else to that file. Throws CliError
// (EXIT_FILE) naming what could not be written, `what` on standard output; a file is then
// left as it was.
void WriteOutput(const QByteArray& bytes, const std::optional<std::string>& output,
                 const std::string& what);

// True when `output` means standard output.
bool IsStandardOutput(const std::optional<std::string>& output);

// Refuses (CliError, EXIT_USAGE) an output file that is the case file it is made from, by its
// name, a link or another name for it: writing it would replace the case. `command` names
// what would do so.
void CheckNotTheCaseFile(const std::optional<std::string>& output,
                         const std::optional<std::string>& caseFile, const std::string& command);
