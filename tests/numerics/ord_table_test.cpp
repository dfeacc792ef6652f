#include "numerics/ord_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kX[] = {0.0, 4.0, 8.0};
const double kY[] = {10.0, 20.0, 40.0};

struct Case {
    double x;
    int interval;
    double value;
};

// Inner abscissae belong to the interval on their left; outside, the ends are extended.
const Case kCases[] = {
    {2.0, 0, 15.0}, {4.0, 0, 20.0}, {4.5, 1, 22.5},  {6.0, 1, 30.0},
    {0.0, 0, 10.0}, {8.0, 1, 40.0}, {10.0, 1, 50.0}, {-2.0, 0, 5.0},
};

}  // namespace

TEST(OrdTable, IntervalAndValue) {
    const OrdTable table(3, kX, kY);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.x);
        double t = 0.0;
        EXPECT_EQ(table.Locate(c.x, t), c.interval);
        EXPECT_DOUBLE_EQ(table.Value(c.x), c.value);
    }
}

TEST(OrdTable, LocateFractionAtAnInnerAbscissaIsOne) {
    const OrdTable table(3, kX, kY);
    double t = 0.0;
    EXPECT_EQ(table.Locate(4.0, t), 0);
    EXPECT_EQ(t, 1.0);
    EXPECT_EQ(table.Locate(0.0, t), 0);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(table.Locate(8.0, t), 1);
    EXPECT_EQ(t, 1.0);
}

TEST(OrdTable, NotANumberLandsInTheFirstInterval) {
    const OrdTable table(3, kX, kY);
    double t = 0.0;
    EXPECT_EQ(table.Locate(std::numeric_limits<double>::quiet_NaN(), t), 0);
    EXPECT_TRUE(std::isnan(t));
}

TEST(OrdTable, TwoRowsUseIntervalZeroEverywhere) {
    const double x[] = {1.0, 3.0};
    const double y[] = {0.0, 1.0};
    const OrdTable table(2, x, y);
    for (double arg : {-5.0, 1.0, 2.0, 3.0, 9.0}) {
        double t = 0.0;
        EXPECT_EQ(table.Locate(arg, t), 0);
    }
    EXPECT_DOUBLE_EQ(table.Value(9.0), 4.0);
}

TEST(OrdDvecDeathTest, RefusesAbscissaeThatAreNotStrictlyIncreasing) {
    const double repeated[] = {0.0, 1.0, 1.0};
    const double falling[] = {0.0, 2.0, 1.0};
    const double withNan[] = {0.0, std::numeric_limits<double>::quiet_NaN(), 1.0};
    for (const double* x : {repeated, falling, withNan}) {
        EXPECT_EXIT(OrdDvec(3, x), ::testing::ExitedWithCode(1),
                    "Non monotone--increasing OrdDvec class memberProgram stop");
    }
}

TEST(OrdDvec, NoRowsBuildsNothingToLookUp) {
    const OrdDvec empty(0, nullptr);
    EXPECT_EQ(empty.Count(), 0u);
}
