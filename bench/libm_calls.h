// The libm calls of one recalculation, as recorded by libm_trace: one call a line,
// "name arg [arg]", the arguments in hexadecimal floating point so that they read back exactly.
// Lines that start with '#' are comments.
#pragma once

#include <string>
#include <vector>

struct LibmCall {
    std::string name;
    double x = 0.0;
    double y = 0.0;  // the second argument of pow
};

std::vector<LibmCall> ReadLibmCalls(const std::string& path);

// The calls grouped by function, replayed in one plain loop per function over the arguments
// that were passed to it.
class CLibmReplay {
public:
    explicit CLibmReplay(const std::vector<LibmCall>& calls);
    // Makes every call once; the sum of the results keeps the compiler from dropping them.
    double Run() const;

private:
    std::vector<double> m_log, m_exp, m_sin, m_cos, m_sincos, m_asin, m_atan, m_sqrt;
    std::vector<LibmCall> m_pow;
};
