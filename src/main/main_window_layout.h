// The main window's description: every control and component of frmMain with its name,
// caption, hint, place, anchors and initial state. No handler is attached here.
#pragma once

#include "platform/ui.h"

namespace app {

inline constexpr const char* kMainWindowCaption = "Fldigi-->Torvel v1.1.3.3";
// Design pixels the status bar adds to the window's height, and the width of its first
// part, which says how the link to Fldigi stands.
inline constexpr int kStatusBarHeight = 22;
inline constexpr int kLinkPartWidth = 220;
// Design pixels the key to the panel's looks of a call adds, a row below the Setting page's
// controls.
inline constexpr int kCallLegendHeight = 20;

// Builds frmMain through platform::Gui() and fills MainWindow(). Both timers are off.
void CreateMainWindowControls();

// The two browse dialogs of the settings page.
platform::ui::FileDialogOptions FldigiDialogOptions();
platform::ui::FileDialogOptions Mrp40DialogOptions();
platform::ui::FileDialogOptions LogbookDialogOptions();

}  // namespace app
