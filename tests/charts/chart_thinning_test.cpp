#include "charts/chart_thinning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// y values at x = 0, 1, 2, ...
std::vector<ChartPoint> Line(const std::vector<double>& ys) {
    std::vector<ChartPoint> line;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        line.push_back({static_cast<double>(i), ys[i]});
    }
    return line;
}

// The y values, with a break written as NaN.
std::vector<double> Ys(const std::vector<ChartPoint>& line) {
    std::vector<double> ys;
    for (const ChartPoint& p : line) {
        ys.push_back(p.y);
    }
    return ys;
}

// Equal, with NaN equal to NaN.
void ExpectSameYs(const std::vector<double>& got, const std::vector<double>& wanted) {
    ASSERT_EQ(got.size(), wanted.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (std::isnan(wanted[i])) {
            EXPECT_TRUE(std::isnan(got[i])) << "point " << i;
        } else {
            EXPECT_EQ(got[i], wanted[i]) << "point " << i;
        }
    }
}

}  // namespace

// Each column keeps its first, lowest, highest and last point; a run of points without a value
// breaks the line once.
TEST(ChartThinning, KeepsEachColumnsExtremesAndBreaksWhereNoValueIs) {
    struct Case {
        const char* name;
        std::vector<double> ys;  // at x = 0, 1, 2, ...
        ChartColumns columns;
        std::vector<double> kept;  // NaN for a break
    };
    const Case cases[] = {
        {"a column per point keeps every point", {3, 1, 4, 1, 5}, {0, 4, 5}, {3, 1, 4, 1, 5}},
        {"one column: first, lowest, highest, last in order",
         {2, 9, 5, -7, 3, 4},
         {0, 5, 1},
         {2, 9, -7, 4}},
        {"the first is the highest: kept once", {9, 1, 5}, {0, 2, 1}, {9, 1, 5}},
        {"two columns", {0, 5, 1, 2, 8, -1, 3, 0}, {0, 7, 2}, {0, 5, 2, 8, -1, 0}},
        {"no columns: nothing thinned", {1, 2, 3, 4}, {0, 3, 0}, {1, 2, 3, 4}},
        {"outside the plot: a column past each edge",
         {7, 6, 5, 4, 3, 2},
         {2, 3, 1},
         {7, 6, 5, 4, 3, 2}},
        {"a plot without width: one column", {1, 3, 2, 0}, {1, 1, 4}, {1, 3, 0}},
        {"one break for a run", {1, 2, NaN, NaN, 3, 4}, {0, 5, 6}, {1, 2, NaN, 3, 4}},
        {"infinities too", {1, INF, 2, -INF, 3}, {0, 4, 5}, {1, NaN, 2, NaN, 3}},
        {"no break at the ends", {NaN, 1, 2, NaN}, {0, 3, 4}, {1, 2}},
        {"nothing to draw", {NaN, INF}, {0, 1, 2}, {}},
        // A column that holds a break holds two pieces, each thinned on its own.
        {"a break inside a column survives thinning",
         {1, 5, 2, NaN, 0, 7, 3},
         {0, 6, 1},
         {1, 5, 2, NaN, 0, 7, 3}},
        {"and without thinning", {1, NaN, 2}, {0, 2, 0}, {1, NaN, 2}},
        // Between its first and last piece, a column keeps the lowest and the highest point.
        {"pieces between the first and the last",
         {0, 1, NaN, 2, NaN, 9, 4, NaN, -3, NaN, 5, 6},
         {0, 11, 1},
         {0, 1, NaN, 9, NaN, -3, NaN, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ChartPoint> line = Line(c.ys);
        ExpectSameYs(Ys(ThinLine(line, c.columns)), c.kept);
    }
}

// A sweep's worth of points in a chart's width: every peak stays, and the line is a few points
// per column, whatever its length.
TEST(ChartThinning, AMillionPointsKeepTheirPeaksInAFewPerColumn) {
    constexpr std::size_t POINTS = 1'000'000;
    constexpr int COLUMNS = 800;
    std::vector<ChartPoint> line(POINTS);
    for (std::size_t i = 0; i < POINTS; ++i) {
        line[i] = {static_cast<double>(i), std::sin(static_cast<double>(i) * 1e-4)};
    }
    line[123'457].y = 50.0;  // one point alone, far above its neighbours
    line[654'321].y = -50.0;
    line[500'000].y = NaN;
    const std::vector<ChartPoint> thin = ThinLine(line, {0, POINTS - 1.0, COLUMNS});
    EXPECT_LE(thin.size(), 4u * COLUMNS + 8);
    std::size_t peaks = 0;
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < thin.size(); ++i) {
        peaks += std::fabs(thin[i].y) == 50.0;
        breaks += IsBreak(thin[i]);
        if (i > 0 && !IsBreak(thin[i]) && !IsBreak(thin[i - 1])) {
            EXPECT_LT(thin[i - 1].x, thin[i].x);
        }
    }
    EXPECT_EQ(peaks, 2u);
    EXPECT_EQ(breaks, 1u);
    EXPECT_EQ(thin.front().x, 0.0);
    EXPECT_EQ(thin.back().x, POINTS - 1.0);

    // Broken at every other point, the line is still a few points per column.
    for (std::size_t i = 1; i < POINTS; i += 2) {
        line[i].y = NaN;
    }
    const std::vector<ChartPoint> broken = ThinLine(line, {0, POINTS - 1.0, COLUMNS});
    EXPECT_LE(broken.size(), 13u * COLUMNS);
    EXPECT_TRUE(std::any_of(broken.begin(), broken.end(), IsBreak));
    for (std::size_t i = 1; i < broken.size(); ++i) {
        EXPECT_FALSE(IsBreak(broken[i]) && IsBreak(broken[i - 1]));
    }
}

TEST(ChartThinning, ALogarithmicAxisColumnsByDecadeAndBreaksAtNoughtOrBelow) {
    // Two columns over 1 to 10^4: 1..99 in the first, 100..10^4 in the second.
    const std::vector<ChartPoint> line = {{1, 5},   {10, 1},   {50, 3},   {99, 4},   {0, 9},
                                          {100, 2}, {1000, 8}, {5000, 6}, {10000, 7}};
    ExpectSameYs(Ys(ThinLine(line, {1, 1e4, 2, true})), {5, 1, 4, NaN, 2, 8, 7});
    // Against the x order too: a sweep may run downwards.
    const std::vector<ChartPoint> down = {{10000, 7}, {5000, 6}, {1000, 8}, {100, 2}, {-1, 3}};
    ExpectSameYs(Ys(ThinLine(down, {1, 1e4, 2, true})), {7, 8, 2});
}
