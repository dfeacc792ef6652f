// Numbers and units as the program writes them, whatever the process's locale: the shortest
// text that reads back as the same double (machine-readable output), a number of significant
// digits (the notes' six), a number of decimals, a noun capitalised at the head of a label,
// and a value with its unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Room enough for any double or 32-bit count in the shortest form.
constexpr int NUMBER_TEXT_MAX = 32;

// Writes the shortest round-trip form of `value` at `out` ("inf", "-inf", "nan" for values
// that are not finite) and returns the end.
char* WriteShortest(char* out, double value);
char* WriteShortest(char* out, std::int32_t value);
std::string ShortestText(double value);

// The significant digits that notes and messages give a figure.
constexpr int NOTE_DIGITS = 6;

// `digits` significant digits, as "%.*g" writes them in the C locale: "15", "0.3", "1e-05".
std::string SignificantText(double value, int digits = NOTE_DIGITS);

// `decimals` digits after the point, as "%.*f" writes them in the C locale.
std::string FixedText(double value, int decimals);

// The text with its first letter a capital: a noun at the head of a label or a sentence. The
// nouns and sentences of the core begin with an ASCII letter.
std::string Capitalised(std::string_view text);

// "45.2 m/s", or the number alone where the unit is empty (a count, a pure number).
std::string WithUnit(std::string_view number, std::string_view unit);
