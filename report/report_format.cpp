#include "report/report_format.h"

#include <cstdio>
#include <cstring>

#include "base/c_locale.h"

namespace {

constexpr std::string_view kFlags = "-+ #0";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kIntConversions = "di";
constexpr std::string_view kDoubleConversions = "fFeEgGaA";

// Length of the conversion that starts with the '%' at format[0], or 0 when it is not one
// that the report's formats use.
std::size_t ConversionLength(std::string_view format) {
    std::size_t i = 1;
    auto skip = [&](std::string_view set) {
        while (i < format.size() && set.find(format[i]) != std::string_view::npos) {
            ++i;
        }
    };
    skip(kFlags);
    skip(kDigits);
    if (i < format.size() && format[i] == '.') {
        ++i;
        skip(kDigits);
    }
    if (i < format.size() && format[i] == 'l') {
        ++i;  // "%lf" is "%f"; "%ld" takes a long, which no report value is
        if (i < format.size() && kIntConversions.find(format[i]) != std::string_view::npos) {
            return 0;
        }
    }
    if (i < format.size() && (kIntConversions.find(format[i]) != std::string_view::npos ||
                              kDoubleConversions.find(format[i]) != std::string_view::npos)) {
        return i + 1;
    }
    return 0;
}

template <class T>
void AppendFormatted(std::string& out, const std::string& conversion, T value) {
    const int n = std::snprintf(nullptr, 0, conversion.c_str(), value);
    if (n <= 0) {
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::snprintf(out.data() + at, static_cast<std::size_t>(n) + 1, conversion.c_str(), value);
    out.resize(at + static_cast<std::size_t>(n));
}

}  // namespace

std::string FormatReportText(std::string_view format, std::span<const ReportValue> values) {
    // The decimal point is a point in every report.
    const CScopedCLocale cLocale;
    std::string out;
    auto next = values.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            const std::size_t end = std::min(format.find('%', i), format.size());
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (format.substr(i, 2) == "%%") {
            out += '%';
            i += 2;
            continue;
        }
        const std::size_t length = ConversionLength(format.substr(i));
        if (length == 0) {
            out += '%';
            ++i;
            continue;
        }
        // Each conversion goes to snprintf on its own, with a value of the kind it takes.
        const std::string conversion(format.substr(i, length));
        const bool wantsInt = kIntConversions.find(conversion.back()) != std::string::npos;
        if (next != values.end() && wantsInt && std::holds_alternative<int>(*next)) {
            AppendFormatted(out, conversion, std::get<int>(*next++));
        } else if (next != values.end() && !wantsInt && std::holds_alternative<double>(*next)) {
            AppendFormatted(out, conversion, std::get<double>(*next++));
        } else {
            out += conversion;
        }
        i += length;
    }
    return out;
}
