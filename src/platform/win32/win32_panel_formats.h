// The receive panel's formats as UI Automation reads them: the runs of one look
// (panel/line_formats.h) within a range, the value each gives a text attribute (the
// colours the panel draws, the underline and weight of a callsign's cue), and the Format
// text unit that steps from one run to the next, a line break being a unit of its own.
#pragma once

#include <optional>
#include <vector>

#include "panel/line_formats.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_uia_text.h"

namespace platform::win32 {

struct FormatSpan {
    Win32RxPanel::Place from;
    Win32RxPanel::Place to;
    panel::Run run;
};

// The formats a range covers, clipped to it, in order; a degenerate range has the one it
// stands in (at a line's end, the line's last).
std::vector<FormatSpan> FormatsBetween(const Win32RxPanel& panel, Win32RxPanel::Place start,
                                       Win32RxPanel::Place end);
// The format of text that has none to show: an empty panel or line.
panel::Run PlainFormat(const panel::Palette& palette);
// A format's value of an attribute (a colour as COLORREF); nothing for the others.
std::optional<long> FormatAttribute(const panel::Run& run, uia::TEXTATTRIBUTEID attribute);

// The start of the Format unit that holds the place, and the place one unit on
// (direction 1) or back (-1).
Win32RxPanel::Place FormatStart(const Win32RxPanel& panel, Win32RxPanel::Place at);
Win32RxPanel::Place FormatStep(const Win32RxPanel& panel, Win32RxPanel::Place at, int direction);

}  // namespace platform::win32
