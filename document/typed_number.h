// The text of a number as the input sheet takes it, for every front end: an optional sign,
// decimal digits with an optional point, and an optional exponent (e or E); a count is an
// optional sign and digits. Nothing else: no blanks, no second sign, no hexadecimal, no "inf"
// or "nan", no locale's decimal comma.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TypedNumber {
    enum class Problem { None, Empty, NotANumber, NotWhole, TooLarge };
    Problem problem = Problem::None;
    double value = 0.0;  // when there is no problem
};

// A number too close to zero for a double becomes the nearest one (0 or a subnormal); one too
// large for a double is refused.
TypedNumber ParseTypedNumber(std::string_view text, bool wholeNumber);

// The shortest text of that form that reads back as exactly `value` ("0.3", "15.92", "1e-05"),
// as the input sheet shows a value: showing a value never changes it.
std::string FormatTypedNumber(double value);
