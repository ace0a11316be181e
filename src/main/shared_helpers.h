// Helpers used across the program: waiting while messages flow, bringing a window to
// the front, and the shell's special folders.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_system.h"

namespace app {

// Lets the toolkit process messages until at least milliseconds have passed on the
// 32-bit tick counter (a wrap of the counter does not prolong the wait).
void Delay(std::uint32_t milliseconds);

bool ForceForegroundWindow(platform::WindowHandle window);

// The special folder's path (CSIDL number), as UTF-8; empty when the shell cannot give it.
std::string GetSpecialFolder(int csidl);

}  // namespace app
