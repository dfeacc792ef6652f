#include "report/shown_text.h"

#include "report/printable_text.h"

namespace {

constexpr std::string_view kEllipsis = "\u2026";
constexpr std::string_view kReplacement = "\uFFFD";

bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string ShortenedName(std::string_view utf8) {
    std::size_t characters = 0;
    std::size_t keep = 0;  // bytes of the first SHOWN_NAME_MAX_CHARS - 1 characters
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!StartsCharacter(utf8[i])) {
            continue;
        }
        if (characters == SHOWN_NAME_MAX_CHARS - 1) {
            keep = i;
        }
        if (++characters > SHOWN_NAME_MAX_CHARS) {
            return std::string(utf8.substr(0, keep)) + std::string(kEllipsis);
        }
    }
    return std::string(utf8);
}

std::string ShownText(std::string_view utf8) {
    // Cut first: disarming keeps the number of characters.
    const std::string shown = PrintableText(ShortenedName(utf8));
    std::string out;
    out.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
        if (shown.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < shown.size() &&
            (shown[i + 2] == '\xBE' || shown[i + 2] == '\xBF')) {
            out += kReplacement;
            i += 2;
        } else {
            out += shown[i];
        }
    }
    return out;
}
