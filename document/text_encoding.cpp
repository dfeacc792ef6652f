/*
 * Converts text among UTF-8, Windows-1252 and UTF-16, one code point at a time. The functions that
 * read UTF-8 share one loop: DecodeAt gives the code point at an index and the number of bytes it
 * took, and the index moves on by that number. An invalid byte counts as one byte, so the loops
 * advance and end on malformed input too. What differs is the answer to such a byte: its position,
 * a refusal of the whole text, or U+FFFD in its place.
 */
#include "document/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Bytes 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1. The undefined bytes
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D stand for the control character of their own number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes taken; 1 for an invalid byte
    bool valid;
};

// The character that starts at text[at].
Decoded DecodeAt(std::string_view text, std::size_t at) {
    // Where char is signed, byte 0xE2 would read as -30 and miss the range tests below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t least = 0;  // below this the form is overlong
    // 0xC0 and 0xC1 could start only overlong forms, and 0x80 to 0xBF only continue a character,
    // so they fall through to the refusal.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07u;
        least = 0x10000;
    } else {
        return {kReplacement, 1, false};
    }
    // The callers keep `at` below text.size(), so the subtraction cannot wrap. A character cut off
    // by the end of the text is refused here, before its missing bytes are read.
    if (text.size() - at < length) {
        return {kReplacement, 1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0u) != 0x80u) {
            return {kReplacement, 1, false};
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC, the
        // euro sign.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // The lead byte alone cannot rule these out: E0 80 80 comes to 0, below 0x800; F4 90 80 80
    // comes to 0x110000; ED A0 80 comes to the surrogate 0xD800.
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {kReplacement, 1, false};
    }
    return {codePoint, length, true};
}

// Expects a code point up to 0x10FFFF and does not check for surrogates. U+00E9 takes the second
// branch and becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// U+0080 to U+009F go through the table as well: U+0081 is found there and maps to its own number,
// while U+0080 is not and has no byte.
std::optional<unsigned char> Windows1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<unsigned char>(cp);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindInvalidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = DecodeAt(text, at);
        if (!d.valid) {
            return at;
        }
        at += d.length;
    }
    return std::nullopt;
}

// Replacement goes byte by byte: a text ending in the cut-off E2 82 gets two U+FFFD, one for each
// byte. Since each takes three bytes, the result can outgrow the reserved size.
std::string ToValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = DecodeAt(text, at);
        AppendUtf8(out, d.codePoint);
        at += d.length;
    }
    return out;
}

std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    }
    return out;
}

std::optional<std::string> EncodeWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = DecodeAt(utf8, at);
        const std::optional<unsigned char> byte = Windows1252Byte(d.codePoint);
        // All or nothing: the first character without a byte discards what has been encoded so
        // far.
        if (!d.valid || !byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        at += d.length;
    }
    return out;
}

std::vector<std::string> CharactersOutsideWindows1252(std::string_view utf8, std::size_t most) {
    std::vector<std::string> found;
    for (std::size_t at = 0; at < utf8.size() && found.size() < most;) {
        const Decoded d = DecodeAt(utf8, at);
        if (!Windows1252Byte(d.codePoint)) {
            std::string character(utf8.substr(at, d.length));
            // The linear search keeps the order of first appearance, and `most` bounds the list it
            // has to scan.
            if (std::find(found.begin(), found.end(), character) == found.end()) {
                found.push_back(std::move(character));
            }
        }
        at += d.length;
    }
    return found;
}

std::u16string EncodeUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any text: one to three bytes make one unit, and four bytes make two.
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = DecodeAt(utf8, at);
        if (d.codePoint < 0x10000) {
            out += static_cast<char16_t>(d.codePoint);
        } else {
            // Beyond U+FFFF the 20 bits left after the subtraction are split in two halves:
            // U+1F600 leaves 0xF600, which gives D83D and DE00.
            const char32_t v = d.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
        at += d.length;
    }
    return out;
}

std::string DecodeUtf16(std::u16string_view units, bool* replaced) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        char32_t cp = unit;
        // The bounds test has to come before units[i + 1] is read; a high surrogate at the very
        // end falls to the branch for lone ones.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((static_cast<char32_t>(unit - 0xD800) << 10) | (units[i + 1] - 0xDC00));
            // Steps over the low half, which would otherwise be taken for a lone surrogate on the
            // next pass.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            cp = kReplacement;
            // The flag is only ever set, not cleared, so the caller has to start it at false.
            if (replaced != nullptr) {
                *replaced = true;
            }
        }
        AppendUtf8(out, cp);
    }
    return out;
}
