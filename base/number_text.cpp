/*
 * Turns numbers into text through std::to_chars, either in shortest form or with a chosen
 * precision, and assembles small pieces of wording around them. The shortest writers fill a
 * caller's buffer; the other functions return strings of their own.
 */
#include "base/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace {

// std::to_chars writes as printf does in the C locale, without reading any locale.
std::string Formatted(double value, std::chars_format format, int precision) {
    // A fixed form of the largest double has as many digits as its decimal exponent.
    std::string text(std::numeric_limits<double>::max_exponent10 + 8 + std::max(precision, 0),
                     '\0');
    // Negative precisions count as 0. With two decimals the largest double needs 309 digits, a
    // sign, a point and 2 more, 313 characters in a buffer of 318.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format,
                                      std::max(precision, 0));
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

}  // namespace

// `out` needs room for NUMBER_TEXT_MAX characters. The returned pointer is the end of the text,
// and no terminating null is written.
char* WriteShortest(char* out, double value) {
    return std::to_chars(out, out + NUMBER_TEXT_MAX, value).ptr;
}

char* WriteShortest(char* out, std::int32_t value) {
    return std::to_chars(out, out + NUMBER_TEXT_MAX, value).ptr;
}

std::string ShortestText(double value) {
    char text[NUMBER_TEXT_MAX];
    return {text, WriteShortest(text, value)};
}

std::string SignificantText(double value, int digits) {
    return Formatted(value, std::chars_format::general, digits);
}

std::string FixedText(double value, int decimals) {
    return Formatted(value, std::chars_format::fixed, decimals);
}

std::string Capitalised(std::string_view text) {
    std::string out(text);
    if (!out.empty()) {
        // The cast to unsigned char matters because toupper is undefined for negative values other
        // than EOF.
        out.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(out.front())));
    }
    return out;
}

std::string WithUnit(std::string_view number, std::string_view unit) {
    std::string text(number);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}
