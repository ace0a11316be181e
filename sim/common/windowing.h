// Window classes and the message loop of the stand-in programs.
#pragma once

#include <windows.h>

namespace sim_common {

// A class for the program's top-level windows: arrow cursor, application icon and the
// face colour behind the window's children.
bool RegisterTopLevelClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// A class for child windows that paint all of themselves: arrow cursor, no background.
bool RegisterChildClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// Runs until WM_QUIT; the exit code it carries, or 1 when GetMessage fails.
int RunMessageLoop();

}  // namespace sim_common
