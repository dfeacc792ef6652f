#include "shell/file_places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <span>

#include "document/file_io.h"
#include "shell/settings.h"
#include "shell/settings_keys.h"

QString StartFolder(const QString& casePath) {
    if (!casePath.isEmpty()) {
        return QFileInfo(casePath).absolutePath();
    }
    const QString last = CSettings().Text(settings::LAST_FOLDER);
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    // The documents folder is only a name until it is made: without it a file dialog would
    // start in the current folder with a path that it cannot save to.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

FileStamp StampOf(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool IsWriteProtected(const QString& path) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (path.isEmpty() || ::stat(name.constData(), &info) != 0) {
        return false;
    }
    // The permissions first: the superuser may write anywhere, yet a file that nobody may
    // write to is one that its owner protected.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::access(name.constData(), W_OK) != 0;
}

QString ReplaceWholeFile(const QString& path, const QByteArray& bytes) {
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    return QString::fromStdString(ReplaceFile(path.toStdString(), data));
}
