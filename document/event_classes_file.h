// A user's file of event classes read from the disk and merged over the built-in table. The
// browser's build of the core has no files: its page takes the built-in table alone.
#pragma once

#include <string>

#include "document/event_classes.h"

struct EventClassesFile {
    EventClassesParse merged;  // the table, or the refusal that names the file
    bool unreadable = false;   // refused because it could not be read, not for what it holds
};

// The built-in table with the classes of the file at `path` merged over it.
EventClassesFile ReadEventClassesFile(const std::string& path);
