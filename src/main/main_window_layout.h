// The main window's description: every control and component of frmMain with its name,
// caption, hint, place, anchors and initial state. No handler is attached here.
#pragma once

#include "platform/ui.h"

namespace app {

// Builds frmMain through platform::Gui() and fills MainWindow(). Both timers are off.
void CreateMainWindowControls();

// The two browse dialogs of the settings page.
platform::ui::FileDialogOptions FldigiDialogOptions();
platform::ui::FileDialogOptions Mrp40DialogOptions();

}  // namespace app
