// The case inputs by the names that --vary and --for take: an input option without its dashes.
#pragma once

#include <string>

struct InputSpec;

// The input named `name`. Throws CliError (EXIT_USAGE) naming `option` and listing every name
// accepted, for a name that is none of them.
const InputSpec& InputNamed(const std::string& name, const std::string& option);

// Every input's name, comma-separated.
std::string InputNames();
