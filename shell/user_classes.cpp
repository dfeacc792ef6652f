/*
 * Finds the user's class file and loads it, falling back to the built-in table, with the reader's
 * error, when no merged table comes back.
 */
#include "shell/user_classes.h"

#include <QFileInfo>
#include <QSettings>

#include "document/event_classes_file.h"
#include "shell/qt_text.h"

QString UserClassesPath() {
    // QSettings() derives its file from the application's organization and name, so these must be
    // set first.
    return QFileInfo(QSettings().fileName()).absolutePath() + QLatin1Char('/') +
           QLatin1String(USER_CLASSES_FILE);
}

UserClasses LoadUserClasses(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return {BuiltInEventClasses(), {}};
    }
    EventClassesFile file = ReadEventClassesFile(path.toStdString());
    if (!file.merged.table) {
        return {BuiltInEventClasses(), Utf8(file.merged.error)};
    }
    return {std::move(*file.merged.table), {}};
}
