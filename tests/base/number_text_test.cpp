#include "base/number_text.h"

#include <gtest/gtest.h>

#include <limits>

TEST(NumberText, ReadsOnlyWholeFiniteNumbersInCNotation) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"0.3", 0.3},
        {"+15.92", 15.92},
        {"-180", -180.0},
        {"1e-05", 1e-5},
        {".5", 0.5},
        {"5.", 5.0},
        {"", std::nullopt},
        {"0,3", std::nullopt},  // a decimal comma is not read as a point
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1x", std::nullopt},
        {"+-1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumberText(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberText, ShownValuesReadBackExactly) {
    const double values[] = {0.3,       15.92, 760.0021003500585,
                             1.0 / 3.0, -56.3, 1e-5,
                             0.0,       1e300, std::numeric_limits<double>::denorm_min()};
    for (const double v : values) {
        EXPECT_EQ(ParseNumberText(FormatNumberText(v)), v) << FormatNumberText(v);
    }
    EXPECT_EQ(FormatNumberText(0.3), "0.3");
    EXPECT_EQ(FormatNumberText(15.0), "15");
}
