// Programs run by the benchmarks as a user runs them, as child processes: how long they take
// and the most memory they held. (A folder for what they read and write is the tests'
// CTempFolder, tests/support/files.h.)
#pragma once

#include <string>
#include <vector>

struct ChildRun {
    bool ok = false;        // it ran and exited with status 0
    std::string firstLine;  // of its standard output, when the clock stopped there
    double seconds = 0;     // to that line, or to its end
    long peakKiB = 0;       // its peak resident memory
};

// Runs `argv` with the benchmark's own environment, in which `environment` ("NAME=value")
// replaces any variable of that name and the variables in `dropped` are left out; its standard
// input reads nothing and its standard error goes nowhere. With `untilFirstLine` the clock stops at
// the first line of its standard output, else its standard output goes nowhere and the clock stops
// when it ends.
ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  const std::vector<std::string>& dropped, bool untilFirstLine);
