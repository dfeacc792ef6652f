// The fields of the results block by the names that commands and files use.
#pragma once

#include <string>
#include <string_view>

#include "model/line_results.h"

// The field named `name` (a RESULT_FIELDS name, such as "lineTension"), or null.
const ResultField* FindResultField(std::string_view name);

// Every field's name, comma-separated, for messages that say what is accepted.
std::string ResultFieldNames();
