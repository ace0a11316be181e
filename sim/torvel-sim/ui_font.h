// The one font of the simulator's windows: the system's message font.
#pragma once

#include <windows.h>

namespace torvel_sim {

HFONT UiFont();
HFONT UiBoldFont();

// Gives the window the UI font (WM_SETFONT) and returns it, for chaining at creation.
HWND WithUiFont(HWND window);

}  // namespace torvel_sim
