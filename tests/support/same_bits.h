// Results compared bit for bit: a NaN equals itself, 0.0 and -0.0 differ.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "model/line_results.h"

// Compares doubles by their 64-bit patterns, and two LineResults through RESULT_FIELDS, stopping
// at the first difference, which the failure message names.
inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline ::testing::AssertionResult SameBits(const LineResults& a, const LineResults& b) {
    for (const ResultField& f : RESULT_FIELDS) {
        // Two NaNs with different payloads fail here, though both may print alike.
        if (!SameBits(a.*f.member, b.*f.member)) {
            return ::testing::AssertionFailure()
                   << f.name << ": " << a.*f.member << " against " << b.*f.member;
        }
    }
    // The loop does not cover numLines, so without this check differing counts would pass.
    if (a.numLines != b.numLines) {
        return ::testing::AssertionFailure()
               << "numLines: " << a.numLines << " against " << b.numLines;
    }
    return ::testing::AssertionSuccess();
}
