/*
 * Both writers need NUMBER_TEXT_MAX characters of room at `out` and add no terminating null; the
 * returned pointer marks the end.
 */
#include "analysis/number_text.h"

#include <charconv>

char* WriteShortest(char* out, double value) {
    return std::to_chars(out, out + NUMBER_TEXT_MAX, value).ptr;
}

char* WriteShortest(char* out, std::int32_t value) {
    return std::to_chars(out, out + NUMBER_TEXT_MAX, value).ptr;
}

std::string ShortestText(double value) {
    char text[NUMBER_TEXT_MAX];
    return {text, WriteShortest(text, value)};
}
