// The numerics library's one error path: a violated precondition ends the process.
#pragma once

// Writes "\nERROR\n", the message and "Program stop\n" to standard error, then exits with
// status 1 through the normal exit path (exit handlers run).
[[noreturn]] void FatalError(const char* message);
