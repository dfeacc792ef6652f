// The report as text for a terminal or a text file.
#pragma once

#include <string>

#include "report/composed_report.h"

// One line of text per row, from row 1 to the last one, empty rows as empty lines; each text
// indented by x / 10 blanks, the rule as dashes from column x 50 / 10 to x 500 / 10. Tabs stay.
// With `ansiColours`, red and blue lines are wrapped in the terminal's colour sequences.
std::string RenderReportText(const ComposedReport& report, bool ansiColours);
