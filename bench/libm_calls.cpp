#include "bench/libm_calls.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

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
        call.x = std::strtod(x.c_str(), nullptr);
        call.y = y.empty() ? 0.0 : std::strtod(y.c_str(), nullptr);
        calls.push_back(call);
    }
    return calls;
}
