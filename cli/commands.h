// The commands of tethra-cli.
#pragma once

#include <CLI/CLI.hpp>

// Registers the report command; `run` is set to the command's action.
void AddReportCommand(CLI::App& app, std::function<int()>& run);
