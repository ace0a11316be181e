// Program entry: the Win32 backends are set up here, then the portable program runs.
#include <windows.h>

#include "main/program.h"
#include "platform/platform.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_text_encoding.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_window_system.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32WindowSystem windows;
    platform::win32::Win32Clock clock;
    platform::win32::Win32FileSystem files;
    platform::win32::Win32Shell shell;
    platform::win32::Win32TextEncoding text;
    platform::win32::Win32NumberFormat numbers;
    platform::win32::Win32Toolkit toolkit;

    // The set receives plain pointers to the locals above, so all of them have to stay alive for
    // as long as RunProgram may use a backend.
    platform::Backends& backends = platform::Current();
    backends.windows = &windows;
    backends.clock = &clock;
    backends.files = &files;
    backends.shell = &shell;
    backends.text = &text;
    backends.numbers = &numbers;
    backends.toolkit = &toolkit;

    const int code = app::RunProgram();
    // The set is emptied while the backends still exist, as they are destroyed on return; the exit
    // code waits in a local so that this can come in between.
    backends = {};
    return code;
}
