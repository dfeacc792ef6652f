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
