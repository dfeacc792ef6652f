// Numbers as a user types and reads them, in the "C" locale's notation (a decimal point,
// no thousands separators) whatever the locale, so that a value means the same in every
// front end and in every country.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A finite number, with an optional leading '+'; nothing else may follow or precede it.
std::optional<double> ParseNumberText(std::string_view text);

// The shortest text that reads back as exactly `value` ("0.3", "15.92", "1e-05").
std::string FormatNumberText(double value);
