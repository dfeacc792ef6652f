// The program's texts by number, shared by every front end.
#pragma once

#include <string_view>
#include <vector>

// The text of string `id`; empty when the table has no such entry.
std::string_view LoadString(int id);
// The numbers that the table has an entry for, in increasing order.
std::vector<int> StringTableIds();
