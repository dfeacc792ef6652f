/*
 * Reads a number from typed text and writes one back as text. Parsing checks the form first and
 * converts afterwards, so what strtod would accept on its own, such as "0x10", "inf" or leading
 * blanks, is refused as not a number. The first check that fails decides the problem reported.
 */
#include "document/typed_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/c_locale.h"
#include "base/number_text.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits at `at`; returns how many there were.
std::size_t Digits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at - start;
}

void Sign(std::string_view text, std::size_t& at) {
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
}

// Decimal: [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits].
bool IsDecimal(std::string_view text) {
    std::size_t at = 0;
    Sign(text, at);
    std::size_t mantissa = Digits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += Digits(text, at);
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (mantissa == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        Sign(text, at);
        if (Digits(text, at) == 0) {
            return false;
        }
    }
    return at == text.size();
}

// Judges the spelling, not the value: "3.0" and "1e3" are refused.
bool IsWhole(std::string_view text) {
    std::size_t at = 0;
    Sign(text, at);
    return Digits(text, at) > 0 && at == text.size();
}

// The digits of a number's text from its first nonzero one to the exponent ("0.0120" has three).
int SignificantDigits(std::string_view text) {
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    int digits = 0;
    bool leading = true;
    // Signs, the point and leading zeros are passed over, so "0" counts no digits, while "1200"
    // counts four.
    for (const char c : mantissa) {
        if (c >= '1' && c <= '9') {
            leading = false;
        }
        if (!leading && c >= '0' && c <= '9') {
            ++digits;
        }
    }
    return digits;
}

}  // namespace

TypedNumber ParseTypedNumber(std::string_view text, bool wholeNumber) {
    if (text.empty()) {
        return {TypedNumber::Problem::Empty};
    }
    if (!IsDecimal(text)) {
        return {TypedNumber::Problem::NotANumber};
    }
    if (wholeNumber && !IsWhole(text)) {
        return {TypedNumber::Problem::NotWhole};
    }
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string terminated(text);
    double value = 0.0;
    {
        const CScopedCLocale cLocale;  // a decimal point, whatever the user's locale
        value = std::strtod(terminated.c_str(), nullptr);
    }
    // The form check lets "1e999" through; strtod returns infinity for it.
    if (!std::isfinite(value)) {
        return {TypedNumber::Problem::TooLarge};
    }
    return {TypedNumber::Problem::None, value};
}

std::string FormatTypedNumber(double value) {
    std::string shortest = ShortestText(value);
    // Texts of up to nine significant digits stay in their shortest form; longer ones are left to
    // SignificantText.
    return SignificantDigits(shortest) <= 9 ? shortest : SignificantText(value);
}
