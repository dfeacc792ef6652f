#include "cli/cli_error.h"

#include <iostream>

#include "report/composed_report.h"

void PrintError(std::string_view text, std::string_view hint) {
    std::cerr << "tethra-cli: " << PrintableText(text) << '\n';
    if (!hint.empty()) {
        std::cerr << hint << '\n';
    }
}

void PrintWarning(std::string_view text) {
    std::cerr << "tethra-cli: warning: " << PrintableText(text) << '\n';
}
