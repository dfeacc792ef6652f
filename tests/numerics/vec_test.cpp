/*
 * Checks that a vector of doubles copies the values it is given, holds zeros when given a null
 * pointer, and shares no storage with its copies.
 */
#include "numerics/vec.h"

#include <gtest/gtest.h>

TEST(CVec, NullValuesGiveZeros) {
    CVec v(4, nullptr);
    ASSERT_EQ(v.Count(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v.At(i), 0.0);
    }
}

TEST(CVec, CopiesValuesAndOwnsThem) {
    double values[] = {1.5, -2.25, 3e300};
    CVec v(3, values);
    values[0] = 99.0;  // the vector holds its own copy
    EXPECT_EQ(v.At(0), 1.5);
    EXPECT_EQ(v.At(1), -2.25);
    EXPECT_EQ(v.At(2), 3e300);
    EXPECT_EQ(v.Data()[1], -2.25);
}

TEST(CVec, EmptyVector) {
    CVec v(0, nullptr);
    EXPECT_EQ(v.Count(), 0u);
}

TEST(CVec, CopiesAreIndependent) {
    const double values[] = {1.0, 2.0};
    CVec a(2, values);
    CVec b(a);
    b.At(0) = 5.0;
    EXPECT_EQ(a.At(0), 1.0);
    CVec c(1, nullptr);
    c = a;
    // Assignment takes over the length too: c had one element and now has two.
    EXPECT_EQ(c.Count(), 2u);
    EXPECT_NE(c.Data(), a.Data());
    EXPECT_EQ(c.At(1), 2.0);
}
