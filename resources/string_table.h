// The program's texts by number, shared by every front end.
#pragma once

#include <string_view>

// The text of string `id`; empty when the table has no such entry.
std::string_view LoadString(int id);
