/*
 * Turns a time into local-time text with strftime_l, after rewriting the zone directive in the
 * format.
 */
#include "document/time_stamp.h"

#include "base/c_locale.h"

namespace {

std::string ZoneNameDirective(std::string_view format) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Directives are taken in pairs, so in "%%z" the z stays a plain letter.
        if (format[i] == '%' && i + 1 < format.size()) {
            const char directive = format[i + 1] == 'z' ? 'Z' : format[i + 1];
            out += '%';
            out += directive;
            ++i;  // "%%" stays a literal percent sign
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

std::string FormatTimeStamp(std::time_t t, std::string_view format) {
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return {};
    }
    const std::string directives = ZoneNameDirective(format);
    char buffer[256];
    // A text that does not fit the buffer makes strftime_l return 0, and the result is then empty.
    const std::size_t n = strftime_l(buffer, sizeof buffer, directives.c_str(), &local, CLocale());
    return std::string(buffer, n);
}
