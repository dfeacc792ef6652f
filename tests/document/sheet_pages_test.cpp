// The input sheet as the core gives it to every front end: its pages, the units beside the
// edits, and the checks of a typed text with the class library's prompts.
#include "document/sheet_pages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

TEST(SheetPages, TitlesInTheOrderOfTheTabs) {
    std::vector<std::string> titles;
    for (const SheetPage& page : SHEET_PAGES) {
        // Gathered in a vector, so one comparison catches a wrong title, a changed order and a
        // page too many or too few.
        titles.emplace_back(page.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Line Length & Diameter", "Handle Radius & Angle",
                                                "Aircraft Data", "Atmosphere"}));
    EXPECT_EQ(SheetPageOf(SheetPageId::Aircraft).title, "Aircraft Data");
}

TEST(SheetPages, UnitsBesideTheEdits) {
    struct Case {
        InputId input;
        UnitSystem units;
        const char* unit;
    };
    const Case cases[] = {
        {InputId::Lines, UNITS_SI, ""},
        {InputId::LineDiameter, UNITS_US, "mils"},
        {InputId::HandleAngle, UNITS_SI, ""},  // its label says "(deg)"
        {InputId::Temperature, UNITS_SI, "\u00B0C"},
        {InputId::Temperature, UNITS_US, "\u00B0F"},
        {InputId::RelHumidity, UNITS_US, "%"},
        {InputId::Pressure, UNITS_US, "inHg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SheetUnitText(InputInfoOf(c.input), c.units), c.unit) << InputInfoOf(c.input).key;
    }
}

TEST(SheetPages, FieldTextOfACountAndOfAConversion) {
    CaseInputs inputs;
    inputs.m_nLines = 3;
    inputs.m_dLineLength = 52.231627296587931;  // 15.92 m in feet
    EXPECT_EQ(SheetFieldText(InputInfoOf(InputId::Lines), inputs), "3");
    // A real value is shown with six significant digits, so 52.231627... becomes 52.2316, while
    // the count above has no decimals.
    EXPECT_EQ(SheetFieldText(InputInfoOf(InputId::LineLength), inputs), "52.2316");
}

TEST(SheetPages, TypedTextsAndTheirPrompts) {
    struct Case {
        const char* what;
        InputId input;
        const char* text;
        // Empty when the text is refused. The prompt is then filled, and it is empty when the text
        // is accepted.
        std::optional<double> value;
        const char* prompt;
    };
    const char* number = "Please enter a number.";
    const char* positive = "Please enter a positive integer.";
    // The rows also fix which check speaks first. For a count, "2.5" and "-1" fail as not being a
    // positive integer before the range is looked at, while "6" is a proper count and gets the
    // range prompt. "1e400" is refused as no number instead of becoming infinity. The ends of a
    // range belong to it, so 0.025 passes, and an input without a range takes even -300.
    const Case cases[] = {
        {"blanks around", InputId::LineLength, " \t20\r\n", 20.0, ""},
        {"a decimal comma", InputId::LineLength, "1,5", std::nullopt, number},
        {"nothing", InputId::LineLength, "", std::nullopt, number},
        {"too large for a double", InputId::Windspeed, "1e400", std::nullopt, number},
        {"past the range", InputId::LineLength, "300.5", std::nullopt,
         "Please enter a number between 0.5 and 300."},
        {"a negative range's end", InputId::HandleAngle, "-180.5", std::nullopt,
         "Please enter a number between -180 and 180."},
        {"a range's end", InputId::Weight, "0.025", 0.025, ""},
        {"no range", InputId::Temperature, "-300", -300.0, ""},
        {"a count with a point", InputId::Lines, "2.5", std::nullopt, positive},
        {"a negative count", InputId::Lines, "-1", std::nullopt, positive},
        {"a count past the range", InputId::Lines, "6", std::nullopt,
         "Please enter an integer between 1 and 5."},
        {"a count", InputId::Lines, "5", 5.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InputCheck check = CheckInputText(InputInfoOf(c.input), c.text);
        EXPECT_EQ(check.value, c.value);
        EXPECT_EQ(check.prompt, c.prompt);
    }
}

// A value that came with the case is held to the range only.
TEST(SheetPages, AValueOfTheCaseChecksItsRange) {
    EXPECT_EQ(CheckInputValue(InputInfoOf(InputId::LineLength), 300.0).value, 300.0);
    // The comparison has no tolerance: 300.0 passes just above, but one ten-millionth more is
    // refused, although the prompt shows the limit as a plain 300.
    EXPECT_EQ(CheckInputValue(InputInfoOf(InputId::LineLength), 300.0000001).prompt,
              "Please enter a number between 0.5 and 300.");
}
