/*
 * Checks the numerical integration of a line model's tip and handle integrands: printed values,
 * evaluation counts, empty and reversed intervals, and the handling of tolerances. The tests that
 * integrate first set up a model, then hand it to SetLimits and only then call Integrate. All but
 * the last of them call PrepareIntegrand in between, after the setters. UpperLimit and Evaluations
 * are read back from the integrator, so they describe its latest SetLimits and Integrate.
 */
#include "model/quadrature.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/line_model.h"
#include "tests/model/new_case.h"
#include "tests/support/printed.h"

namespace {

// The expected figures are kept as text, so the number of printed digits stays with each value
// when MatchesPrinted compares it.
struct IntegralCase {
    const char* what;
    std::function<void(CLineModel&)> setUp;
    const char* reynolds;
    const char* tip;
    const char* handle;
    int evaluations;  // each integral; 0: not checked
};

const IntegralCase kIntegrals[] = {
    {"fresh model", [](CLineModel&) {}, "205.38", "1.535462", "1.664763", 33},
    {"new case", SetNewCase, "1088.50", "0.968260", "1.153557", 33},
    {"new case with wind",
     [](CLineModel& m) {
         // SetNewCase sets the second speed to 0, so the wind has to be put in after it, not
         // before.
         SetNewCase(m);
         m.SetSpeeds(53, 10);
     },
     "1088.50", "1.102858", "1.689620", 0},
    // Cd is 1.2 over most of the line; the slow stretch near the handle pulls it just below.
    {"one thick fast line",
     [](CLineModel& m) {
         m.SetNumLines(1);
         m.SetLineDiameter(3.5);
         m.SetSpeeds(150, 0);
         m.SetGeometry(20, 0, 0, 0);
     },
     "35941.19", "1.199833", "1.196735", 0},
};

class Quadrature : public ::testing::Test {
protected:
    void SetUp() override { m_quadrature.SetTolerances(1e-5, 1e-5); }

    double Integrate(const CLineModel& model, std::int32_t weighting) {
        return m_quadrature.Integrate(model, weighting);
    }

    CQuadrature m_quadrature;
};

}  // namespace

TEST_F(Quadrature, LineIntegrals) {
    for (const IntegralCase& c : kIntegrals) {
        SCOPED_TRACE(c.what);
        CLineModel model;
        c.setUp(model);
        model.PrepareIntegrand();
        m_quadrature.SetLimits(model);
        EXPECT_TRUE(MatchesPrinted(model.m_reynolds, c.reynolds));
        EXPECT_TRUE(MatchesPrinted(Integrate(model, WEIGHT_TIP), c.tip));
        // The count is 33 after either integral, so it starts anew with each Integrate and must be
        // read before the next one.
        if (c.evaluations != 0) {
            EXPECT_EQ(m_quadrature.Evaluations(), c.evaluations);
        }
        EXPECT_TRUE(MatchesPrinted(Integrate(model, WEIGHT_HANDLE), c.handle));
        if (c.evaluations != 0) {
            EXPECT_EQ(m_quadrature.Evaluations(), c.evaluations);
        }
    }
}

TEST_F(Quadrature, EmptyIntervalGivesZeroThroughTheBudgetBranch) {
    CLineModel model;
    // The third argument equals the line length, which brings the upper limit to 1 - 10/10 = 0.
    model.SetGeometry(10, 0, 10, 0);
    model.PrepareIntegrand();
    m_quadrature.SetLimits(model);
    EXPECT_EQ(m_quadrature.UpperLimit(), 0.0);
    for (std::int32_t weighting : {WEIGHT_TIP, WEIGHT_HANDLE}) {
        EXPECT_EQ(Integrate(model, weighting), 0.0);
        // A count above the budget shows that the zero came by way of the budget branch and not
        // from an early return.
        EXPECT_GT(m_quadrature.Evaluations(), CQuadrature::EVALUATION_BUDGET);
        // The budget doubles once; the coarse finish stays well inside the doubled budget.
        EXPECT_LE(m_quadrature.Evaluations(), 2 * CQuadrature::EVALUATION_BUDGET);
    }
}

TEST_F(Quadrature, NegativeUpperLimitIntegratesBackwards) {
    CLineModel model;
    // With 15 against a length of 10 the upper limit is 1 - 15/10 = -0.5; it is not clamped to 0.
    model.SetGeometry(10, 0, 15, 0);
    model.PrepareIntegrand();
    m_quadrature.SetLimits(model);
    EXPECT_EQ(m_quadrature.UpperLimit(), -0.5);
    // The integrand is odd-signed past the handle; the value is passed on, whatever it is.
    EXPECT_TRUE(std::isfinite(Integrate(model, WEIGHT_TIP)));
}

TEST_F(Quadrature, PreviousCallHasNoInfluence) {
    CLineModel model;
    model.PrepareIntegrand();
    m_quadrature.SetLimits(model);
    const double first = Integrate(model, WEIGHT_TIP);
    CLineModel other;
    SetNewCase(other);
    other.PrepareIntegrand();
    m_quadrature.SetLimits(other);
    Integrate(other, WEIGHT_HANDLE);
    // The limits still belong to the other model here and must be set again before the first
    // integral is repeated.
    m_quadrature.SetLimits(model);
    EXPECT_EQ(Integrate(model, WEIGHT_TIP), first);
}

TEST(QuadratureSettings, DefaultsAndTolerances) {
    CQuadrature q;
    EXPECT_EQ(q.UpperLimit(), 1.0);
    EXPECT_EQ(q.AbsTolerance(), 0.01);
    EXPECT_EQ(q.RelTolerance(), 0.01);
    // Zero and negative tolerances become 0.1, which is not the default of 0.01.
    q.SetTolerances(0, -1);
    EXPECT_EQ(q.AbsTolerance(), 0.1);
    EXPECT_EQ(q.RelTolerance(), 0.1);
    // Not a number is replaced too, and each tolerance is judged by itself: the valid 1e-5 beside
    // it is kept.
    q.SetTolerances(std::numeric_limits<double>::quiet_NaN(), 1e-5);
    EXPECT_EQ(q.AbsTolerance(), 0.1);
    EXPECT_EQ(q.RelTolerance(), 1e-5);
}

TEST(QuadratureSettings, IntegratesAPolynomialExactly) {
    // With Re0 = 0 the drag coefficient is constant, so the tip integrand is a cubic in x.
    CLineModel model;
    model.SetGeometry(20, 0, 0, 0);
    // These fields are written directly, with no PrepareIntegrand call, so that the integrand has
    // exactly these values.
    model.m_velocitySlope = 1.0;
    model.m_windRatio = 0.0;
    model.m_handleProjection = 0.0;
    model.m_reynolds = 0.0;
    CQuadrature q;
    q.SetTolerances(1e-5, 1e-5);
    q.SetLimits(model);
    // The weighted cubic integrates to 1 over the whole interval, so what remains is the constant
    // coefficient itself.
    EXPECT_NEAR(q.Integrate(model, WEIGHT_TIP), model.DragCoefficient(0.0), 1e-14);
    EXPECT_EQ(q.Evaluations(), 33);
}
