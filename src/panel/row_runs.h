// One row of the receive panel as runs of one look each: where the decoder changes, a
// callsign starts or ends, or the selection does. The window draws each run in its
// colours with its cue; UI Automation reports the same colours and looks.
#pragma once

#include <cstddef>
#include <vector>

#include "panel/looks.h"
#include "panel/panel_view.h"

namespace panel {

struct Run {
    std::size_t start;  // bytes of the line: [start, end)
    std::size_t end;
    RunLook look;
    Colours colours;
};

// The runs of a row of a line index, left to right, covering the row; none for an empty
// row. focused: the panel has the keyboard (the selection's colours).
std::vector<Run> RowRuns(const PanelView& view, std::size_t line, std::size_t row, bool focused,
                         const Palette& palette);

}  // namespace panel
