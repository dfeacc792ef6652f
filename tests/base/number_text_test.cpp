/*
 * Forms the texts of one table and compares them with the expected strings, first in the locale in
 * force and then under one with a decimal comma.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/comma_locale.h"

namespace {

struct Case {
    const char* what;
    // A function and not a finished string: the table is filled before the tests run, while the
    // text has to be formed under the locale that the test has set.
    std::function<std::string()> text;
    const char* expected;
};

// Every form, as the notes, the charts, the circle and the tables have always written them.
const Case kCases[] = {
    {"shortest round trip", [] { return ShortestText(0.1 + 0.2); }, "0.30000000000000004"},
    {"shortest of a whole number", [] { return ShortestText(53.0); }, "53"},
    {"shortest of a tiny number", [] { return ShortestText(5e-324); }, "5e-324"},
    {"shortest of infinity", [] { return ShortestText(-INFINITY); }, "-inf"},
    {"six digits", [] { return SignificantText(52.23097112860892); }, "52.231"},
    {"six digits drop trailing zeros", [] { return SignificantText(15.000000027936); }, "15"},
    {"six digits of a small number", [] { return SignificantText(0.00001); }, "1e-05"},
    {"six digits of a large number", [] { return SignificantText(2147483647.0); }, "2.14748e+09"},
    {"four digits", [] { return SignificantText(118.0981, 4); }, "118.1"},
    {"not a number", [] { return SignificantText(std::nan("")); }, "nan"},
    {"two decimals", [] { return FixedText(16.117465, 2); }, "16.12"},
    {"a tie rounds to even", [] { return FixedText(0.25, 1); }, "0.2"},
    {"no decimals", [] { return FixedText(-3.5, 0); }, "-4"},
    {"the largest double in full",
     [] { return FixedText(std::numeric_limits<double>::max(), 1).substr(0, 6); }, "179769"},
    {"capitalised", [] { return Capitalised("line tension"); }, "Line tension"},
    {"capitalised, empty", [] { return Capitalised(""); }, ""},
    {"with a unit", [] { return WithUnit("45.2", "m/s"); }, "45.2 m/s"},
    {"a pure number", [] { return WithUnit("821.5", ""); }, "821.5"},
};

}  // namespace

TEST(NumberText, WritesEachForm) {
    for (const Case& c : kCases) {
        // Ties are judged on the stored double: 0.25 is exactly halfway and goes to the even 0.2,
        // and -3.5 goes to -4. The sum 0.1 + 0.2 is not the double nearest 0.3, so its shortest
        // text needs 17 digits.
        EXPECT_EQ(c.text(), c.expected) << c.what;
    }
}

// A toolkit sets the process's locale from the user's; the program's own texts keep their
// decimal point.
TEST(NumberText, KeepsTheDecimalPointUnderAnotherLocale) {
    const char* chosen = SetCommaLocale(LC_ALL);
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // The texts are only gathered here and compared once the locale is back, since setlocale acts
    // on the whole process and would otherwise reach the checks and later tests too.
    std::vector<std::string> texts;
    for (const Case& c : kCases) {
        texts.push_back(c.text());
    }
    std::setlocale(LC_ALL, "C");
    // The texts were pushed in table order, so index i belongs to row i.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], kCases[i].expected) << kCases[i].what << " in " << chosen;
    }
}
