// A locale whose decimal separator is a comma, as a toolkit may set it from the user's: the
// program's own texts must keep their decimal point under it.
#pragma once

#include <clocale>

// Sets `category` of the process's locale to the first such locale installed; its name, or
// null when none is (the caller skips). The caller sets "C" again.
inline const char* SetCommaLocale(int category) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
        if (std::setlocale(category, name) != nullptr) {
            return name;
        }
    }
    return nullptr;
}
