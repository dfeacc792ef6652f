// Case files written byte by byte, independently of the writer under test.
#pragma once

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "document/case_file.h"

// For readable failures.
inline void PrintTo(const CaseFileRecord& r, std::ostream* os) {
    *os << "{'" << r.name << "', time " << r.time;
    for (const InputInfo& input : CASE_INPUTS) {
        *os << ", " << input.key << " " << input.Get(r.inputs);
    }
    if (r.units) {
        *os << ", units " << *r.units;
    }
    *os << "}";
}

struct CaseBytes {
    std::vector<std::uint8_t> bytes;

    CaseBytes& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    CaseBytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(static_cast<std::uint8_t>(v >> 8)); }
    CaseBytes& U32(std::uint32_t v) {
        return U16(v & 0xFFFF).U16(static_cast<std::uint16_t>(v >> 16));
    }
    CaseBytes& F64(double d) {
        const auto v = std::bit_cast<std::uint64_t>(d);
        return U32(v & 0xFFFFFFFF).U32(static_cast<std::uint32_t>(v >> 32));
    }
    CaseBytes& Raw(std::string_view text) {
        // Byte by byte: g++ 12 sees a false -Warray-bounds in a range insert after U8.
        for (const char c : text) {
            U8(static_cast<std::uint8_t>(c));
        }
        return *this;
    }
    // An 8-bit name with the one-byte prefix.
    CaseBytes& Name(std::string_view windows1252) {
        return U8(static_cast<std::uint8_t>(windows1252.size())).Raw(windows1252);
    }
    // The eleven fields after the name: time, lines and nine doubles.
    CaseBytes& Fields(std::uint32_t time, std::int32_t lines, const std::vector<double>& nine) {
        U32(time).U32(static_cast<std::uint32_t>(lines));
        for (double d : nine) {
            F64(d);
        }
        return *this;
    }
    CaseBytes& Trailer(std::int32_t units, double airspeed, double windspeed) {
        return Raw("TQX1").U32(static_cast<std::uint32_t>(units)).F64(airspeed).F64(windspeed);
    }
    // The extension's tag and count of entries, then entries one by one.
    CaseBytes& Extension(std::uint32_t count) { return Raw("TQX2").U32(count); }
    CaseBytes& Entry(std::string_view key, double value) {
        return U8(static_cast<std::uint8_t>(key.size())).Raw(key).U32(8).F64(value);
    }
    CaseBytes& Entry(std::string_view key, std::string_view text) {
        return U8(static_cast<std::uint8_t>(key.size()))
            .Raw(key)
            .U32(static_cast<std::uint32_t>(text.size()))
            .Raw(text);
    }
    CaseBytes& Cut(std::size_t size) {
        bytes.resize(size);
        return *this;
    }
};

// Line length, diameter, handle radius, handle angle, cover length, weight, temperature,
// pressure, humidity: a case in US units.
inline const std::vector<double> US_NINE = {60.5, 15.0, 1.25, -20.0, 1.5, 1.75, 86.0, 29.5, 40.0};
// The same kind of case in SI units.
inline const std::vector<double> SI_NINE = {18.0, 0.38, 0.4, 30.0, 0.3, 0.8, 28.0, 745.0, 65.0};
