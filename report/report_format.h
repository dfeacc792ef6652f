// Numbers written into the report's C formats ("%6.3lf", "%d") by the C library, whatever
// the process's locale.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

using ReportValue = std::variant<int, double>;

// `format` with each conversion replaced by the next value, as snprintf writes it: a value
// wider than its field lengthens the text. A conversion whose value is missing or of the other
// kind (an int for "%lf", a double for "%d") is left in the text as it stands.
std::string FormatReportText(std::string_view format, std::span<const ReportValue> values);

inline std::string FormatReportText(std::string_view format,
                                    std::initializer_list<ReportValue> values) {
    return FormatReportText(format, std::span<const ReportValue>(values.begin(), values.size()));
}
