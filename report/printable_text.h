// A text as every renderer shows it: the terminal, the drawing and a page's title. A case name
// comes from the user or from a file. Defined beside the composed report's other helpers
// (composed_report.cpp).
#pragma once

#include <string>
#include <string_view>

// `text` with the control characters that would move a terminal's cursor or start an escape
// sequence shown as '?'; tabs stay.
std::string PrintableText(std::string_view text);
