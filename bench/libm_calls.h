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
