// The buttons beside the receive panel, "Save QSO", and the receive switch of the
// panel's popup menu.
#pragma once

namespace app {

void btnClearClick();
void btnReverseClick();
void btSaveQSOClick();

// "Receiving enabled" of PopupMenu1: switched off, received text piles up in
// PendingRxText until it is switched on again.
void mnuRxEnableClick();

}  // namespace app
