// What the caret and the selection step over in a line of UTF-8 text: a character with
// the marks that belong to it (combining marks, variation selectors, emoji modifiers,
// characters joined by a zero-width joiner). A character outside the Basic Multilingual
// Plane is one character here, so no position ever falls between the two halves of its
// UTF-16 surrogate pair. Characters follow text/utf8.h: a malformed byte is one.
#pragma once

#include <cstddef>
#include <string_view>

namespace text::clusters {

// First byte of the cluster that holds the byte at `position`; line.size() for a
// position at or past the end.
std::size_t Start(std::string_view line, std::size_t position);
// First byte of the cluster after the one that starts at `start` (line.size() at the end).
std::size_t Next(std::string_view line, std::size_t start);
// First byte of the cluster before the one that starts at `start` (0 at the start).
std::size_t Previous(std::string_view line, std::size_t start);

}  // namespace text::clusters
