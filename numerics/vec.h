// A fixed-size vector of doubles that owns its storage; the base of the ordered containers.
#pragma once

#include <cstdint>
#include <memory>

class CVec {
public:
    // Copies `count` values from `values`, or fills with zeros when `values` is null.
    CVec(std::uint32_t count, const double* values);
    virtual ~CVec() = default;

    // A copy owns a copy of the array: sharing it would free it twice.
    CVec(const CVec& other);
    CVec& operator=(const CVec& other);
    CVec(CVec&&) noexcept = default;
    CVec& operator=(CVec&&) noexcept = default;

    std::uint32_t Count() const { return m_count; }
    double* Data() { return m_data.get(); }
    const double* Data() const { return m_data.get(); }
    // Unchecked, like a plain array: the caller keeps i in range.
    double& At(int i) { return m_data[i]; }
    double At(int i) const { return m_data[i]; }

private:
    std::uint32_t m_count;
    std::unique_ptr<double[]> m_data;
};
