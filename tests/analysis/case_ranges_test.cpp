#include "analysis/case_ranges.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/analysis/analysis_fixture.h"

// A sweep's range around the case's value, in the units in force: what the Charts window
// offers for an input before anything is typed.
TEST(AxisAroundCase, HalfToOneAndAHalfTimesTheCasesValue) {
    struct Case {
        const char* what;
        UnitSystem units;
        std::function<void(CaseInputs&)> edit;
        InputId input;
        double from, to;
        std::int64_t count;
    };
    const Case cases[] = {
        {"airspeed", UNITS_SI, {}, InputId::Airspeed, 26.5, 79.5, 41},
        // Three digits: not 0.44999999999999996.
        {"line diameter", UNITS_SI, {}, InputId::LineDiameter, 0.15, 0.45, 41},
        {"weight in pounds", UNITS_US, {}, InputId::Weight, 0.386, 1.16, 41},
        {"a lead, the smaller end first", UNITS_SI, [](CaseInputs& in) { in.m_dHandleAngle = -30; },
         InputId::HandleAngle, -45, -15, 41},
        {"cut to the sheet's range", UNITS_SI, [](CaseInputs& in) { in.m_dHandleRadius = 10; },
         InputId::HandleRadius, 5, 12, 41},
        // Nought has no half: the range a solve searches.
        {"still air", UNITS_SI, {}, InputId::Windspeed, -53, 53, 41},
        {"dry air", UNITS_US, {}, InputId::RelHumidity, 0, 100, 41},
        // A count takes each of its values.
        {"number of lines", UNITS_SI, {}, InputId::Lines, 1, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto base = NewCaseIn(c.units);
        if (c.edit) {
            CaseInputs typed = base->Inputs();
            c.edit(typed);
            Recalculated(*base, typed);
        }
        const SweepAxis axis = AxisAroundCase(*base, c.input, 41);
        EXPECT_EQ(axis.input, c.input);
        EXPECT_EQ(axis.from, c.from);
        EXPECT_EQ(axis.to, c.to);
        EXPECT_EQ(axis.count, c.count);
    }
}
