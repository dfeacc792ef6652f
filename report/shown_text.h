// A text as a page or a window shows it: its controls disarmed, nothing that XML forbids, and
// a case name cut to what any page can hold. The file and the JSON keep the whole name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most characters (code points) of a name that are drawn or used as a title, the window's
// included: a case name may hold 16 MiB, far beyond any page, and drawing it would take
// gigabytes.
constexpr std::size_t SHOWN_NAME_MAX_CHARS = 4096;

// `utf8` as it stands when it has at most SHOWN_NAME_MAX_CHARS characters; else its first
// SHOWN_NAME_MAX_CHARS - 1 characters and "…", cut between two characters.
std::string ShortenedName(std::string_view utf8);

// ShortenedName, with the controls shown as PrintableText shows them and the two characters
// that XML 1.0 forbids though UTF-8 can hold them (U+FFFE, U+FFFF, which names read from
// UTF-16 files can carry) as U+FFFD: for drawing, and for the titles of SVG and PDF files.
std::string ShownText(std::string_view utf8);
