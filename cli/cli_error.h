// A failure that ends a tethra-cli command with a message and an exit status.
#pragma once

#include <string>

// Exit statuses of tethra-cli.
constexpr int EXIT_USAGE = 2;         // bad option or value
constexpr int EXIT_FILE = 3;          // a file that cannot be read or written
constexpr int EXIT_NOT_COMPUTED = 4;  // a case that has no meaningful result

struct CliError {
    int status;
    std::string message;
};
