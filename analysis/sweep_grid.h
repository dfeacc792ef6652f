// The points of a sweep: one or two inputs, each over evenly spaced values, and the input
// sheet's gate applied to every point before anything is computed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/case_inputs.h"

constexpr std::int64_t MAX_SWEEP_POINTS = 10'000'000;
constexpr std::size_t MAX_SWEEP_AXES = 2;

// One varied input: `count` values from `from` to `to`, both included.
struct SweepAxis {
    InputId input = InputId::Airspeed;
    double from = 0.0;
    double to = 0.0;
    std::int64_t count = 0;

    // Point k: from + k (to - from) / (count - 1); the last point is exactly `to`. Where that
    // would overflow, the same point is computed from half the span.
    double At(std::int64_t k) const;
};

// The grid of one or two axes. Points are numbered with the last axis varying fastest, as
// nested loops in the order the axes are given.
struct SweepGrid {
    std::vector<SweepAxis> axes;

    std::int64_t Points() const;
    // The value of each axis at point k.
    std::array<double, MAX_SWEEP_AXES> ValuesAt(std::int64_t k) const;
    // `base` with the values of point k typed over it.
    void TypeValues(const std::array<double, MAX_SWEEP_AXES>& values, CaseInputs& base) const;
};

// Why a grid is refused, naming the axis (its position in `axes`) it is about.
struct SweepRefusal {
    enum class Kind {
        NoAxis,         // no input varied, or more than MAX_SWEEP_AXES
        SameInput,      // one input varied twice
        NotComputed,    // an input that is no input of the computation (a timing at the field)
        TooFewPoints,   // a count below 2
        TooManyPoints,  // more than MAX_SWEEP_POINTS in all
        NotFinite,      // an end of the range that is not a finite number
        NotWhole,       // a point of the number of lines that is not a whole number
        OutOfRange,     // a point outside the input sheet's range
    };
    Kind kind;
    std::size_t axis = 0;
    std::int64_t point = 0;  // the first point refused, for NotFinite, NotWhole, OutOfRange
    double value = 0.0;
    std::string text;  // what is wrong, in a sentence without the front end's option syntax
};

// Checks the grid as the input sheet would check each of its points; nothing when it passes.
std::optional<SweepRefusal> CheckSweepGrid(const SweepGrid& grid);
