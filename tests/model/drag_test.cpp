/*
 * Checks the pieces that the line's figures are built from: the drag coefficient over the Reynolds
 * number, the safe load over the diameter in mils, and the drag terms along the line. The
 * coefficient and the load are tried at known points and at the edges of their ranges. The drag
 * terms are checked one at a time against the batch computation with the weights applied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/line_integrand.h"
#include "model/line_model.h"
#include "model/line_safe_load.h"
#include "tests/support/printed.h"

TEST(DragCoefficient, FitConstants) {
    const CLineModel model;
    // The constants are logarithms: exp(1.6095070) = 5.000345 is the coefficient at the low end.
    // With the slope, 1.6095070 - 0.233 * ln(1000) = 0, so the coefficient is 1 at Reynolds 1000.
    EXPECT_TRUE(MatchesPrinted(model.m_lnCdLow, "1.6095070"));
    EXPECT_TRUE(MatchesPrinted(model.m_cdA, "9.6295067"));
    EXPECT_TRUE(MatchesPrinted(model.m_cdB, "-2.5550277"));
    EXPECT_TRUE(MatchesPrinted(model.m_cdC, "0.16807397"));
    EXPECT_EQ(model.m_cdSlope, -0.233);
    EXPECT_EQ(model.m_lnCdHigh, std::log(1.2));
}

TEST(DragCoefficient, Ranges) {
    struct Case {
        double reynolds;
        const char* cd;
    };
    // At Reynolds 100 the sloping range gives exp(1.609507 - 0.233 * 4.60517) = 1.710015. At 1 and
    // below, zero and negative numbers included, the value stays constant; from 10000 up it stays
    // at 1.2.
    const Case cases[] = {
        {-5, "5.000345"},     {0, "5.000345"},    {0.5, "5.000345"},  {1, "5.000345"},
        {10, "2.924152"},     {100, "1.710015"},  {1000, "1.000000"}, {2000, "0.922423"},
        {3000, "0.948266"},   {4000, "1.000000"}, {6000, "1.133892"}, {8000, "1.187094"},
        {10000, "1.2000000"}, {1e6, "1.2000000"},
    };
    const CLineModel model;
    for (const Case& c : cases) {
        EXPECT_TRUE(MatchesPrinted(model.DragCoefficient(c.reynolds), c.cd)) << "Re " << c.reynolds;
    }
}

TEST(DragCoefficient, ContinuousAtTheBreakpoints) {
    const CLineModel model;
    for (double re : {1.0, 1000.0, 4000.0, 10000.0}) {
        // Steps of 1e-12 to either side land in neighbouring ranges, so a mismatch of their
        // formulas at the joint would show as a jump.
        const double below = model.DragCoefficient(re * (1 - 1e-12));
        const double above = model.DragCoefficient(re * (1 + 1e-12));
        EXPECT_NEAR(below, above, 1e-9) << "Re " << re;
    }
}

TEST(DragCoefficient, NotANumberTakesTheTopRange) {
    const CLineModel model;
    // The expected value goes through log and exp, since that round trip may miss 1.2 in the last
    // bit and the comparison is exact.
    EXPECT_EQ(model.DragCoefficient(std::numeric_limits<double>::quiet_NaN()),
              std::exp(std::log(1.2)));
}

TEST(LineSafeLoad, FitValues) {
    struct Case {
        double mils;
        const char* pounds;
    };
    // The last row shows that the fit is returned as it is, without a floor at 0.
    const Case cases[] = {
        {8, "17.6117"},   {10, "27.3934"}, {15, "60.3769"},
        {21, "114.7636"}, {50, "530.181"}, {100, "-23139."},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(MatchesPrinted(LineSafeLoad(c.mils), c.pounds)) << c.mils << " mils";
    }
}

TEST(LineSafeLoad, PeaksNearTheFitLimitAndThenTurnsNegative) {
    EXPECT_GT(LineSafeLoad(SAFE_LOAD_FIT_PEAK_MILS), LineSafeLoad(SAFE_LOAD_FIT_PEAK_MILS - 0.5));
    EXPECT_GT(LineSafeLoad(SAFE_LOAD_FIT_PEAK_MILS), LineSafeLoad(SAFE_LOAD_FIT_PEAK_MILS + 0.5));
    EXPECT_NEAR(LineSafeLoad(SAFE_LOAD_FIT_PEAK_MILS), 546.0, 0.5);
    EXPECT_GT(LineSafeLoad(66.8), 0.0);
    EXPECT_LT(LineSafeLoad(67.0), 0.0);
}

TEST(DragTerm, IsTheIntegrandWithoutItsWeight) {
    // A headwind and a leading handle, so that the cross-flow changes sign along the line.
    CLineModel model;
    model.SetGeometry(15.92, 2.0, 0.337, -150.0);
    model.SetSpeeds(53, -20);
    // Called after the setters, so that what it prepares belongs to this geometry and wind.
    model.PrepareIntegrand();
    const double x[] = {0.0, 0.01, 0.1, 0.4, 0.75, 0.978832, 1.0};
    constexpr int n = static_cast<int>(std::size(x));
    double drag[n];
    model.DragTerms(x, drag, n);
    for (const std::int32_t weighting : {WEIGHT_TIP, WEIGHT_HANDLE}) {
        double f[n];
        CLineIntegrand::Weigh(weighting, drag, x, f, n);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(x[i]);
            const double g = model.DragTerm(x[i]);
            // The factors stand in the order that gives the same rounding as Weigh; regrouping
            // them could change the last bit and fail the exact comparison.
            EXPECT_EQ(weighting == WEIGHT_TIP ? g * x[i] * LINE_TIP_WEIGHT
                                              : g * (1.0 - x[i]) * LINE_HANDLE_WEIGHT,
                      f[i]);
        }
    }
    // Confirms the premise of the case: the drag term is negative at the handle end, x = 0, and
    // positive at the tip, x = 1.
    EXPECT_LT(model.DragTerm(0.0), 0.0);
    EXPECT_GT(model.DragTerm(1.0), 0.0);
}
