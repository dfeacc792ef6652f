// Reading a whole file with a limit on its size, and replacing a file so that a failure
// leaves the old one as it was. Messages give the reason in the user's words.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct FileBytes {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error;  // when there are no bytes: why, e.g. "there is no such file"
};

// The file's bytes; refused, before anything is read, when it holds more than maxBytes.
FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes);

// Writes a temporary file in the folder of `path`, flushes it to the disk and renames it over
// `path` (over the file a symbolic link points to). Returns the reason of a failure, or an
// empty text. On failure the file at `path` is as it was and the temporary is removed.
std::string ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The same for a file written piece by piece, too large to be held whole: Open, Write as
// often as needed, then Commit. Each returns the reason of a failure, or an empty text; after
// a failure, or when the object goes before Commit, the temporary is removed and the file at
// `path` is as it was.
class CFileReplacement {
public:
    explicit CFileReplacement(std::string path);
    ~CFileReplacement();
    CFileReplacement(const CFileReplacement&) = delete;
    CFileReplacement& operator=(const CFileReplacement&) = delete;

    std::string Open();
    std::string Write(std::span<const std::uint8_t> bytes);
    std::string Commit();

private:
    std::string Fail(int error);

    std::string m_target;  // the file to replace, past a symbolic link
    std::string m_folder;
    std::string m_temporary;
    int m_fd = -1;
};
