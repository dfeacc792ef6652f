/*
 * Finds the drawing library beside the running program, loads it and asks its one entry function
 * for the table of drawing functions. Places builds the candidate paths, OpenDrawingLibrary takes
 * the first that is a regular file, and each failure on the way ends in Refuse, which throws. The
 * returned reference points into the loaded library and stays valid because the handle is never
 * closed.
 */
#include "cli/drawing.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/version.h"
#include "cli/cli_error.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(const std::string& what, const std::string& why) {
    throw CliError{EXIT_FILE, "cannot draw the " + what + ": " + why};
}

// Installed first, then a build tree's.
std::vector<fs::path> Places(const std::string& what) {
    std::error_code failed;
    // The kernel's link gives the program's real path, even when it was started through a symbolic
    // link or found by PATH.
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (failed) {
        Refuse(what, "tethra-cli cannot tell which folder it runs from (" + failed.message() +
                         "), and so cannot find its drawing library");
    }
    const fs::path folder = program.parent_path();
    return {(folder / TETHRA_DRAWING_LIBRARY_FOLDER / TETHRA_DRAWING_LIBRARY).lexically_normal(),
            folder / TETHRA_DRAWING_LIBRARY};
}

}  // namespace

const CliDrawingLibrary& OpenDrawingLibrary(const std::string& what) {
    const std::vector<fs::path> places = Places(what);
    const auto place = std::find_if(places.begin(), places.end(), [](const fs::path& path) {
        std::error_code failed;
        return fs::is_regular_file(path, failed);
    });
    if (place == places.end()) {
        Refuse(what, "its drawing library is missing (neither " + places[0].string() + " nor " +
                         places[1].string() + " exists): install Tethra again");
    }
    // Never closed: the toolkit that it loads is not made to be unloaded. Opened again, it is
    // the same library.
    void* handle = dlopen(place->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        Refuse(what, std::string("its drawing library cannot be loaded: ") + dlerror() +
                         ": install Tethra again");
    }
    const auto entry =
        reinterpret_cast<CliDrawingLibraryEntry>(dlsym(handle, CLI_DRAWING_LIBRARY_ENTRY));
    // A missing entry function and a version that the library does not accept both end as a null
    // table, and share one message.
    const CliDrawingLibrary* library = entry == nullptr ? nullptr : entry(TETHRA_VERSION);
    if (library == nullptr) {
        Refuse(what, "the drawing library " + place->string() +
                         " is not the one of tethra-cli " TETHRA_VERSION ": install Tethra again");
    }
    return *library;
}
