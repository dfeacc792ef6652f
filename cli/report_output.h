// How tethra-cli report hands the report over: as text, JSON or an exported page, on standard
// output or in a file.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "document/event_classes.h"

class CTethraDoc;

struct OutputOptions {
    std::string format = "text";
    std::optional<std::string> output;  // a file, or "-" for standard output
    std::string color = "auto";
    std::string paper = "a4";
};

// Registers --color, for a command that prints the text report.
void AddColorOption(CLI::App& command, std::string& color);
// Throws CliError (EXIT_USAGE) for a value that is not one of its choices.
void CheckColorOption(const std::string& color);

// Registers --format, --output, --color and --paper on a command.
void AddOutputOptions(CLI::App& command, OutputOptions& options);

// Throws CliError (EXIT_USAGE) for a value that is not one of the choices, or for a page
// format without --output.
void CheckOutputOptions(const OutputOptions& options);

// Composes the report of the computed case, with its checks against its event class in
// `classes`, and writes it. Throws CliError (EXIT_FILE) when it cannot be written; a file is
// then left as it was.
void WriteReport(const CTethraDoc& doc, const OutputOptions& options,
                 const EventClassTable& classes);
