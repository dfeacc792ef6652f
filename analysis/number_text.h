// Numbers as machine-readable output writes them: the shortest text that reads back as the
// same double, in no locale.
#pragma once

#include <cstdint>
#include <string>

// Room enough for any double or 32-bit count in that form.
constexpr int NUMBER_TEXT_MAX = 32;

// Writes the shortest round-trip form of `value` at `out` ("inf", "-inf", "nan" for values
// that are not finite) and returns the end.
char* WriteShortest(char* out, double value);
char* WriteShortest(char* out, std::int32_t value);

std::string ShortestText(double value);
