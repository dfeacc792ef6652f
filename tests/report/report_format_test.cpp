/*
 * Checks that FormatReportText writes numbers as printf does, leaves a conversion standing when no
 * fitting value is there for it, and keeps the decimal point under a locale with a comma.
 */
#include "report/report_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "tests/support/comma_locale.h"

TEST(FormatReportText, WritesValuesAsTheCLibraryDoes) {
    struct Case {
        const char* format;
        std::initializer_list<ReportValue> values;
        const char* text;
    };
    // The width is a minimum, not a limit: 99999.999 under %7.2lf rounds to 100000.00, which takes
    // nine places. A negative value that rounds to zero keeps its sign.
    const Case cases[] = {
        {"Weight %6.3lf kg.", {0.35}, "Weight  0.350 kg."},
        {"%d Lines;", {2}, "2 Lines;"},
        {"%6.3lf|%7.2lf", {1234.5678, 99999.999}, "1234.568|100000.00"},
        {"%5.1lf", {-30.0}, "-30.0"},
        {"%5.2lf", {-0.0001}, "-0.00"},
        {"%4.1lf %4.1lf %4.1lf", {NAN, INFINITY, -INFINITY}, " nan  inf -inf"},
        {"%lf", {1.5}, "1.500000"},
        {"Density %9.7lf\t\t q", {0.0023769}, "Density 0.0023769\t\t q"},
        {"100%% sure: %d", {7}, "100% sure: 7"},
        {"no values", {}, "no values"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatReportText(c.format, c.values), c.text) << c.format;
    }
}

TEST(FormatReportText, LeavesAConversionWithoutAFittingValueAsItStands) {
    struct Case {
        const char* format;
        std::initializer_list<ReportValue> values;
        const char* text;
    };
    // Whole numbers and doubles are not converted into each other, so 2.0 does not fit %d. A
    // conversion left standing does not undo one already filled.
    const Case cases[] = {
        {"%d Lines", {2.0}, "%d Lines"},
        {"%5.3lf mm", {3}, "%5.3lf mm"},
        {"%5.3lf and %5.3lf", {1.0}, "1.000 and %5.3lf"},
        {"%s here", {1}, "%s here"},
        {"%ld", {1}, "%ld"},
        {"trailing %", {}, "trailing %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatReportText(c.format, c.values), c.text) << c.format;
    }
}

TEST(FormatReportText, KeepsTheDecimalPointUnderAnotherLocale) {
    const char* chosen = SetCommaLocale(LC_NUMERIC);
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    const std::string text = FormatReportText("%6.3lf", {1.5});
    // The locale belongs to the whole process, so it is put back before the check and later tests
    // do not inherit the comma.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, " 1.500") << chosen;
}
