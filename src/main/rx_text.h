// Turns received bytes into the receive panel's lines, like a terminal: the last line
// stays open, backspace erases, a run of CR/LF is one line break, long lines wrap at a
// space, other control bytes are dropped.
#pragma once

#include <string>

#include "platform/ui.h"

namespace app {

// A space closes the open line once that line holds more than this many bytes.
inline constexpr std::size_t kWrapAfterBytes = 60;

// Appends text to the panel. Empty text changes nothing. The panel's drawing is
// suspended for the whole call; the line list is touched only at the start, once per
// closed line and once at the end, so the cost does not depend on what the panel holds.
void AddText(platform::ui::Memo& panel, const std::string& text);

}  // namespace app
