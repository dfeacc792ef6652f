// A solve in the plain words of the terminal and the page: every reason for no one answer,
// with the range, the values and the units it names and the front end's own way to narrow the
// search, and the two lines of a value found.
#include "analysis/solve_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The two phrases differ so that the expected texts show which one was used: the first ends the
// text for several places, the second those for a hole and a jump.
constexpr SolveNarrowing NARROWING = {"narrow it around one", "narrow it past it"};

SolveResult Result(SolveReason reason) {
    SolveResult r;
    r.reason = reason;
    // The range is taken to be in the units of the case already: the same 1 to 150 is expected as
    // m/s in SI and as ft/s in US units, with no conversion.
    r.range = {1.0, 150.0};
    return r;
}

}  // namespace

TEST(SolveText, EveryReasonInWords) {
    const SolveRequest lapTime{InputId::Airspeed, FindResultField("lapTime"), 0.1, std::nullopt};
    const SolveRequest tension{InputId::LineDiameter, FindResultField("lineTension"), 61.0,
                               std::nullopt};
    struct Case {
        const char* what;
        SolveResult result;
        SolveRequest request;
        UnitSystem units;
        const char* text;
    };
    SolveResult noValue = Result(SolveReason::NoValue);
    SolveResult oneValue = Result(SolveReason::OneValue);
    // A field with one value all over needs only its lowest, which the text gives as that value.
    oneValue.lowest = 2.5;
    SolveResult outOfReach = Result(SolveReason::OutOfReach);
    // One digit more than the text shows: values are worded to six significant digits, so
    // 0.6751271 becomes 0.675127.
    outOfReach.lowest = 0.6751271;
    outOfReach.highest = 101.269;
    SolveResult stretch = Result(SolveReason::WholeStretch);
    stretch.range = {0.05, 3.5};
    // A bracket lists its two ends, the field's values there, the root and whether the whole
    // stretch meets the target.
    stretch.brackets = {{0.05, 3.5, 61.0, 61.0, 0.05, true}};
    SolveResult places = Result(SolveReason::Places);
    // The roots 2.5 and 90.25 differ from their brackets' ends, so the text must take them from
    // the root. The middle bracket is a stretch and is worded by its ends, from 40 to 41, although
    // it has a root of 40 too.
    places.brackets = {{2.0, 3.0, 0, 0, 2.5, false},
                       {40.0, 41.0, 0, 0, 40.0, true},
                       {90.0, 91.0, 0, 0, 90.25, false}};
    SolveResult hole = Result(SolveReason::NotANumberInside);
    hole.at = 52.99;
    SolveResult jump = Result(SolveReason::JumpsAcross);
    jump.at = 53.0;
    const Case cases[] = {
        {"no value", noValue, lapTime, UNITS_SI,
         "no airspeed from 1 to 150 m/s gives lapTime 0.1 s: lapTime has no meaningful value "
         "anywhere in that range"},
        {"one value", oneValue, lapTime, UNITS_US,
         "no airspeed from 1 to 150 ft/s gives lapTime 0.1 s: lapTime is 2.5 s all over that "
         "range"},
        {"out of reach", outOfReach, lapTime, UNITS_SI,
         "no airspeed from 1 to 150 m/s gives lapTime 0.1 s: over that range lapTime stays "
         "between 0.675127 s and 101.269 s; choose a target in between"},
        {"a whole stretch", stretch, tension, UNITS_SI,
         "lineTension is 61 N over the whole stretch of the line diameter from 0.05 to 3.5 mm, so "
         "no one value gives it"},
        {"three places, one a stretch", places, lapTime, UNITS_SI,
         "lapTime 0.1 s is reached in 3 places of the airspeed from 1 to 150 m/s: at 2.5, from 40 "
         "to 41 and at 90.25 m/s; narrow it around one"},
        {"a hole", hole, lapTime, UNITS_SI,
         "lapTime has no meaningful value at the airspeed 52.99 m/s, where it crosses 0.1 s; "
         "narrow it past it"},
        {"a jump", jump, tension, UNITS_US,
         "lineTension jumps across 61 lbf at the line diameter 53 mils without taking it (a pole "
         "or a step); narrow it past it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole sentence is compared, so a change of wording, unit or rounding in SolveWhyText
        // has to be made in the table as well.
        EXPECT_EQ(SolveWhyText(c.result, c.request, c.units, NARROWING), c.text);
    }
}

TEST(SolveText, TheValueFoundAndTheFieldThere) {
    const SolveRequest request{InputId::Airspeed, FindResultField("lapTime"), 5.2, std::nullopt};
    // The input found keeps all its digits, so that typing it back gives the same double. The
    // field is shown short: 5.2000000000000002 and 5.2 are one double, and both the value reached
    // and the target read 5.2.
    const auto [value, field] =
        SolveFoundLines(request, 25.318066157760814, 5.2000000000000002, UNITS_US);
    EXPECT_EQ(value, "airspeed = 25.318066157760814 ft/s");
    EXPECT_EQ(field, "lapTime = 5.2 s (target 5.2 s)");
}
