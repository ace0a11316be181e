// A request another program may post to a stand-in's main window (torvel-sim's new-QSO
// window, mrp40-sim's decoder window): the window's thread then stays busy for wParam
// milliseconds without taking any message, as a program that hangs. Header-only so that
// the tests post the same number.
#pragma once

#include <windows.h>

namespace sim_common {

inline constexpr UINT kBusyRequest = WM_APP + 2;

}  // namespace sim_common
