// The user's own file of event classes, in the settings folder beside the program's settings
// (~/.config/Vemora_Kordax/tethra-classes.json), merged over the built-in table.
#pragma once

#include <QString>

#include "document/event_classes.h"

// The file's name in the settings folder.
inline constexpr const char* USER_CLASSES_FILE = "tethra-classes.json";

// Where the user's file of classes is looked for.
QString UserClassesPath();

struct UserClasses {
    EventClassTable table;  // the built-in table, with the user's file merged over it
    QString refusal;        // why the file is not used: it cannot be read or is damaged
};

// Without a file, the built-in table and no refusal.
UserClasses LoadUserClasses(const QString& path = UserClassesPath());
