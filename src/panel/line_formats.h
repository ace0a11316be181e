// A line's text as runs of one format each, as UI Automation reports them (the Format
// text unit, the colour and underline attributes): the looks of the row runs
// (panel/row_runs.h) over the whole line, its soft wraps and the selection left out, as a
// reader asks what the text is, not how it is selected.
#pragma once

#include <cstddef>
#include <vector>

#include "panel/row_runs.h"

namespace panel {

// Left to right, covering the line; none for an empty line.
std::vector<Run> LineFormats(const PanelView& view, std::size_t line, const Palette& palette);

}  // namespace panel
