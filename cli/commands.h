// The commands of tethra-cli.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

// Registers the report command; `run` is set to the command's action.
void AddReportCommand(CLI::App& app, std::function<int()>& run);
// Registers the save command.
void AddSaveCommand(CLI::App& app, std::function<int()>& run);
// Registers the sweep command.
void AddSweepCommand(CLI::App& app, std::function<int()>& run);
// Registers the solve command.
void AddSolveCommand(CLI::App& app, std::function<int()>& run);
// Registers the compare command.
void AddCompareCommand(CLI::App& app, std::function<int()>& run);
// Registers the classes command.
void AddClassesCommand(CLI::App& app, std::function<int()>& run);
// Registers the diagram command.
void AddDiagramCommand(CLI::App& app, std::function<int()>& run);
