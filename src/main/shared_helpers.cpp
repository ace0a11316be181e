/*
 * Thin helpers over the platform layer for waiting, raising a window and finding a shell folder;
 * they share no state.
 */
#include "main/shared_helpers.h"

#include "platform/platform.h"

namespace app {

// Messages are pumped at least once, even for zero, so other handlers can run before this returns.
void Delay(std::uint32_t milliseconds) {
    const std::uint32_t start = platform::Ticks().TickCount();
    do {
        platform::Gui().ProcessMessages();
        // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (static_cast<std::uint32_t>(platform::Ticks().TickCount() - start) >= milliseconds) {
            break;
        }
        platform::Ticks().Sleep(1);
    } while (true);
}

bool ForceForegroundWindow(platform::WindowHandle window) {
    auto& ws = platform::Windows();
    const platform::WindowHandle foreground = ws.GetForegroundWindow();
    if (foreground == window) return true;
    const platform::ThreadId foregroundThread = ws.GetWindowThreadProcessId(foreground);
    const platform::ThreadId windowThread = ws.GetWindowThreadProcessId(window);
    bool ok;
    if (foregroundThread == windowThread) {
        ok = ws.SetForegroundWindow(window);
    } else {
        // Windows may refuse a background thread the foreground; joined input queues get round
        // that, and must be parted afterwards.
        ws.AttachThreadInput(foregroundThread, windowThread, true);
        ok = ws.SetForegroundWindow(window);
        ws.AttachThreadInput(foregroundThread, windowThread, false);
    }
    ws.ShowWindow(window, ws.IsIconic(window) ? platform::kSwRestore : platform::kSwShow);
    return ok;
}

std::string GetSpecialFolder(int csidl) {
    return platform::Text().AnsiToUtf8(platform::ShellApi().SpecialFolderPathA(csidl));
}

}  // namespace app
