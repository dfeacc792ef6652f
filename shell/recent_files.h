// The recent-file list: the last case files opened or saved, most recent first, kept in
// settings so that the next run offers them too.
#pragma once

#include <QString>
#include <QStringList>

class CRecentFileList {
public:
    CRecentFileList() = default;

    // Most recent first, at most settings::RECENT_FILES_MAX.
    QStringList Files() const;
    // Puts `path` first (as an absolute path), dropping its older place and the oldest entry.
    void Add(const QString& path);
    // Drops `path`, a file that could not be opened.
    void Remove(const QString& path);
};
