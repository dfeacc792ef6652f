// A solve in plain words, as the terminal and the page give it: why a solve has no one answer,
// and the two lines that name the value found and what the field takes there. Each front end
// tells its user in its own words how to narrow the search (the terminal names its option);
// the desktop's Solve dialog words the same values for itself.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "analysis/solve.h"

// How a front end's user searches a narrower range, ending a sentence after a semicolon.
struct SolveNarrowing {
    std::string_view aroundOne;  // with several roots: "give --within FROM:TO around one of them"
    std::string_view
        keepClear;  // past a hole or a jump: "give --within FROM:TO to keep clear of it"
};

// Why `result` (not Found) is no one answer to `request` on a case in `units`, in one sentence
// without its capital and full stop: "no airspeed from 1 to 150 m/s gives lapTime 0.1 s: ...".
std::string SolveWhyText(const SolveResult& result, const SolveRequest& request, UnitSystem units,
                         const SolveNarrowing& narrowing);

// The value found and the field there, with the target: "airspeed = 55.3 m/s" and
// "lapTime = 5.2 s (target 5.2 s)", the numbers in their shortest round-trip form.
std::array<std::string, 2> SolveFoundLines(const SolveRequest& request, double value,
                                           double achieved, UnitSystem units);
