/*
 * Checks both directions of one conversion: text typed by a user parsed into a number, and a
 * number formatted as text. Each direction has a table of cases and one loop over it. The second
 * test joins them, since each text the formatter gives there goes back through the parser and must
 * be accepted.
 */
#include "document/typed_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Problem = TypedNumber::Problem;

}  // namespace

TEST(TypedNumber, TheFormsOfTheInputSheet) {
    struct Case {
        const char* text;
        bool wholeNumber;
        Problem problem;
        double value;
    };
    // Too small and too large are treated differently: 1e-400 underflows to 0 without a problem,
    // while 1e999 is TooLarge. When a whole number is asked for, a text with a point or an
    // exponent is NotWhole even if its value is whole, as in 2.0 or 2e0, but abc stays NotANumber.
    const Case cases[] = {
        {"15.92", false, Problem::None, 15.92},
        {"+40", false, Problem::None, 40},
        {"-30", false, Problem::None, -30},
        {"2.", false, Problem::None, 2},
        {".5", false, Problem::None, 0.5},
        {"1.5e3", false, Problem::None, 1500},
        {"25E-3", false, Problem::None, 0.025},
        {"1e+2", false, Problem::None, 100},
        {"1e-400", false, Problem::None, 0},
        {"4.9e-324", false, Problem::None, 4.9e-324},
        {"3", true, Problem::None, 3},
        {"+3", true, Problem::None, 3},
        {"-3", true, Problem::None, -3},
        {"", false, Problem::Empty, 0},
        {"", true, Problem::Empty, 0},
        {"+-1", false, Problem::NotANumber, 0},
        {"--1", false, Problem::NotANumber, 0},
        {" 1", false, Problem::NotANumber, 0},
        {"1 ", false, Problem::NotANumber, 0},
        {".", false, Problem::NotANumber, 0},
        {"1e", false, Problem::NotANumber, 0},
        {"e3", false, Problem::NotANumber, 0},
        {"1.2.3", false, Problem::NotANumber, 0},
        {"0,5", false, Problem::NotANumber, 0},
        {"0x10", false, Problem::NotANumber, 0},
        {"inf", false, Problem::NotANumber, 0},
        {"nan", false, Problem::NotANumber, 0},
        {"abc", true, Problem::NotANumber, 0},
        {"2.5", true, Problem::NotWhole, 0},
        {"2.0", true, Problem::NotWhole, 0},
        {"2e0", true, Problem::NotWhole, 0},
        {"1e999", false, Problem::TooLarge, 0},
        {"-1e999", false, Problem::TooLarge, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'" + (c.wholeNumber ? " whole" : ""));
        const TypedNumber number = ParseTypedNumber(c.text, c.wholeNumber);
        EXPECT_EQ(number.problem, c.problem);
        // The 0 in the rows with a problem is filler: the value is compared only where no problem
        // is expected.
        if (c.problem == Problem::None) {
            EXPECT_EQ(number.value, c.value);
        }
    }
}

TEST(TypedNumber, ShownAsTypedOrWithSixDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // A number that needs more digits falls to six, with trailing zeros dropped:
    // 759.99980308510078 rounds to 760.000 and shows as 760.
    const Case cases[] = {
        // What a user types comes back as typed, up to nine significant digits.
        {15.92, "15.92"},
        {0.3, "0.3"},
        {-56.3, "-56.3"},
        {0.0, "0"},
        {1e-5, "1e-05"},
        {15.923456, "15.923456"},
        {123456789.0, "123456789"},
        {0.000123456789, "0.000123456789"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        // The air read back from the model and lengths converted to feet carry noise in their
        // last digits; the text hides it.
        {15.000000027936039, "15"},
        {59.000000050284882, "59"},
        {759.99980308510078, "760"},
        {52.230971128608921, "52.231"},
        {0.77161791764707144, "0.771618"},
        {1234567890.0, "1.23457e+09"},
        {-1.2345678901e-300, "-1.23457e-300"},
    };
    for (const Case& c : cases) {
        const std::string text = FormatTypedNumber(c.value);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text, c.text);
        // The value is not compared, because the rounded rows do not come back to the same number:
        // 52.230971128608921 is shown as 52.231.
        EXPECT_EQ(ParseTypedNumber(text, false).problem, Problem::None);
    }
}
