/*
 * Keeps the recent-file list wholly in the settings: each change reads the list, edits it and
 * stores it again, so separate objects see the same files.
 */
#include "shell/recent_files.h"

#include <QFileInfo>

#include "shell/settings.h"
#include "shell/settings_keys.h"

namespace {

void Store(QStringList files) {
    while (files.size() > settings::RECENT_FILES_MAX) {
        files.removeLast();
    }
    CSettings().Set(settings::RECENT_FILES, files);
}

}  // namespace

QStringList CRecentFileList::Files() const {
    QStringList files = CSettings().Texts(settings::RECENT_FILES);
    files.removeAll(QString());
    while (files.size() > settings::RECENT_FILES_MAX) {
        files.removeLast();
    }
    return files;
}

// The path is made absolute before the comparison, so a relative spelling of a listed file moves
// its entry to the front.
void CRecentFileList::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    files.removeAll(absolute);
    files.prepend(absolute);
    Store(files);
}

void CRecentFileList::Remove(const QString& path) {
    QStringList files = Files();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    Store(files);
}
