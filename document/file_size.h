// The refusal of a file too large for its reader, in the words every front end gives: the
// file reader, which looks at the size before it reads, and the page, which has the size of a
// chosen file before its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Why a reader that takes at most `maxBytes` does not read a file: "it is larger than 16 MiB",
// with the file's size where it is known: "(16777217 bytes)".
std::string TooLargeReason(std::size_t maxBytes, std::optional<std::uintmax_t> size = {});
