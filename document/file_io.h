// Reading a whole file with a limit on its size, and writing a file so that a failure or an
// interrupted process leaves the old one as it was. Messages give the reason in the user's words.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CTemporaryName;

struct FileBytes {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;  // when there are no bytes: why, e.g. "there is no such file"
};

// The bytes of the regular file at `path` (or the one a link points to); refused, before
// anything is read, when it holds more than maxBytes. Anything else (a folder, a named pipe,
// a device) is refused without waiting for it: a pipe with no writer would block forever.
FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes);

// What a path that a file is to be written to names.
struct WriteTarget {
    enum class Kind { Missing, RegularFile, Refused };
    Kind kind = Kind::Missing;
    std::string refusal;  // Refused: why, e.g. "it is a named pipe (FIFO), not a regular file"
};

// A regular file, or a link to one, may be replaced; nothing is there, or the folder is
// missing, and a file is made. Anything else is refused: a folder, a pipe, a device, a socket,
// a link to one of these or a link to nothing.
WriteTarget InspectWriteTarget(const std::string& path);

struct FileWriteOptions {
    // Otherwise a file that exists is kept, however many processes write at the same time.
    bool replaceExisting = true;
    // The temporary file has no name until it is complete, where the file system allows that.
    // Tests switch it off to run the path of file systems that do not.
    bool namelessTemporary = true;
};

struct FileWriteResult {
    std::string error;    // empty when the file was written
    bool exists = false;  // refused because the file exists and is to be kept

    bool ok() const { return error.empty(); }
};

// Writes the new file beside `path` (beside the file a link points to, when replacing),
// flushes it to the disk and only then puts it in place. On failure, and when SIGINT, SIGTERM
// or SIGHUP ends the process, the file at `path` is as it was and no temporary file is left.
// A replaced file keeps its permissions, and a link stays a link.
FileWriteResult WriteFileSafely(const std::string& path, std::span<const std::uint8_t> bytes,
                                const FileWriteOptions& options = {});

// WriteFileSafely, replacing: the reason of a failure, or an empty text.
std::string ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// WriteFileSafely for a file written piece by piece, too large to be held whole: Open, Write
// as often as needed, then Commit, each with the result WriteFileSafely would give. The file at
// `path` is as it was until Commit succeeds; after a failure, when the writer goes before
// Commit, or when a signal ends the process, no temporary file is left.
class CSafeFileWriter {
public:
    explicit CSafeFileWriter(std::string path, FileWriteOptions options = {});
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    FileWriteResult Open();
    FileWriteResult Write(std::span<const std::uint8_t> bytes);
    FileWriteResult Commit();

private:
    FileWriteResult Fail(int error);
    void Drop();

    std::string m_path;
    FileWriteOptions m_options;
    std::string m_target;  // where the file goes
    std::string m_folder;  // the folder it goes into
    bool m_replace = true;
    int m_fd = -1;
    bool m_nameless = false;
    // The named temporary, when the file system has no nameless files.
    std::unique_ptr<CTemporaryName> m_name;
};
