// How the terminal words a solve without one answer, for tethra-cli solve and for the timed
// laps that every command takes.
#pragma once

#include <string>

#include "analysis/solve.h"

std::string SolveWhy(const SolveResult& result, const SolveRequest& request, UnitSystem units);
