// A failure that ends a tethra-cli command with a message and an exit status, and how messages
// reach the terminal.
#pragma once

#include <string>
#include <string_view>

// Exit statuses of tethra-cli.
constexpr int EXIT_USAGE = 2;         // bad option or value
constexpr int EXIT_FILE = 3;          // a file that cannot be read or written
constexpr int EXIT_NOT_COMPUTED = 4;  // a case that has no meaningful result

struct CliError {
    int status;
    std::string message;
};

// Writes "tethra-cli: TEXT" to standard error, then the program's own `hint` (lines of advice)
// as it stands. TEXT may echo file names and values as the user typed them: its control
// characters are shown as '?', so that they cannot move the terminal's cursor or start an
// escape sequence.
void PrintError(std::string_view text, std::string_view hint = {});
// Writes "tethra-cli: warning: TEXT" in the same way.
void PrintWarning(std::string_view text);
