// The built-in table of event classes and their line rules, as resources/event-classes.json
// holds it (the build writes its bytes into the program). The document layer reads it.
#pragma once

#include <string_view>

// The file's text, UTF-8.
std::string_view BuiltInEventClassesText();
