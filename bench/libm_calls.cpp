/*
 * Loads a recorded list of math calls from text, sorts their arguments into one list per function,
 * and replays each list in a loop of its own. Order is kept within a function but not between
 * functions.
 */
#include "bench/libm_calls.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

// A file that cannot be opened gives an empty list, which callers treat as a missing trace.
std::vector<LibmCall> ReadLibmCalls(const std::string& path) {
    std::vector<LibmCall> calls;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        LibmCall call;
        std::string x, y;
        words >> call.name >> x >> y;
        if (call.name.empty() || call.name.front() == '#') {
            continue;
        }
        // strtod accepts hexadecimal floating point: "0x1.8p+1" is 1.5 times 2, so 3.
        call.x = std::strtod(x.c_str(), nullptr);
        call.y = y.empty() ? 0.0 : std::strtod(y.c_str(), nullptr);
        calls.push_back(call);
    }
    return calls;
}

CLibmReplay::CLibmReplay(const std::vector<LibmCall>& calls) {
    // Maps each one-argument function to the member list it fills; pow stays apart because it
    // needs both arguments. A call with any other name is left out of the replay.
    const std::map<std::string, std::vector<double>*> byName = {
        {"log", &m_log},       {"exp", &m_exp},   {"sin", &m_sin},   {"cos", &m_cos},
        {"sincos", &m_sincos}, {"asin", &m_asin}, {"atan", &m_atan}, {"sqrt", &m_sqrt}};
    for (const LibmCall& call : calls) {
        if (call.name == "pow") {
            m_pow.push_back(call);
        } else if (const auto it = byName.find(call.name); it != byName.end()) {
            it->second->push_back(call.x);
        }
    }
}

double CLibmReplay::Run() const {
    double sum = 0.0;
    for (double x : m_log)
        sum += std::log(x);
    for (double x : m_exp)
        sum += std::exp(x);
    for (const LibmCall& c : m_pow)
        sum += std::pow(c.x, c.y);
    for (double x : m_sin)
        sum += std::sin(x);
    for (double x : m_cos)
        sum += std::cos(x);
    for (double x : m_sincos) {
        double s = 0.0, c = 0.0;
        sincos(x, &s, &c);
        // Both results enter the sum, so neither half of the call can be dropped as unused.
        sum += s + c;
    }
    for (double x : m_asin)
        sum += std::asin(x);
    for (double x : m_atan)
        sum += std::atan(x);
    for (double x : m_sqrt)
        sum += std::sqrt(x);
    return sum;
}
