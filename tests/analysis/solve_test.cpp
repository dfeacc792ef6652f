// The inverse solve: answers that are known come back within the root finder's tolerance,
// and a target reached nowhere, in several places or over a whole stretch is reported so.
#include "analysis/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/analysis/analysis_fixture.h"
#include "tests/support/same_bits.h"

namespace {

SolveRequest Request(InputId input, const char* field, double target,
                     std::optional<SolveRange> within = std::nullopt) {
    return {input, FindResultField(field), target, within};
}

// The base case with one input typed over it, recalculated.
double FieldAt(std::int32_t units, InputId input, double value, const char* field) {
    const auto doc = NewCaseIn(units);
    CaseInputs in = doc->m_inputs;
    InputInfoOf(input).Set(in, value);
    return Recalculated(*doc, in).*FindResultField(field)->member;
}

}  // namespace

TEST(Solve, KnownAnswersComeBackWithinTheTolerance) {
    struct Case {
        const char* what;
        std::int32_t units;
        InputId input;
        double answer;  // typed, then its field computed and solved for
        const char* field;
    };
    const Case cases[] = {
        {"the new case's airspeed from its lap time", UNITS_SI, InputId::Airspeed, 53.0, "lapTime"},
        {"the same in US units", UNITS_US, InputId::Airspeed, 53.0 / FT_IN_M, "lapTime"},
        {"a diameter from its share of the safe load", UNITS_SI, InputId::LineDiameter, 0.35,
         "safeLoadPercent"},
        {"a diameter in mils from the tension's share", UNITS_US, InputId::LineDiameter, 15.0,
         "safeLoadPercent"},
        {"a weight from the tension", UNITS_SI, InputId::Weight, 0.62, "lineTension"},
        {"a temperature from the Reynolds number", UNITS_SI, InputId::Temperature, 31.0,
         "lineReynolds"},
        {"a handle angle from the power, where it is one to one", UNITS_SI, InputId::HandleAngle,
         20.0, "powerRequired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto base = NewCaseIn(c.units);
        const double target = FieldAt(c.units, c.input, c.answer, c.field);
        std::optional<SolveRange> within;
        if (c.input == InputId::HandleAngle) {
            within = SolveRange{-60.0, 90.0};
        }
        const SolveRequest request = Request(c.input, c.field, target, within);
        ASSERT_FALSE(CheckSolveRequest(*base, request));
        const SolveResult r = Solve(*base, request);
        ASSERT_EQ(r.status, SolveStatus::Found);
        EXPECT_NEAR(r.input, c.answer, SOLVE_TOLERANCE * std::fabs(c.answer) * 2.0);
        EXPECT_TRUE(SameBits(r.achieved, FieldAt(c.units, c.input, r.input, c.field)));
        EXPECT_NEAR(r.achieved, target, 1e-9 * std::fabs(target));
        EXPECT_EQ(r.brackets.size(), 1u);
        EXPECT_LE(r.evaluations, SOLVE_SAMPLES + 40);
    }
}

TEST(Solve, ATargetMetAtASampleIsThatSample) {
    const auto base = NewCaseIn(UNITS_SI);
    const SolveResult r = Solve(*base, Request(InputId::Airspeed, "airSpeed", 1.0));
    ASSERT_EQ(r.status, SolveStatus::Found);
    EXPECT_EQ(r.input, 1.0);
    EXPECT_EQ(r.achieved, 1.0);
}

TEST(Solve, NoRootSeveralRootsAndAWholeStretchAreReportedSo) {
    struct Case {
        const char* what;
        SolveRequest request;
        SolveStatus status;
        std::size_t brackets;
    };
    const Case cases[] = {
        {"a lap faster than any airspeed flies", Request(InputId::Airspeed, "lapTime", 0.1),
         SolveStatus::NoRoot, 0},
        {"a field the input does not move", Request(InputId::LineDiameter, "lineTension", 30.0),
         SolveStatus::NoRoot, 0},
        // The total angle rises and falls again with the handle angle.
        {"two handle angles", Request(InputId::HandleAngle, "totalAngle", 0.08),
         SolveStatus::SeveralRoots, 2},
        // The lap time depends on the square of the wind, from either side.
        {"a wind from either side", Request(InputId::Windspeed, "lapTime", 3.0),
         SolveStatus::SeveralRoots, 2},
        // The model stops the handle radius at 8 m; the sheet goes on to 12.
        {"the clamped stretch of the handle radius",
         Request(InputId::HandleRadius, "handleRadius", 8.0), SolveStatus::SeveralRoots, 1},
        {"one of the two, within a range",
         Request(InputId::Windspeed, "lapTime", 3.0, SolveRange{0.0, 53.0}), SolveStatus::Found, 1},
    };
    const auto base = NewCaseIn(UNITS_SI);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(CheckSolveRequest(*base, c.request));
        const SolveResult r = Solve(*base, c.request);
        EXPECT_EQ(r.status, c.status);
        ASSERT_EQ(r.brackets.size(), c.brackets);
        for (const SolveBracket& b : r.brackets) {
            // Each bracket holds the target between the field's values at its ends.
            EXPECT_LE(std::min(b.valueFrom, b.valueTo), c.request.target);
            EXPECT_GE(std::max(b.valueFrom, b.valueTo), c.request.target);
            EXPECT_LE(b.from, b.to);
        }
        if (c.status != SolveStatus::Found) {
            // Nothing is refined unless there is one root.
            EXPECT_EQ(r.evaluations, SOLVE_SAMPLES);
        }
    }
    const SolveResult none = Solve(*base, cases[0].request);
    EXPECT_LT(none.lowest, none.highest);
    EXPECT_GT(none.lowest, 0.1);
    const SolveResult stretch = Solve(*base, cases[4].request);
    EXPECT_EQ(stretch.brackets[0].to, 12.0);
    EXPECT_NEAR(stretch.brackets[0].from, 8.0, 12.0 / 63);
}

TEST(Solve, TheSearchRangeIsTheSheetsOrTheModelsInTheUnitsInForce) {
    struct Case {
        InputId input;
        std::int32_t units;
        std::optional<SolveRange> range;
    };
    const Case cases[] = {
        {InputId::LineLength, UNITS_SI, SolveRange{0.5, 300}},
        {InputId::LineLength, UNITS_US, SolveRange{0.5, 300}},
        {InputId::HandleAngle, UNITS_SI, SolveRange{-180, 180}},
        {InputId::Airspeed, UNITS_SI, SolveRange{1, 150}},
        {InputId::Airspeed, UNITS_US, SolveRange{1 / FT_IN_M, 150 / FT_IN_M}},
        {InputId::Windspeed, UNITS_SI, SolveRange{-53, 53}},
        {InputId::Windspeed, UNITS_US, SolveRange{-53 / FT_IN_M, 53 / FT_IN_M}},
        {InputId::Temperature, UNITS_SI, SolveRange{-70, 130}},
        {InputId::Temperature, UNITS_US, SolveRange{-94, 266}},
        {InputId::Pressure, UNITS_SI, SolveRange{500 / MMHG_IN_PA, 200000 / MMHG_IN_PA}},
        {InputId::Pressure, UNITS_US, SolveRange{500 / INHG_IN_PA, 200000 / INHG_IN_PA}},
        {InputId::RelHumidity, UNITS_US, SolveRange{0, 100}},
        {InputId::Lines, UNITS_SI, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(InputInfoOf(c.input).key) +
                     (c.units == UNITS_US ? ", US" : ", SI"));
        const auto base = NewCaseIn(c.units);
        const std::optional<SolveRange> range = SearchRange(*base, c.input);
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (range) {
            EXPECT_NEAR(range->from, c.range->from, 1e-9 * std::fabs(c.range->from));
            EXPECT_NEAR(range->to, c.range->to, 1e-9 * std::fabs(c.range->to));
        }
    }
}

TEST(Solve, RequestsThatCannotBeSolvedAreRefused) {
    const auto base = NewCaseIn(UNITS_SI);
    struct Case {
        const char* what;
        SolveRequest request;
        const char* words;
    };
    const Case cases[] = {
        {"the number of lines", Request(InputId::Lines, "lapTime", 2.0), "whole number"},
        {"no field", Request(InputId::Airspeed, "wingspan", 2.0), "no field"},
        {"a target that is not finite", Request(InputId::Airspeed, "lapTime", INFINITY),
         "not a finite number"},
        {"a range turned round", Request(InputId::Airspeed, "lapTime", 2.0, SolveRange{60, 40}),
         "from a smaller to a larger"},
        {"a range past the model's", Request(InputId::Airspeed, "lapTime", 2.0, SolveRange{0, 40}),
         "within the airspeed's range 1 to 150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto wrong = CheckSolveRequest(*base, c.request);
        ASSERT_TRUE(wrong);
        EXPECT_NE(wrong->find(c.words), std::string::npos) << *wrong;
    }
}
