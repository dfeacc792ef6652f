/*
 * Checks that taking the tip-weighted and the handle-weighted integral together, with shared drag
 * terms, gives the same bits as taking each alone, and pins how many terms the sharing computes. A
 * table of cases sets up the models; the first test compares the quadrature's results directly,
 * and the second follows them through Calculate into the figures. In the direct path
 * PrepareIntegrand runs after the setters and before the integration. The last test looks at the
 * reuse inside CLineIntegrand, batch by batch.
 */
#include "model/line_integrand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "base/units.h"
#include "model/quadrature.h"
#include "tests/model/new_case.h"
#include "tests/model/quadrature_fixture.h"

namespace {

struct SharedCase {
    const char* what;
    std::function<void(CLineModel&)> setUp;
    // The counts are 9 points plus batches of 8: 33 is 9 + 3 * 8, and halving one more interval
    // adds two batches, which makes 49. A change in how the quadrature subdivides shows up here
    // even if the integrals still agree.
    int tipEvaluations;
    int handleEvaluations;
    // When one integral's points include the other's, this is the larger count, as in 33 and 49
    // giving 49. In the tight case 417 + 545 = 962 points need 705 computed terms.
    int dragTerms;  // computed for both integrals together
    // Passed as both tolerances of the quadrature; a row that leaves it out gets 1e-5.
    double tolerance = 1e-5;
};

// The arguments are in the units the model is set to, which for a fresh model is SI with the
// diameter in mm: 3.5 becomes 0.0035 m. Weight and air keep their defaults.
void Set(CLineModel& m, std::int32_t lines, double diameter, double airspeed, double windspeed,
         double lineLength, double handleRadius, double coverLength, double handleAngle) {
    m.SetNumLines(lines);
    m.SetLineDiameter(diameter);
    m.SetSpeeds(airspeed, windspeed);
    m.SetGeometry(lineLength, handleRadius, coverLength, handleAngle);
}

const SharedCase kCases[] = {
    {"fresh model", [](CLineModel&) {}, 33, 33, 33},
    {"new case", SetNewCase, 33, 33, 33},
    {"new case with wind",
     [](CLineModel& m) {
         // The new case sets the speeds too, so it has to come before the wind or it would
         // overwrite it.
         SetNewCase(m);
         m.SetSpeeds(53, 10);
     },
     33, 33, 33},
    {"one thick fast line", [](CLineModel& m) { Set(m, 1, 3.5, 150, 0, 20, 0, 0, 0); }, 33, 33, 33},
    // The cross-flow changes sign along the line: the handle-weighted integral halves one more
    // interval than the tip-weighted one.
    {"tailwind beyond the foot point",
     [](CLineModel& m) { Set(m, 2, 0.09, 84, -23, 40, 0, 0, 34); }, 33, 49, 49},
    // A short line on a wide handle: here the tip-weighted integral halves once more.
    {"short line, wide handle", [](CLineModel& m) { Set(m, 2, 0.5, 10, 0, 2, 1.6, 0, -128); }, 49,
     33, 49},
    // Every point is 0, and both integrals run into the budget alike: after the first 9 points
    // every batch of 8 is the same.
    {"covered line", [](CLineModel& m) { m.SetGeometry(10, 0, 10, 0); }, 3857, 3857, 17},
    {"cover longer than the line", [](CLineModel& m) { m.SetGeometry(10, 0, 15, 0); }, 33, 33, 33},
    // More points than the integrand keeps: some of those past its room are computed twice.
    {"tight tolerance",
     [](CLineModel& m) {
         SetNewCase(m);
         m.SetSpeeds(53, -20);
     },
     417, 545, 705, 1e-12},
};

// Comparing bits is stricter than comparing doubles, for which 0.0 equals -0.0, and it also lets a
// NaN match itself.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

class SharedDragTerms : public WithQuadrature {};

}  // namespace

// Each integral on its own computes every drag term itself: the reference.
TEST_F(SharedDragTerms, SameBitsAndCountsAsTheDirectComputation) {
    for (const SharedCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CLineModel model;
        c.setUp(model);
        model.PrepareIntegrand();
        // The quadrature belongs to the fixture and lasts through the loop, so limits and
        // tolerances are set again for each case; a leftover 1e-12 would change the counts of the
        // next one.
        m_quadrature.SetLimits(model);
        m_quadrature.SetTolerances(c.tolerance, c.tolerance);

        const double directTip = m_quadrature.Integrate(model, WEIGHT_TIP);
        // Read before the next Integrate, because the count is that of the latest integral.
        const int directTipEvaluations = m_quadrature.Evaluations();
        const double directHandle = m_quadrature.Integrate(model, WEIGHT_HANDLE);
        const int directHandleEvaluations = m_quadrature.Evaluations();
        EXPECT_EQ(directTipEvaluations, c.tipEvaluations);
        EXPECT_EQ(directHandleEvaluations, c.handleEvaluations);

        const LineIntegrals both = m_quadrature.IntegrateBoth(model);
        EXPECT_EQ(Bits(both.tip), Bits(directTip)) << both.tip << " " << directTip;
        EXPECT_EQ(Bits(both.handle), Bits(directHandle)) << both.handle << " " << directHandle;
        EXPECT_EQ(both.tipEvaluations, directTipEvaluations);
        EXPECT_EQ(both.handleEvaluations, directHandleEvaluations);
        EXPECT_EQ(both.dragTerms, c.dragTerms);
    }
}

TEST_F(SharedDragTerms, CalculateGivesTheDirectIntegralsAndCounts) {
    for (const SharedCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CLineModel model;
        c.setUp(model);
        m_quadrature.SetLimits(model);
        m_quadrature.SetTolerances(c.tolerance, c.tolerance);
        LineResults results;
        model.Calculate(&results, UNITS_SI, m_quadrature);

        // The figures that each integral gives, from the integrals computed one by one.
        CLineModel direct;
        c.setUp(direct);
        direct.PrepareIntegrand();
        const double tipCd =
            CLineModel::EffectiveLineCd(m_quadrature.Integrate(direct, WEIGHT_TIP));
        const double handleCd =
            CLineModel::EffectiveLineCd(m_quadrature.Integrate(direct, WEIGHT_HANDLE));
        const double N = direct.m_numLines;
        const double d = direct.m_lineDiameter;
        const double L = direct.m_lineLength;
        const double rho = direct.m_caseAir.m_humidDensity;
        const double R = direct.m_circleRadius;
        const double m = direct.m_weight;
        // The upwind speed as a share of the airspeed: a wind of 10 at 53 gives 1 - 10 / 53 =
        // 0.811. It enters squared through the tension, while the airspeed itself cancels between
        // drag and tension.
        const double share = 1.0 - direct.m_windRatio;
        // The result is compared bit by bit, so the order of the factors matters as much as their
        // values. The weight 1/12 is a third of the tip's 1/4.
        const double handleSlope =
            N * d * handleCd * L * 0.08333333333333333 * rho * R / (share * m * share * 2.0);
        EXPECT_EQ(Bits(results.linesDragArea), Bits(N * d * tipCd * L * 0.25));
        EXPECT_EQ(Bits(results.projectedOffset), Bits(L * handleSlope * 100.0));
        EXPECT_EQ(model.m_tipEvaluations, c.tipEvaluations);
        EXPECT_EQ(model.m_handleEvaluations, c.handleEvaluations);
    }
}

TEST(LineIntegrand, TakesBackOnlyTheTermsOfTheSameAbscissae) {
    CLineModel model;
    SetNewCase(model);
    model.PrepareIntegrand();
    const double x[8] = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75};
    double nearby[8];
    std::copy(std::begin(x), std::end(x), nearby);
    // Moves the last abscissa to the next double and leaves the other seven equal, so a check that
    // stopped short of the end would wrongly take the batch as known.
    nearby[7] = std::nextafter(x[7], 1.0);

    CLineIntegrand direct(model);
    double tip[8], handle[8], nearbyTip[8];
    direct.Values(WEIGHT_TIP, x, tip, 8);
    CLineIntegrand other(model);
    other.Values(WEIGHT_HANDLE, x, handle, 8);
    other.Values(WEIGHT_TIP, nearby, nearbyTip, 8);

    CLineIntegrand shared(model);
    double both[2][8], again[8], once[8];
    shared.BothValues(x, both[0], both[1], 8);
    shared.Values(WEIGHT_TIP, x, again, 8);
    // BothValues computes the 8 terms once for both weightings, and the call after it takes those
    // 8 back.
    EXPECT_EQ(shared.ComputedTerms(), 8);
    EXPECT_EQ(shared.ReusedTerms(), 8);
    // One abscissa a bit apart: the batch is computed afresh.
    shared.Values(WEIGHT_TIP, nearby, once, 8);
    // 8 + 8 = 16, not 9: one changed abscissa discards the whole batch, including the seven that
    // still match.
    EXPECT_EQ(shared.ComputedTerms(), 16);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Bits(both[0][i]), Bits(tip[i])) << i;
        EXPECT_EQ(Bits(both[1][i]), Bits(handle[i])) << i;
        EXPECT_EQ(Bits(again[i]), Bits(tip[i])) << i;
        EXPECT_EQ(Bits(once[i]), Bits(nearbyTip[i])) << i;
    }
}
