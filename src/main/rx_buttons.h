// The controls beside the receive panel that switch and clear its display.
#pragma once

namespace app {

// "Receiving enabled" of PopupMenu1: switched off, received text piles up in
// PendingRxText until it is switched on again.
void mnuRxEnableClick();

}  // namespace app
