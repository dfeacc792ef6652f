/*
 * Checks the conversions between UTF-8 and two other encodings, Windows-1252 and UTF-16, and the
 * search for invalid UTF-8. Rows that can be reversed are run in both directions. Text that cannot
 * be encoded gives no value at all, while decoding and repair put U+FFFD in place of what is
 * invalid.
 */
#include "document/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

TEST(Windows1252, NamesOfTheOlderProgramReadAsTheirCharacters) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
    // and the "e" is one. The last row gives its length, since a plain literal would end at the
    // zero byte.
    const Case cases[] = {
        {"abc", "abc"},
        {"Cr\xE8me br\xFBl\xE9"
         "e \x80",
         "Crème brûlée €"},
        {"\x93Stunt\x94 \x96 F2B\x99", "“Stunt” – F2B™"},
        {"\x8A\x9A\x8C\x9C\x8E\x9E\x9F\x83", "ŠšŒœŽžŸƒ"},
        {"\xA0\xB0\xBD\xD7\xFF", "\u00A0°½×ÿ"},
        // The bytes that the code page leaves open stay what they are.
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(DecodeWindows1252(c.bytes), c.utf8);
        EXPECT_EQ(EncodeWindows1252(c.utf8), c.bytes);
    }
}

TEST(Windows1252, EveryByteComesBackUnchanged) {
    std::string all;
    // Counts in an int, as a char could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string utf8 = DecodeWindows1252(all);
    EXPECT_EQ(FindInvalidUtf8(utf8), std::nullopt);
    EXPECT_EQ(EncodeWindows1252(utf8), all);
}

TEST(Windows1252, CharactersOutsideTheCodePageHaveNoBytes) {
    // U+0080 and U+009F are refused because the bytes 80 and 9F stand for the euro sign and Ÿ. The
    // last text is not valid UTF-8.
    for (const char* text : {"→", "Łódź", "日本", "🛩", "\u0080", "\u009F", "a\xE9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EncodeWindows1252(text), std::nullopt);
    }
}

TEST(Utf8, InvalidSequencesAreFoundAndReplaced) {
    struct Case {
        std::string text;
        std::optional<std::size_t> invalidAt;
        std::string replaced;
    };
    // The position is the byte offset of the first invalid sequence, and each invalid byte gets
    // its own U+FFFD: a three-byte character cut after two bytes gives two of them.
    const Case cases[] = {
        {"", std::nullopt, ""},
        {"Crème → 🛩", std::nullopt, "Crème → 🛩"},
        {"caf\xE9", 3, "caf\uFFFD"},                          // Latin-1 byte
        {"\xC3", 0, "\uFFFD"},                                // cut short
        {"\xC0\xAF", 0, "\uFFFD\uFFFD"},                      // overlong '/'
        {"\xE0\x80\xAF", 0, "\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
        {"a\xED\xA0\x80", 1, "a\uFFFD\uFFFD\uFFFD"},          // a surrogate
        {"\xF4\x90\x80\x80", 0, "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\x80z", 0, "\uFFFDz"},                              // a lone continuation byte
        {"ok\xE2\x82", 2, "ok\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replaced);
        EXPECT_EQ(FindInvalidUtf8(c.text), c.invalidAt);
        EXPECT_EQ(ToValidUtf8(c.text), c.replaced);
    }
}

TEST(Utf16, PairsAndLoneSurrogates) {
    struct Case {
        std::u16string units;
        std::string utf8;
        bool replaced;
    };
    // In the last row the first high surrogate is followed by another, so it alone is replaced and
    // the second still forms a pair.
    const Case cases[] = {
        {u"Łódź → 日本", "Łódź → 日本", false},
        {u"🛩x", "🛩x", false},
        {std::u16string{0xD83D}, "\uFFFD", true},
        {std::u16string{0xDE00, u'a'}, "\uFFFDa", true},
        {std::u16string{0xD83D, 0xD83D, 0xDEE9}, "\uFFFD🛩", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        bool replaced = false;
        EXPECT_EQ(DecodeUtf16(c.units, &replaced), c.utf8);
        EXPECT_EQ(replaced, c.replaced);
        // A replaced surrogate has become U+FFFD, so encoding could not give the original units
        // back.
        if (!c.replaced) {
            EXPECT_EQ(EncodeUtf16(c.utf8), c.units);
        }
    }
}
