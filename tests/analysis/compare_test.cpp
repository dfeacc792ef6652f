// Two cases side by side.
#include "analysis/compare.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/analysis/analysis_fixture.h"

TEST(CompareCases, ACaseWithItselfShowsNoDifferences) {
    for (const UnitSystem units : {UNITS_SI, UNITS_US}) {
        const auto a = NewCaseIn(units);
        const CaseComparison c = CompareCases(*a, *a);
        ASSERT_EQ(c.inputs.size(), CASE_INPUTS.size());
        // The results hold one row more than RESULT_FIELDS: the number of lines, which comes last,
        // as checked below.
        ASSERT_EQ(c.results.size(), std::size(RESULT_FIELDS) + 1);
        for (const auto* list : {&c.inputs, &c.results}) {
            for (const ComparedValue& v : *list) {
                SCOPED_TRACE(v.name);
                // This holds for a line strength not given on either side too. Plain NaN minus NaN
                // is NaN and would fail here, so two missing values must count as no difference.
                EXPECT_EQ(v.difference, 0.0);
                // EXPECT_EQ on the values would fail for that NaN, which is unequal even to
                // itself.
                EXPECT_TRUE(SameTypedValue(v.a, v.b));
                // None where A is 0 (the windspeed of the new case) or not given (the line
                // strength), else no change.
                EXPECT_EQ(v.percent.has_value(), v.a != 0.0 && !std::isnan(v.a));
                EXPECT_EQ(v.percent.value_or(0.0), 0.0);
            }
        }
        EXPECT_EQ(c.inputs[1].name, "lineLength");
        EXPECT_EQ(c.inputs[1].unit, units == UNITS_US ? "ft" : "m");
        EXPECT_EQ(c.results.back().name, "numLines");
    }
}

TEST(CompareCases, DifferencesAndPercentagesAreOfBAgainstA) {
    const auto a = NewCaseIn(UNITS_SI);
    const auto b = NewCaseIn(UNITS_SI);
    CaseInputs in = b->Inputs();
    // 19.9 / 15.92 is 1.25, hence the 25 percent expected below.
    in.m_dLineLength = 19.9;     // from 15.92
    in.m_dHandleAngle = -28.15;  // from 56.3: a fall of 150 percent
    in.m_dWindspeed = 3.0;       // from 0: no percentage
    // The new case has two lines, so a third is a rise of 50 percent.
    in.m_nLines = 3;
    // Without the recalculation the results of b would still be those of the old inputs, and the
    // tensions compared below would not belong to the typed values.
    Recalculated(*b, in);
    const CaseComparison c = CompareCases(*a, *b);
    const auto find = [](const std::vector<ComparedValue>& list, std::string_view name) {
        for (const ComparedValue& v : list) {
            if (v.name == name) {
                return v;
            }
        }
        // An unknown name marks the test as failed but does not stop it; the empty value only
        // satisfies the return type.
        ADD_FAILURE() << name;
        return ComparedValue{};
    };
    const ComparedValue length = find(c.inputs, "lineLength");
    // Exact equality works because the expected value is the same subtraction, B minus A. The
    // percentages go through further rounding, so they are compared with EXPECT_DOUBLE_EQ.
    EXPECT_EQ(length.difference, 19.9 - 15.92);
    EXPECT_DOUBLE_EQ(*length.percent, 25.0);
    EXPECT_DOUBLE_EQ(*find(c.inputs, "handleAngle").percent, -150.0);
    EXPECT_FALSE(find(c.inputs, "windspeed").percent);
    EXPECT_EQ(find(c.inputs, "windspeed").difference, 3.0);
    EXPECT_DOUBLE_EQ(*find(c.results, "numLines").percent, 50.0);
    const ComparedValue tension = find(c.results, "lineTension");
    EXPECT_EQ(tension.a, a->Results().lineTension);
    EXPECT_EQ(tension.b, b->Results().lineTension);
    EXPECT_EQ(tension.difference, b->Results().lineTension - a->Results().lineTension);
}
