// Keeps Wine's desktop process alive for a whole test run. Wine's explorer ends a few
// seconds after the last program that uses the desktop, and the next program starts it
// again, handing it its own standard output and error: the desktop then holds a test
// program's output pipe open until the Wine server ends, and ctest waits for that test
// for ever. Started once after wineboot (whose desktop writes nowhere), this program holds
// one message-only window, which no test finds, until the Wine server ends it.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    CreateWindowExW(0, L"STATIC", L"desktop keeper", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                    nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
