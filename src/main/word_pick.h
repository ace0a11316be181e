// Picking a word in the receive panel with the mouse, and the panel's copy menu.
// A double-click arms the pick; the release of the button picks the word around the
// caret and opens PopupMenu1 beside the pointer. The mouse handlers hold the display
// of received text back (RxHoldTicks) while the operator works in the panel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

// Hold set when a button goes down in the panel, and after a release over a selection.
inline constexpr std::int32_t kHoldOnMouseDown = 10;
inline constexpr std::int32_t kHoldOnSelection = 4;
// The mouse handlers change the hold counter only while it is below this.
inline constexpr std::int32_t kMouseHoldLimit = 20;
// Offset of the copy menu from the mouse pointer, in pixels to the right and down.
inline constexpr int kMenuOffset = 5;

// The slash, the digits and the ASCII letters; every other byte ends a word.
bool IsWordChar(unsigned char byte);

// Without the leading and trailing bytes of value 0x20 or less.
std::string TrimControl(const std::string& text);

// The word around the caret in the panel's whole text: the run of word characters that
// holds the character just after the caret, or ends just before it. caret counts bytes
// from 0; a caret beyond the end counts as the end. Empty when no word touches it.
std::string PickWordAt(const std::string& wholeText, std::size_t caret);

// Handlers of RxPanel and PopupMenu1.
void RxPanelDblClick();
void RxPanelMouseDown();
void RxPanelMouseUp();
void PopupMenu1Popup();

}  // namespace app
