// Turns received bytes into the receive panel's lines, like a terminal: the last line
// stays open, backspace erases, a run of CR/LF is one line break, long lines wrap at a
// space (and, without one, at a hard limit), other control bytes are dropped.
#pragma once

#include <string>

#include "platform/ui.h"

namespace app {

// A space closes the open line once that line holds more than this many bytes.
inline constexpr std::size_t kWrapAfterBytes = 60;
// A line that runs on without a space (a noise burst, a stuck decoder) is broken before
// the character that would take it past this many bytes, so no line grows without bound.
// Never inside a UTF-8 character: the line may end up to three bytes longer.
inline constexpr std::size_t kHardBreakBytes = 200;

// The scrollback: the panel keeps the newest lines, at most this many and this many bytes
// of text (a line without spaces can be long). Passing either, the oldest lines go in one
// change; the open line always stays.
inline constexpr int kScrollbackLines = 3000;
inline constexpr std::size_t kScrollbackBytes = 256 * 1024;

// Appends text to the panel. Empty text changes nothing. The panel's drawing is
// suspended for the whole call; the line list is touched only at the start, once per
// closed line and once at the end (with the lines dropped past the scrollback), so the
// cost does not depend on what the panel holds.
// With the view at the end, the caret goes before the last character, which keeps the
// newest text in view; with the view scrolled back, the view and the selection stay.
// A line break the wrap makes at a space is marked soft (Memo::SetBreakSoft), so the
// copy gives the space back.
void AddText(platform::ui::Memo& panel, const std::string& text);

// Text from one decoder: as AddText, but when the open line holds text of the other
// decoder, a new line begins first, so no word is ever made of both decoders' letters.
void AddTextFrom(platform::ui::Memo& panel, platform::ui::TextSource source,
                 const std::string& text);

}  // namespace app
