// Runs a program with exact arguments, as a user or a script would, and collects its exit
// status and output.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// args[0] is the program's path. The program reads an empty standard input and runs in
// `folder`, or where the test runs when none is given.
ProcessResult RunProcess(const std::vector<std::string>& args,
                         const std::filesystem::path& folder = {});

// The path of tethra-cli in the build tree.
std::string CliPath();

// tethra-cli with these arguments.
ProcessResult RunCli(std::vector<std::string> args, const std::filesystem::path& folder = {});

// What the program writes when its standard output and error are a terminal: all of it in
// `out`.
ProcessResult RunOnTerminal(const std::vector<std::string>& args);

// The same until `text` has appeared in what it writes (or it has ended); then the program is
// stopped with SIGTERM. For programs that would run on for long.
std::string RunOnTerminalUntil(const std::vector<std::string>& args, const std::string& text);

// Whether `text` appears in what the program writes to a terminal within `time`; then the
// program is stopped with SIGTERM. What it writes is read and dropped, so that it may write
// without end.
bool AppearsOnTerminalWithin(const std::vector<std::string>& args, const std::string& text,
                             std::chrono::milliseconds time);
