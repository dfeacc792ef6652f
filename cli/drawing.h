// The drawing library, opened when a command first draws: an exported page, the diagram, a
// sweep's chart.
#pragma once

#include <string>

#include "cli/drawing_library.h"

// The library beside the program: installed, in the library folder that the build names
// relative to the program's own folder; in a build tree, in the program's folder. Only the
// program's own place counts, never a search path, so nothing in the environment can make
// it load other code. Throws CliError (EXIT_FILE) naming `what` would have been drawn when
// the library is missing, cannot be loaded or is of another version.
const CliDrawingLibrary& OpenDrawingLibrary(const std::string& what);
