#include "model/line_integrand.h"

#include <gtest/gtest.h>

#include <bit>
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
    int tipEvaluations;
    int handleEvaluations;
    int reused;  // drag terms that the handle-weighted integral takes back
};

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
         SetNewCase(m);
         m.SetSpeeds(53, 10);
     },
     33, 33, 33},
    {"one thick fast line", [](CLineModel& m) { Set(m, 1, 3.5, 150, 0, 20, 0, 0, 0); }, 33, 33, 33},
    // The cross-flow changes sign along the line: the handle-weighted integral halves one more
    // interval than the tip-weighted one, and finds the tip's terms again after it.
    {"tailwind beyond the foot point",
     [](CLineModel& m) { Set(m, 2, 0.09, 84, -23, 40, 0, 0, 34); }, 33, 49, 33},
    // A short line on a wide handle: here the tip-weighted integral halves once more, and the
    // handle-weighted one passes over the terms that it does not need.
    {"short line, wide handle", [](CLineModel& m) { Set(m, 2, 0.5, 10, 0, 2, 1.6, 0, -128); }, 49,
     33, 33},
    // Every point is 0 and both integrals run into the budget: only the batches kept are
    // taken back, the rest is computed.
    {"covered line", [](CLineModel& m) { m.SetGeometry(10, 0, 10, 0); }, 3857, 3857,
     9 + (CLineIntegrand::KEPT_BATCHES - 1) * 8},
    {"cover longer than the line", [](CLineModel& m) { m.SetGeometry(10, 0, 15, 0); }, 33, 33, 33},
};

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

class SharedDragTerms : public WithQuadrature {};

}  // namespace

// Each integral with an integrand of its own computes every drag term itself: the reference.
TEST_F(SharedDragTerms, SameBitsAndCountsAsTheDirectComputation) {
    for (const SharedCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CLineModel model;
        c.setUp(model);
        model.PrepareIntegrand();
        m_quadrature.SetLimits(model);

        model.m_weightingMode = WEIGHT_TIP;
        const double directTip = m_quadrature.Integrate(model);
        const int directTipEvaluations = m_quadrature.Evaluations();
        model.m_weightingMode = WEIGHT_HANDLE;
        const double directHandle = m_quadrature.Integrate(model);
        const int directHandleEvaluations = m_quadrature.Evaluations();

        CLineIntegrand shared(model);
        model.m_weightingMode = WEIGHT_TIP;
        const double tip = m_quadrature.Integrate(shared);
        EXPECT_EQ(m_quadrature.Evaluations(), directTipEvaluations);
        model.m_weightingMode = WEIGHT_HANDLE;
        const double handle = m_quadrature.Integrate(shared);
        EXPECT_EQ(m_quadrature.Evaluations(), directHandleEvaluations);

        EXPECT_EQ(Bits(tip), Bits(directTip)) << tip << " " << directTip;
        EXPECT_EQ(Bits(handle), Bits(directHandle)) << handle << " " << directHandle;
        EXPECT_EQ(directTipEvaluations, c.tipEvaluations);
        EXPECT_EQ(directHandleEvaluations, c.handleEvaluations);
        EXPECT_EQ(shared.ReusedTerms(), c.reused);
        EXPECT_EQ(shared.ComputedTerms() + shared.ReusedTerms(),
                  c.tipEvaluations + c.handleEvaluations);
    }
}

TEST_F(SharedDragTerms, CalculateGivesTheDirectIntegralsAndCounts) {
    for (const SharedCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CLineModel model;
        c.setUp(model);
        m_quadrature.SetLimits(model);
        LineResults results;
        model.Calculate(&results, UNITS_SI, m_quadrature);

        CLineModel direct;
        c.setUp(direct);
        direct.PrepareIntegrand();
        direct.m_weightingMode = WEIGHT_HANDLE;
        direct.SetEffectiveLineCd(m_quadrature.Integrate(direct));
        EXPECT_EQ(Bits(model.m_effectiveCd), Bits(direct.m_effectiveCd));
        EXPECT_EQ(model.m_tipEvaluations, c.tipEvaluations);
        EXPECT_EQ(model.m_handleEvaluations, c.handleEvaluations);
    }
}

// Whatever the tip-weighted integral kept, a point it never asked for is computed afresh.
TEST_F(SharedDragTerms, AHandleIntegralOnItsOwnComputesEveryTerm) {
    CLineModel model;
    SetNewCase(model);
    model.PrepareIntegrand();
    m_quadrature.SetLimits(model);
    model.m_weightingMode = WEIGHT_HANDLE;
    CLineIntegrand alone(model);
    m_quadrature.Integrate(alone);
    EXPECT_EQ(alone.ReusedTerms(), 0);
    EXPECT_EQ(alone.ComputedTerms(), 33);
}
