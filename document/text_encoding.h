// The text of a case name as case files hold it (Windows-1252 bytes, or UTF-16LE for names
// that Windows-1252 cannot hold) against the UTF-8 text that the program works with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the first byte that does not belong to valid UTF-8 is; nullopt for valid text.
// Overlong forms, surrogates and values above U+10FFFF are not valid.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

// Windows-1252 bytes as UTF-8. The five bytes that the code page leaves undefined become the
// control characters of the same number, so that every byte sequence comes back unchanged.
std::string DecodeWindows1252(std::string_view bytes);

// Valid UTF-8 as Windows-1252 bytes; nullopt when a character has no place in the code page.
std::optional<std::string> EncodeWindows1252(std::string_view utf8);

// The characters of valid UTF-8 text that Windows-1252 cannot hold, each once, in the order of
// their first appearance, as UTF-8; at most `most` of them.
std::vector<std::string> CharactersOutsideWindows1252(std::string_view utf8, std::size_t most);

// Valid UTF-8 as UTF-16 code units.
std::u16string EncodeUtf16(std::string_view utf8);

// UTF-16 code units as UTF-8; a surrogate without its partner becomes U+FFFD and sets
// *replaced (when given).
std::string DecodeUtf16(std::u16string_view units, bool* replaced = nullptr);
