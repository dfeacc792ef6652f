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

// The text of that form in which the input sheet shows `value`. A number that has a text of
// at most nine significant digits is shown in it, as it was typed ("15.923456", "0.3",
// "1e-05"); any other is the noise of a conversion or of the air read back from the model
// (15.000000027936039 for 15) and is shown with six, as "%g" writes it in the C locale
// ("15", "760", "52.231"). A sheet keeps the exact value of a field whose text is untouched.
std::string FormatTypedNumber(double value);
