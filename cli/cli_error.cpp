/*
 * Writes errors and warnings to standard error, so that they stay out of results piped from
 * standard output.
 */
#include "cli/cli_error.h"

#include <iostream>

#include "report/printable_text.h"

void PrintError(std::string_view text, std::string_view hint) {
    std::cerr << "tethra-cli: " << PrintableText(text) << '\n';
    if (!hint.empty()) {
        std::cerr << hint << '\n';
    }
}

void PrintWarning(std::string_view text) {
    std::cerr << "tethra-cli: warning: " << PrintableText(text) << '\n';
}
