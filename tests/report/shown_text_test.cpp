/*
 * Checks how names are cut to SHOWN_NAME_MAX_CHARS and how characters unfit for display or XML are
 * replaced, with UTF-8 texts that show whether characters or bytes are counted.
 */
#include "report/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeat(std::string_view text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

constexpr std::size_t N = SHOWN_NAME_MAX_CHARS;

}  // namespace

TEST(ShownText, LongNamesAreCutBetweenCharactersWithAnEllipsis) {
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    // The ellipsis counts towards the limit: N characters stay whole, but N + 1 become N - 1 and
    // "…". In the last case N - 2 letters and four more characters make N + 2, so just the first
    // of the four is kept.
    const Case cases[] = {
        {"short", "F2B 2026", "F2B 2026"},
        {"empty", "", ""},
        {"at the limit", std::string(N, 'x'), std::string(N, 'x')},
        {"one more", std::string(N + 1, 'x'), std::string(N - 1, 'x') + "…"},
        {"far more", std::string(16 << 20, 'x'), std::string(N - 1, 'x') + "…"},
        {"two bytes each", Repeat("é", N + 1), Repeat("é", N - 1) + "…"},
        {"four bytes each", Repeat("🛩", N + 5), Repeat("🛩", N - 1) + "…"},
        {"mixed at the limit", std::string(N - 3, 'x') + "日🛩é",
         std::string(N - 3, 'x') + "日🛩é"},
        {"mixed past the cut", std::string(N - 2, 'x') + "日🛩éa",
         std::string(N - 2, 'x') + "日…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShortenedName(c.name), c.shown);
        EXPECT_EQ(ShownText(c.name), c.shown);
    }
}

TEST(ShownText, ControlsAndWhatXmlForbidsAreReplaced) {
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    // U+FFFE and U+FFFF both start with the bytes EF BF, so a text that ends after these two must
    // stay as it is. U+1FFFE is allowed by XML and stays too.
    const Case cases[] = {
        {"escape and bell", "a\x1b[2J\ab", "a?[2J?b"},
        {"C1 control", "a\u009bb", "a?b"},
        {"tab stays", "a\tb", "a\tb"},
        {"noncharacters", "a\uFFFEb\uFFFFc", "a\uFFFDb\uFFFDc"},
        {"their neighbours stay", "\uFFFD\uFFFC\U0001FFFE", "\uFFFD\uFFFC\U0001FFFE"},
        {"cut short before the last byte", "a\xEF\xBF", "a\xEF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownText(c.text), c.shown);
    }
}
