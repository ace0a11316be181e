// Connects frmMain's controls to their handlers.
#pragma once

namespace app {

void WireMainWindowHandlers();

}  // namespace app
