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

// Handlers of RxPanel and PopupMenu1.
void RxPanelDblClick();
void RxPanelMouseDown();
void RxPanelMouseUp();
void PopupMenu1Popup();

}  // namespace app
