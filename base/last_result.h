// The result of a costly pure function for the last arguments it was worked out for. A case is
// set again and again to the same values, and the same arguments give the same result, bit for
// bit. Arguments match by their bits: -0 is not 0, and an argument that is not a number never
// matches, so such a result is always worked out afresh.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

template <class Result, std::size_t N>
class CLastResult {
public:
    // The remembered result when `arguments` are those of the last call, else compute().
    template <class Compute>
    const Result& Get(const std::array<double, N>& arguments, Compute compute) {
        std::array<std::uint64_t, N> bits;
        bool comparable = true;
        for (std::size_t i = 0; i < N; ++i) {
            bits[i] = std::bit_cast<std::uint64_t>(arguments[i]);
            comparable = comparable && !std::isnan(arguments[i]);
        }
        if (!(m_valid && comparable && bits == m_bits)) {
            m_result = compute();
            m_bits = bits;
            m_valid = comparable;
        }
        return m_result;
    }

private:
    bool m_valid = false;
    std::array<std::uint64_t, N> m_bits{};
    Result m_result{};
};
