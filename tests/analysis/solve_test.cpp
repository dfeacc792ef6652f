// The inverse solve: answers that are known come back within the root finder's tolerance;
// roots either side of a turn between samples, near the edge of where a figure means
// something or in the lowest decade of a wide range are found; a pole, a hole or a jump is no
// root; and a target reached nowhere, in several places or over a whole stretch is reported
// so, with the reason as a value.
#include "analysis/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/analysis/analysis_fixture.h"
#include "tests/support/same_bits.h"

namespace {

SolveRequest Request(InputId input, const char* field, double target,
                     std::optional<SolveRange> within = std::nullopt) {
    return {input, FindResultField(field), target, within};
}

// The base case with one input typed over it, recalculated.
double FieldAt(UnitSystem units, InputId input, double value, const char* field) {
    const auto doc = NewCaseIn(units);
    CaseInputs in = doc->Inputs();
    InputInfoOf(input).Set(in, value);
    return Recalculated(*doc, in).*FindResultField(field)->member;
}

// Every root of a result is a value at which the document's own recalculation gives the
// target, within the tolerance that the solver promises; and the roots are distinct.
void ExpectRealRoots(const SolveResult& r, UnitSystem units, const SolveRequest& request) {
    for (std::size_t i = 0; i < r.brackets.size(); ++i) {
        const SolveBracket& b = r.brackets[i];
        SCOPED_TRACE("root " + std::to_string(b.root));
        EXPECT_LE(b.from, b.root);
        EXPECT_LE(b.root, b.to);
        const double value = FieldAt(units, request.input, b.root, request.field->name);
        EXPECT_LE(std::fabs(value - request.target),
                  SOLVE_VALUE_TOLERANCE * std::fabs(request.target));
        if (i > 0) {
            EXPECT_LT(r.brackets[i - 1].root, b.root);
        }
    }
}

}  // namespace

TEST(Solve, KnownAnswersComeBackWithinTheTolerance) {
    struct Case {
        const char* what;
        UnitSystem units;
        InputId input;
        double answer;  // typed, then its field computed and solved for
        const char* field;
    };
    const Case cases[] = {
        {"the new case's airspeed from its lap time", UNITS_SI, InputId::Airspeed, 53.0, "lapTime"},
        {"the same in US units", UNITS_US, InputId::Airspeed, 53.0 / FT_IN_M, "lapTime"},
        {"another airspeed, between samples", UNITS_SI, InputId::Airspeed, 61.3, "lapTime"},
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
        EXPECT_EQ(r.reason, SolveReason::Found);
        EXPECT_NEAR(r.input, c.answer, SOLVE_TOLERANCE * std::fabs(c.answer) * 2.0);
        EXPECT_TRUE(SameBits(r.achieved, FieldAt(c.units, c.input, r.input, c.field)));
        EXPECT_NEAR(r.achieved, target, 1e-9 * std::fabs(target));
        EXPECT_EQ(r.brackets.size(), 1u);
        // The samples, perhaps the edge of the fit narrowed, and the root refined.
        EXPECT_LE(r.evaluations, 2 * SOLVE_SAMPLES);
    }
}

TEST(Solve, ATargetMetAtASampleIsThatSample) {
    const auto base = NewCaseIn(UNITS_SI);
    const SolveResult r = Solve(*base, Request(InputId::Airspeed, "airSpeed", 1.0));
    ASSERT_EQ(r.status, SolveStatus::Found);
    EXPECT_EQ(r.input, 1.0);
    EXPECT_EQ(r.achieved, 1.0);
}

// Targets that 64 even samples answered wrongly: a pair of roots either side of a turn that
// lies between samples (or in the middle of the range, where the samples either side are
// equal), roots out where the wind takes the headway away, and a pole of the safe-load fit
// that was taken for a root.
TEST(Solve, RootsBetweenSamplesAreFoundAndPolesAreNone) {
    struct Case {
        const char* what;
        SolveRequest request;
        std::vector<double> roots;  // about, to 1e-3 relative
    };
    const Case cases[] = {
        {"the case's own lap time lies between the samples either side of no wind",
         Request(InputId::Windspeed, "lapTime", 1.9108),
         {-0.4328, 0.4328}},
        {"a dip of the power between two samples of the windspeed",
         Request(InputId::Windspeed, "powerRequired", 270.65),
         {-4.9215, -4.3037, 35.7726}},
        {"the lap time near no headway, beyond the last sample that has any",
         Request(InputId::Windspeed, "lapTime", 10.0),
         {-52.0235, 52.0235}},
        {"the timed speed there",
         Request(InputId::Windspeed, "timedSpeed", 8.0),
         {-52.3775, 52.3775}},
        {"the largest circle, at no handle angle, between equal samples",
         Request(InputId::HandleAngle, "circleRadius", 16.2809),
         {-1.3336, 1.3336}},
        {"the lap time there",
         Request(InputId::HandleAngle, "lapTime", 1.93012),
         {-0.71375, 0.71375}},
        {"the least tension there",
         Request(InputId::HandleAngle, "lineTension", 60.387),
         {-1.7791, 1.7791}},
        {"the safe load's share, not its pole beyond the fit",
         Request(InputId::LineDiameter, "safeLoadPercent", 3.0),
         {1.12621}},
        {"just above its least, where the fit ends",
         Request(InputId::LineDiameter, "safeLoadPercent", 2.52),
         {1.32721}},
        {"a handle angle either side of the largest total angle",
         Request(InputId::HandleAngle, "totalAngle", 0.0865),
         {79.7492, 87.8954}},
    };
    const auto base = NewCaseIn(UNITS_SI);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(CheckSolveRequest(*base, c.request));
        const SolveResult r = Solve(*base, c.request);
        ASSERT_EQ(r.brackets.size(), c.roots.size());
        EXPECT_EQ(r.status, c.roots.size() == 1 ? SolveStatus::Found : SolveStatus::SeveralRoots);
        EXPECT_EQ(r.reason, c.roots.size() == 1 ? SolveReason::Found : SolveReason::Places);
        for (std::size_t i = 0; i < c.roots.size(); ++i) {
            EXPECT_NEAR(r.brackets[i].root, c.roots[i], 1e-3 * std::fabs(c.roots[i]));
        }
        ExpectRealRoots(r, UNITS_SI, c.request);
    }
}

TEST(Solve, NoRootSeveralRootsAndAWholeStretchAreReportedSo) {
    struct Case {
        const char* what;
        SolveRequest request;
        SolveStatus status;
        SolveReason reason;
        std::size_t brackets;
    };
    const double tension = FieldAt(UNITS_SI, InputId::Weight, 0.35, "lineTension");
    const Case cases[] = {
        {"a lap faster than any airspeed flies", Request(InputId::Airspeed, "lapTime", 0.1),
         SolveStatus::NoRoot, SolveReason::OutOfReach, 0},
        {"a lap slower than any wind short of no headway allows",
         Request(InputId::Windspeed, "lapTime", 1e10, SolveRange{0.0, 53.0}), SolveStatus::NoRoot,
         SolveReason::OutOfReach, 0},
        {"a field the input does not move", Request(InputId::LineDiameter, "lineTension", 30.0),
         SolveStatus::NoRoot, SolveReason::OneValue, 0},
        {"a share of the safe load that only the meaningless fit gives",
         Request(InputId::LineDiameter, "safeLoadPercent", -5.0), SolveStatus::NoRoot,
         SolveReason::OutOfReach, 0},
        // The total angle rises and falls again with the handle angle.
        {"two handle angles", Request(InputId::HandleAngle, "totalAngle", 0.08),
         SolveStatus::SeveralRoots, SolveReason::Places, 2},
        // The lap time depends on the square of the wind, from either side.
        {"a wind from either side", Request(InputId::Windspeed, "lapTime", 3.0),
         SolveStatus::SeveralRoots, SolveReason::Places, 2},
        {"the tension that no line diameter moves, met exactly",
         Request(InputId::LineDiameter, "lineTension", tension), SolveStatus::SeveralRoots,
         SolveReason::WholeStretch, 1},
        {"one of the two, within a range",
         Request(InputId::Windspeed, "lapTime", 3.0, SolveRange{0.0, 53.0}), SolveStatus::Found,
         SolveReason::Found, 1},
    };
    const auto base = NewCaseIn(UNITS_SI);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(CheckSolveRequest(*base, c.request));
        const SolveResult r = Solve(*base, c.request);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.reason, c.reason);
        ASSERT_EQ(r.brackets.size(), c.brackets);
        for (const SolveBracket& b : r.brackets) {
            // Each bracket holds the target between the field's values at its ends.
            EXPECT_LE(std::min(b.valueFrom, b.valueTo), c.request.target);
            EXPECT_GE(std::max(b.valueFrom, b.valueTo), c.request.target);
            EXPECT_LE(b.from, b.to);
        }
        if (c.status == SolveStatus::NoRoot) {
            // The target lies outside what the field reaches.
            EXPECT_TRUE(c.request.target < r.lowest || c.request.target > r.highest);
        }
    }
    const SolveResult none = Solve(*base, cases[0].request);
    EXPECT_LT(none.lowest, none.highest);
    EXPECT_GT(none.lowest, 0.1);
    // Out to the edge of the headway: far more than the last sample's 10.8 s.
    const SolveResult windy = Solve(*base, cases[1].request);
    EXPECT_GT(windy.highest, 1e4);
    EXPECT_LT(windy.highest, 1e10);
    // The safe load's share is that of the fit, up to where it stops rising.
    const SolveResult fit = Solve(*base, cases[3].request);
    EXPECT_NEAR(fit.lowest, 2.51127, 1e-5);
    const SolveResult stretch = Solve(*base, cases[6].request);
    EXPECT_TRUE(stretch.brackets[0].wholeStretch);
    EXPECT_EQ(stretch.brackets[0].from, 0.05);
    EXPECT_EQ(stretch.brackets[0].to, 3.5);
}

// The search on its own, over functions made to have what the case's fields rarely show.
TEST(Solve, TheSearchTellsPolesHolesJumpsAndStretches) {
    const auto pole = [](double x) { return 1.0 / (x - 1.1); };
    const auto hole = [](double x) { return x > 1.0 && x < 2.0 ? NAN : x; };
    const auto step = [](double x) { return x < 1.234 ? 0.0 : 1.0; };
    const auto clamped = [](double x) { return std::clamp(x, 1.0, 2.0); };
    const auto narrowDip = [](double x) { return (x - 0.5003) * (x - 0.5003); };
    // A peak a twentieth of a decade wide in the lowest of six decades.
    const auto lowPeak = [](double x) {
        const double d = (std::log10(x) + 2.5) / 0.05;
        return std::exp(-d * d);
    };
    const auto towardsNothing = [](double x) { return x < 1.0 ? 1.0 / (1.0 - x) : NAN; };
    struct Case {
        const char* what;
        SolveFunction f;
        SolveRange range;
        double target;
        SolveReason reason;
        // The roots, to 1e-6; where a crossing failed through infinity, or the stretch where
        // one failed for a value that is not a number.
        std::vector<double> roots;
    };
    const Case cases[] = {
        {"a root beside a pole", pole, {0.0, 3.0}, 2.0, SolveReason::Found, {1.6}},
        {"a pole alone", pole, {0.0, 3.0}, 0.0, SolveReason::JumpsAcross, {1.1}},
        {"a pole at a sample",
         [](double x) { return 1.0 / (x - 1.0); },
         {0.0, 3.0},
         0.0,
         SolveReason::JumpsAcross,
         {1.0}},
        {"tan: its root, not its pole",
         [](double x) { return std::tan(x); },
         {0.0, 3.0},
         1.0,
         SolveReason::Found,
         {0.785398}},
        {"a crossing through a hole",
         hole,
         {0.0, 3.0},
         1.5,
         SolveReason::NotANumberInside,
         {1.0, 2.0}},
        {"a root beyond the hole", hole, {0.0, 3.0}, 2.5, SolveReason::Found, {2.5}},
        {"a step across the target", step, {0.0, 3.0}, 0.5, SolveReason::JumpsAcross, {1.234}},
        {"a stretch at the target", clamped, {0.0, 3.0}, 2.0, SolveReason::WholeStretch, {2.0}},
        {"a dip between two samples",
         narrowDip,
         {0.0, 1.0},
         1e-8,
         SolveReason::Places,
         {0.5002, 0.5004}},
        {"a peak in the lowest decade",
         lowPeak,
         {1e-3, 1e3},
         0.5,
         SolveReason::Places,
         {std::pow(10.0, -2.5 - 0.05 * std::sqrt(std::log(2.0))),
          std::pow(10.0, -2.5 + 0.05 * std::sqrt(std::log(2.0)))}},
        {"a value that grows without bound up to where it means nothing",
         towardsNothing,
         {0.0, 2.0},
         1e6,
         SolveReason::Found,
         {1.0 - 1e-6}},
        {"one value all over",
         [](double) { return 5.0; },
         {0.0, 1.0},
         4.0,
         SolveReason::OneValue,
         {}},
        {"nothing meaningful anywhere",
         [](double) { return NAN; },
         {0.0, 1.0},
         4.0,
         SolveReason::NoValue,
         {}},
        {"out of reach", [](double x) { return x; }, {0.0, 1.0}, 4.0, SolveReason::OutOfReach, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<SolveResult> r = SolveOver(c.f, c.range, c.target);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->reason, c.reason);
        if (c.reason == SolveReason::JumpsAcross) {
            EXPECT_EQ(r->status, SolveStatus::NotANumber);
            EXPECT_NEAR(r->at, c.roots.front(), 1e-6);
            continue;
        }
        if (c.reason == SolveReason::NotANumberInside) {
            EXPECT_EQ(r->status, SolveStatus::NotANumber);
            EXPECT_GE(r->at, c.roots[0]);
            EXPECT_LE(r->at, c.roots[1]);
            continue;
        }
        ASSERT_EQ(r->brackets.size(), c.roots.size());
        for (std::size_t i = 0; i < c.roots.size(); ++i) {
            EXPECT_NEAR(r->brackets[i].root, c.roots[i], 1e-6 * std::max(1.0, c.roots[i]));
        }
        if (c.reason == SolveReason::Found) {
            EXPECT_EQ(r->input, r->brackets.front().root);
            EXPECT_EQ(r->achieved, c.f(r->input));
        }
    }
}

TEST(Solve, TheBaseCasesOwnValueIsSampled) {
    // The least of a parabola at no sample of an even grid: only its own value meets it.
    const auto f = [](double x) { return (x - 0.3) * (x - 0.3); };
    const std::optional<SolveResult> with = SolveOver(f, {0.0, 1.0}, 0.0, 0.3);
    ASSERT_TRUE(with);
    EXPECT_EQ(with->reason, SolveReason::Found);
    EXPECT_EQ(with->input, 0.3);
    EXPECT_EQ(with->samples, SOLVE_SAMPLES + 1);
    // Outside the range, or at one of its ends, it adds nothing.
    for (const double outside : {-1.0, 0.0, 1.0, 2.0}) {
        EXPECT_EQ(SolveOver(f, {0.0, 1.0}, 0.0, outside)->samples, SOLVE_SAMPLES);
    }
}

TEST(Solve, AStoppedRunGivesNothingAndTheProgressRisesToTheEnd) {
    const auto base = NewCaseIn(UNITS_SI);
    const SolveRequest request = Request(InputId::Windspeed, "lapTime", 1.9108);
    std::vector<double> told;
    const std::optional<SolveResult> whole = CSolver(*base, request).Run([&told](double done) {
        told.push_back(done);
        return true;
    });
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->reason, SolveReason::Places);
    ASSERT_EQ(told.size(), static_cast<std::size_t>(whole->evaluations));
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_GE(told.front(), 0.0);
    EXPECT_LE(told.back(), 1.0);

    int evaluations = 0;
    const std::optional<SolveResult> stopped =
        CSolver(*base, request).Run([&evaluations](double) { return ++evaluations < 10; });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(evaluations, 10);
}

TEST(Solve, TheSearchRangeIsWhereTheModelComputesInTheUnitsInForce) {
    struct Case {
        InputId input;
        UnitSystem units;
        std::optional<SolveRange> range;
    };
    const Case cases[] = {
        // The sheet goes on to 300 and to 125 mm; the model stops at 60 m and 3.5 mm.
        {InputId::LineLength, UNITS_SI, SolveRange{0.5, 60}},
        {InputId::LineLength, UNITS_US, SolveRange{0.5, 60 / FT_IN_M}},
        {InputId::LineDiameter, UNITS_SI, SolveRange{0.05, 3.5}},
        {InputId::LineDiameter, UNITS_US, SolveRange{0.025 / 25.4 * 1000, 125}},
        {InputId::HandleRadius, UNITS_SI, SolveRange{0, 8}},
        {InputId::HandleRadius, UNITS_US, SolveRange{0, 12}},
        {InputId::Weight, UNITS_SI, SolveRange{0.05, 30}},
        {InputId::Weight, UNITS_US, SolveRange{0.05 / LBM_IN_KG, 30 / LBM_IN_KG}},
        {InputId::CoverLength, UNITS_SI, SolveRange{0, 5}},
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
    const auto us = NewCaseIn(UNITS_US);
    const auto si = NewCaseIn(UNITS_SI);
    using Kind = SolveRefusal::Kind;
    struct Case {
        const char* what;
        const CTethraDoc& base;
        SolveRequest request;
        Kind kind;
        const char* words;
    };
    const Case cases[] = {
        {"the number of lines", *si, Request(InputId::Lines, "lapTime", 2.0), Kind::WholeNumber,
         "the number of lines is a whole number"},
        {"no field", *si, Request(InputId::Airspeed, "wingspan", 2.0), Kind::NoField, "no field"},
        {"a target that is not finite", *si, Request(InputId::Airspeed, "lapTime", INFINITY),
         Kind::TargetNotFinite, "not a finite number"},
        {"a range turned round", *si,
         Request(InputId::Airspeed, "lapTime", 2.0, SolveRange{60, 40}), Kind::RangeNotOrdered,
         "from a smaller to a larger"},
        {"a range past the model's", *si,
         Request(InputId::Airspeed, "lapTime", 2.0, SolveRange{0, 40}), Kind::RangeOutside,
         "within the airspeed's range 1 to 150 m/s"},
        // Shown as typed, with the unit, not as sixteen digits.
        {"in US units", *us, Request(InputId::Airspeed, "lapTime", 2.0, SolveRange{1, 40}),
         Kind::RangeOutside, "within the airspeed's range 3.28084 to 492.126 ft/s"},
        {"past where the model stops, inside the sheet's range", *si,
         Request(InputId::LineDiameter, "lapTime", 2.0, SolveRange{1, 10}), Kind::RangeOutside,
         "within the line diameter's range 0.05 to 3.5 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto wrong = CheckSolveRequest(c.base, c.request);
        ASSERT_TRUE(wrong);
        EXPECT_EQ(wrong->kind, c.kind);
        EXPECT_NE(wrong->text.find(c.words), std::string::npos) << wrong->text;
    }
}

TEST(Solve, ARangeShownRoundedIsTheRangeItShows) {
    // 3.28084 and 492.126 ft/s lie just outside 1 and 150 m/s: as typed from the message, they
    // are its ends.
    const auto base = NewCaseIn(UNITS_US);
    const SolveRequest request =
        Request(InputId::Airspeed, "lapTime", 2.0, SolveRange{3.28084, 492.126});
    ASSERT_FALSE(CheckSolveRequest(*base, request));
    const SolveResult r = Solve(*base, request);
    EXPECT_EQ(r.range.from, 3.28084);
    EXPECT_DOUBLE_EQ(r.range.to, 150 / FT_IN_M);
    EXPECT_LE(r.range.to, 150 / FT_IN_M);
    EXPECT_EQ(r.status, SolveStatus::Found);
}
