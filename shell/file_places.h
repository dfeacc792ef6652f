// Where the file dialogs start, what the desktop program knows of a file on the disk, and the
// one way it writes a file it makes (a PDF page, a chart): replaced only once the new one is
// complete.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The folder of the case file, else the folder last opened or saved in, else the user's
// documents folder, else (where there is none) the home folder: always one that exists.
QString StartFolder(const QString& casePath);

// A file as the disk holds it: which file it is, its size and when it was last written. A save
// through a temporary file makes a new file, a write in place changes the time or the size.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // since 1970, in nanoseconds

    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const QString& path);

// Whether the file at `path` exists and is write-protected: none of its write permissions is
// set, or this user may not write to it. Replacing it through a temporary file would go
// unnoticed, so a save asks first.
bool IsWriteProtected(const QString& path);

// Writes `bytes` to `path`, replacing a file that is there only once the new one is complete.
// The reason of a failure, or an empty text.
QString ReplaceWholeFile(const QString& path, const QByteArray& bytes);
