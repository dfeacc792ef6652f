/*
 * Checks piecewise linear lookup in a table: the interval an argument falls in, the fraction of
 * the way through it and the value, inside the table and beyond its ends. Locate returns the
 * interval and writes the fraction through its second argument. The check for strictly increasing
 * abscissae is tested as well, both at run time and at compile time.
 */
#include "numerics/ord_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kX[] = {0.0, 4.0, 8.0};
// The slopes, 10/4 = 2.5 and 20/4 = 5, differ, so a value taken from the wrong interval shows
// everywhere but at 4, where the two meet.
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
        // At 10 the last interval goes on with its slope: 40 + 2 * 5 = 50. At -2 the first one
        // does: 10 - 2 * 2.5 = 5.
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
    // The index stays a valid one, while the fraction carries the NaN on instead of a plausible
    // number.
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
    // The slope is 1/2, so 9 gives (9 - 1) * 0.5 = 4.
    EXPECT_DOUBLE_EQ(table.Value(9.0), 4.0);
}

TEST(OrdDvec, StrictlyIncreasingRefusesRepeatsFallsAndNotANumber) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<double> x;
        bool increasing;
    };
    // With fewer than two rows there is no pair to break the order, so the answer is true. -0.0
    // compares equal to 0.0 and therefore counts as a repeat.
    const Case cases[] = {
        {"rising", {0.0, 4.0, 8.0}, true},
        {"rising through infinities", {-inf, 0.0, inf}, true},
        {"one row", {3.0}, true},
        {"no rows", {}, true},
        {"a repeat", {0.0, 1.0, 1.0}, false},
        {"a fall", {0.0, 2.0, 1.0}, false},
        {"not a number inside", {0.0, nan, 1.0}, false},
        {"not a number at the end", {0.0, 1.0, nan}, false},
        {"infinity twice", {0.0, inf, inf}, false},
        {"-0 after 0", {0.0, -0.0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrictlyIncreasing(c.x), c.increasing) << c.what;
    }
    // A constant table is checked where it is compiled.
    static_assert(StrictlyIncreasing(kX));
    static constexpr double kFalling[] = {1.0, 0.0};
    static_assert(!StrictlyIncreasing(kFalling));
}

TEST(OrdDvec, NoRowsBuildsNothingToLookUp) {
    const OrdDvec empty(0, nullptr);
    EXPECT_EQ(empty.Count(), 0u);
}
