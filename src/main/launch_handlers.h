// The main menu's "Start Fldigi" and "Start MRP40".
#pragma once

namespace app {

void mnuFldigiClick();
void mnuMRPClick();

// Each item is enabled while its path box is not empty and its program is not running
// (as the latest look for its window found it): starting it then would do nothing.
void ShowStartItems();

}  // namespace app
