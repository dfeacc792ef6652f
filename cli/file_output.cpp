#include "cli/file_output.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

#include "cli/cli_error.h"
#include "document/file_io.h"

namespace {

void WriteToStandardOutput(const QByteArray& bytes, const std::string& what) {
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
        throw CliError{EXIT_FILE,
                       "cannot write the " + what + " to standard output: " + std::strerror(errno)};
    }
}

[[noreturn]] void FileError(const std::string& path, const QString& reason) {
    throw CliError{EXIT_FILE, "cannot write '" + path + "': " + reason.toStdString()};
}

// A stored file is replaced only once the new one is complete; a device or a pipe named as the
// output (/dev/stdout, a process substitution) is written as it is.
void WriteToFile(const QByteArray& bytes, const std::string& path) {
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile device(name);
        if (!device.open(QIODevice::WriteOnly) || device.write(bytes) != bytes.size() ||
            !device.flush()) {
            FileError(path, device.errorString());
        }
        return;
    }
    // The same safe replacement as for case files; it also refuses a folder as the target.
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             static_cast<std::size_t>(bytes.size()));
    if (const std::string reason = ReplaceFile(path, data); !reason.empty()) {
        FileError(path, QString::fromStdString(reason));
    }
}

// Both name one file, through links or not.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

void CheckNotTheCaseFile(const std::optional<std::string>& output,
                         const std::optional<std::string>& caseFile, const std::string& command) {
    if (caseFile && !IsStandardOutput(output) && SameFile(*output, *caseFile)) {
        throw CliError{EXIT_USAGE, "--output '" + *output + "' is the case file '" + *caseFile +
                                       "' itself, which the " + command +
                                       " would replace: give another file name"};
    }
}

bool IsStandardOutput(const std::optional<std::string>& output) {
    return !output || *output == "-";
}

void WriteOutput(const QByteArray& bytes, const std::optional<std::string>& output,
                 const std::string& what) {
    if (IsStandardOutput(output)) {
        WriteToStandardOutput(bytes, what);
    } else {
        WriteToFile(bytes, *output);
    }
}
