/*
 * Prints and exits; a message without its own newline runs into "Program stop".
 */
#include "numerics/fatal_error.h"

#include <cstdio>
#include <cstdlib>

void FatalError(const char* message) {
    std::fputs("\nERROR\n", stderr);
    std::fputs(message, stderr);
    std::fputs("Program stop\n", stderr);
    std::exit(1);
}
