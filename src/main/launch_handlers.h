// The main menu's "Start Fldigi" and "Start MRP40".
#pragma once

namespace app {

void mnuFldigiClick();
void mnuMRPClick();

}  // namespace app
