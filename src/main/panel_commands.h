// The buttons beside the receive panel, "Save QSO", and the receive switch of the
// panel's popup menu.
#pragma once

#include <string>

namespace app {

void btnClearClick();
void btnReverseClick();
// The reverse button's caption for Fldigi's reverse setting: the sideband, with Alt+B as
// its access key (no other control of the Receiving page has B). The neutral "Reverse"
// shown while Fldigi does not answer is greyed, so it needs none.
std::string SidebandCaption(bool reverse);
void btSaveQSOClick();

// "Receiving enabled" of PopupMenu1: switched off, received text piles up in
// PendingRxText until it is switched on again.
void mnuRxEnableClick();

}  // namespace app
