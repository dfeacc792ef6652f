/*
 * Places the points of a grid and decides whether it may be computed. ValuesAt splits a point
 * number into one index per axis, At turns an index into a value, and TypeValues writes the values
 * over a set of inputs. CheckSweepGrid settles the shape and the total first, then walks each axis
 * through the same At, so the values it passes are those ValuesAt yields. Points and ValuesAt
 * check nothing themselves.
 */
#include "analysis/sweep_grid.h"

#include <cmath>

#include "base/number_text.h"

double SweepAxis::At(std::int64_t k) const {
    // Also keeps a count of 1 from dividing by zero steps, since k = 0 then returns here.
    if (k == count - 1) {
        return to;
    }
    const double steps = static_cast<double>(count - 1);
    // Multiplying before dividing keeps whole steps whole: 1 to 9 in 5 points gives 1 + 3 * 8 / 4
    // = 7 at k = 3.
    const double v = from + static_cast<double>(k) * (to - from) / steps;
    if (std::isfinite(v) || !std::isfinite(from) || !std::isfinite(to)) {
        return v;
    }
    // k (to - from), or the span itself, is beyond a double: half the span, which a double
    // always holds, scaled by the fraction first and added twice, stays between FROM and TO.
    const double half = (to * 0.5 - from * 0.5) * (static_cast<double>(k) / steps);
    // From -1.5e308 to 1.5e308 in 3 points, k = 1 has half = 0.75e308, and the additions give
    // -0.75e308, then 0.
    return from + half + half;
}

std::int64_t SweepGrid::Points() const {
    std::int64_t points = 1;
    for (const SweepAxis& axis : axes) {
        points *= axis.count;
    }
    return points;
}

std::array<double, MAX_SWEEP_AXES> SweepGrid::ValuesAt(std::int64_t k) const {
    std::array<double, MAX_SWEEP_AXES> values{};
    // The remainder is this axis's index and the quotient goes on to the axis before: with counts
    // 3 and 4, k = 6 gives index 2 on the last axis and 1 on the first.
    for (std::size_t i = axes.size(); i-- > 0;) {
        values[i] = axes[i].At(k % axes[i].count);
        k /= axes[i].count;
    }
    return values;
}

void SweepGrid::TypeValues(const std::array<double, MAX_SWEEP_AXES>& values,
                           CaseInputs& base) const {
    for (std::size_t i = 0; i < axes.size(); ++i) {
        InputInfoOf(axes[i].input).Set(base, values[i]);
    }
}

namespace {

// Each axis is walked on its own, not in combination: 1000 x 1000 points take 2000 checks.
std::optional<SweepRefusal> CheckPoints(const SweepAxis& axis, std::size_t index) {
    using Kind = SweepRefusal::Kind;
    const InputInfo& input = InputInfoOf(axis.input);
    const auto refuse = [&](Kind kind, std::int64_t k, double v, const std::string& what) {
        return SweepRefusal{kind, index, k, v,
                            "the " + std::string(input.noun) + " " + ShortestText(v) + " (point " +
                                std::to_string(k + 1) + " of " + std::to_string(axis.count) + ") " +
                                what};
    };
    // Tested before At is used: 0 to infinity would make point 0 a NaN, from 0 times infinity.
    if (!std::isfinite(axis.from) || !std::isfinite(axis.to)) {
        return SweepRefusal{Kind::NotFinite, index, 0, axis.from,
                            "the " + std::string(input.noun) + " from " + ShortestText(axis.from) +
                                " to " + ShortestText(axis.to) +
                                " is not a range of finite numbers"};
    }
    for (std::int64_t k = 0; k < axis.count; ++k) {
        const double v = axis.At(k);
        if (input.wholeNumber && v != std::floor(v)) {
            return refuse(Kind::NotWhole, k, v, "is not a whole number");
        }
        if (!input.Accepts(v)) {
            return refuse(Kind::OutOfRange, k, v,
                          "is outside the input sheet's range " + ShortestText(input.min) + " to " +
                              ShortestText(input.max));
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<SweepRefusal> CheckSweepGrid(const SweepGrid& grid) {
    using Kind = SweepRefusal::Kind;
    // The upper limit also keeps ValuesAt within its fixed array.
    if (grid.axes.empty() || grid.axes.size() > MAX_SWEEP_AXES) {
        return SweepRefusal{Kind::NoAxis, 0, 0, 0.0, "a sweep varies one or two inputs"};
    }
    for (std::size_t i = 0; i < grid.axes.size(); ++i) {
        if (const InputInfo& input = InputInfoOf(grid.axes[i].input); !IsComputedWith(input)) {
            return SweepRefusal{Kind::NotComputed, i, 0, 0.0, NotComputedText(input)};
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (grid.axes[j].input == grid.axes[i].input) {
                return SweepRefusal{Kind::SameInput, i, 0, 0.0,
                                    "the " + std::string(InputInfoOf(grid.axes[i].input).noun) +
                                        " is varied twice"};
            }
        }
        // Must precede the total below, which divides by each count.
        if (grid.axes[i].count < 2) {
            return SweepRefusal{Kind::TooFewPoints, i, 0, 0.0,
                                "a varied input needs 2 points or more"};
        }
    }
    std::int64_t points = 1;
    std::string product;
    for (const SweepAxis& axis : grid.axes) {
        product += (product.empty() ? "" : " x ") + std::to_string(axis.count);
        // Compared before the product is taken, so that it cannot overflow.
        if (points > MAX_SWEEP_POINTS / axis.count) {
            // One past the limit marks the excess and stays, as a further axis lands here again.
            // For 5000 x 3000, 5000 exceeds 10,000,000 / 3000 = 3333.
            points = MAX_SWEEP_POINTS + 1;
        } else {
            points *= axis.count;
        }
    }
    if (points > MAX_SWEEP_POINTS) {
        return SweepRefusal{Kind::TooManyPoints, grid.axes.size() - 1, 0, 0.0,
                            "the sweep has " + product + " points, more than " +
                                std::to_string(MAX_SWEEP_POINTS) + " in all"};
    }
    for (std::size_t i = 0; i < grid.axes.size(); ++i) {
        if (auto refusal = CheckPoints(grid.axes[i], i)) {
            return refusal;
        }
    }
    return std::nullopt;
}
