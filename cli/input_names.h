// The names that the commands take: the case inputs for --vary and --for (an input option
// without its dashes), the fields of the results for --target.
#pragma once

#include <string>

struct InputInfo;

// The input named `name`. Throws CliError (EXIT_USAGE) naming `option` and listing every name
// accepted, for a name that is none of them.
const InputInfo& InputNamed(const std::string& name, const std::string& option);

// The name of every input that a sweep can vary and a solve find, comma-separated.
std::string InputNames();

// Every field of the results by its name, comma-separated.
std::string ResultFieldNames();
