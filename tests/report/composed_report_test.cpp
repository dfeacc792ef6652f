#include <gtest/gtest.h>

#include "report/printable_text.h"

TEST(PrintableText, DisarmsTerminalControls) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"tab\tkept", "tab\tkept"},
        {"\x1b[2Jcleared", "?[2Jcleared"},
        {"two\nlines\r", "two?lines?"},
        {"bell\a del\x7f", "bell? del?"},
        {"csi \xc2\x9b"
         "31m",
         "csi ?31m"},
        {"Caf\xc3\xa9 \xc2\xa0nbsp", "Caf\xc3\xa9 \xc2\xa0nbsp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrintableText(c.text), c.shown) << c.text;
    }
}
