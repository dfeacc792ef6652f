// Comparing a computed value with a figure as it is printed: the figure's last digit says how
// close the value must be (half a unit of that digit).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

inline ::testing::AssertionResult MatchesPrinted(double actual, std::string_view printed) {
    const std::string text(printed);
    const double expected = std::strtod(text.c_str(), nullptr);
    const auto dot = text.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    const double tolerance = 0.5 * std::pow(10.0, -decimals) * (1.0 + 1e-9);
    if (std::fabs(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "computed " << std::to_string(actual) << " (" << actual
                                         << ") does not print as " << text;
}
