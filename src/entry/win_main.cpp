// Program entry, above everything else: the Win32 backends are set up here, then the
// portable program runs.
#include <windows.h>

#include "main/program.h"
#include "platform/win32/win32_backends.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32Backends backends;
    return app::RunProgram();
}
