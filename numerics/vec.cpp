/*
 * Copies go through the array constructor; copy assignment builds the new array first, so a failed
 * allocation leaves the target as it was.
 */
#include "numerics/vec.h"

#include <algorithm>

CVec::CVec(std::uint32_t count, const double* values)
    : m_count(count), m_data(std::make_unique<double[]>(count)) {
    if (values != nullptr) {
        std::copy(values, values + count, m_data.get());
    }
}

CVec::CVec(const CVec& other) : CVec(other.m_count, other.m_data.get()) {}

CVec& CVec::operator=(const CVec& other) {
    if (this != &other) {
        CVec copy(other);
        *this = std::move(copy);
    }
    return *this;
}
