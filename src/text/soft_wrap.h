// Where a long line breaks on screen: rows as wide as the view, broken after a blank
// where one fits, as a text box wraps. The line itself stays one line; only its rows
// depend on the width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace text {

// One cluster of a line (text/clusters.h) as the screen measures it.
struct ClusterCell {
    std::uint32_t start;  // its first byte in the line
    int width;            // pixels, or columns
    bool blank;           // a space: a row may end behind it
};

// Byte offsets at which the rows after the first start (none: the line is one row).
// A row holds at least one cluster; blanks at a row's end may hang past the width, so a
// row never starts with the blank that ended the row before it; a word wider than a
// row breaks between clusters.
std::vector<std::uint32_t> WrapRows(std::span<const ClusterCell> cells, int rowWidth);

}  // namespace text
