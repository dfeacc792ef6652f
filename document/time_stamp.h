// The report's time stamp: a time formatted in local time with the C library's conventions.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// Formats `t` in local time with a strftime format, in the "C" locale. The zone-name
// directive "%z" is taken as "%Z": the zone's name, which glibc spells %Z (its %z is an offset).
std::string FormatTimeStamp(std::time_t t, std::string_view format);
