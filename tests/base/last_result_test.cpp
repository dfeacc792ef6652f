/*
 * Checks that CLastResult hands back its remembered result when the arguments match the last ones
 * and otherwise calls the given function again. Counters captured by the lambdas show how often
 * that function ran.
 */
#include "base/last_result.h"

#include <gtest/gtest.h>

#include <limits>

TEST(LastResult, WorksOutAgainOnlyForOtherBits) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::array<double, 2> first, second;
        bool computedAgain;
    };
    // Neither == nor equal bits alone would satisfy all rows: == takes -0.0 for 0.0, while equal
    // bits would match a NaN with itself.
    const Case cases[] = {
        {"the same arguments", {1.5, 2.0}, {1.5, 2.0}, false},
        {"another second argument", {1.5, 2.0}, {1.5, 2.5}, true},
        {"another first argument", {1.5, 2.0}, {1.25, 2.0}, true},
        {"minus zero is not zero", {0.0, 2.0}, {-0.0, 2.0}, true},
        {"not a number never matches", {nan, 2.0}, {nan, 2.0}, true},
        {"after a number that is not one", {nan, 2.0}, {1.5, 2.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLastResult<int, 2> last;
        int calls = 0;
        // The result is the number of the call, so 1 means remembered and 2 means worked out
        // again.
        const auto compute = [&calls] { return ++calls; };
        EXPECT_EQ(last.Get(c.first, compute), 1);
        EXPECT_EQ(last.Get(c.second, compute), c.computedAgain ? 2 : 1);
        EXPECT_EQ(calls, c.computedAgain ? 2 : 1);
    }
}

TEST(LastResult, RemembersOnlyTheLastArguments) {
    CLastResult<double, 1> last;
    int calls = 0;
    const auto square = [&calls](double x) {
        return [&calls, x] {
            ++calls;
            return x * x;
        };
    };
    EXPECT_EQ(last.Get({3.0}, square(3.0)), 9.0);
    EXPECT_EQ(last.Get({4.0}, square(4.0)), 16.0);
    // 4.0 has displaced 3.0, so this is a third call.
    EXPECT_EQ(last.Get({3.0}, square(3.0)), 9.0);
    EXPECT_EQ(calls, 3);
}
