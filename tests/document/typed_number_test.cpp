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
        if (c.problem == Problem::None) {
            EXPECT_EQ(number.value, c.value);
        }
    }
}

TEST(TypedNumber, ShownValuesReadBackExactly) {
    const double values[] = {0.3,       15.92, 760.0021003500585,
                             1.0 / 3.0, -56.3, 1e-5,
                             0.0,       1e300, std::numeric_limits<double>::denorm_min()};
    for (const double v : values) {
        const std::string text = FormatTypedNumber(v);
        SCOPED_TRACE(text);
        const TypedNumber number = ParseTypedNumber(text, false);
        EXPECT_EQ(number.problem, TypedNumber::Problem::None);
        EXPECT_EQ(number.value, v);
    }
    EXPECT_EQ(FormatTypedNumber(0.3), "0.3");
    EXPECT_EQ(FormatTypedNumber(15.0), "15");
}
