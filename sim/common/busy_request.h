// A request another program may post to the new-QSO window: the window's thread then
// stays busy for wParam milliseconds without taking any message, as a logger that hangs.
// Header-only so that the tests post the same number.
#pragma once

#include <windows.h>

namespace torvel_sim {

inline constexpr UINT kBusyRequest = WM_APP + 2;

}  // namespace torvel_sim
