#include "logger/logger_walk.h"

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace logger {

platform::WindowHandle ChildOfClass(platform::WindowHandle parent, const char* className,
                                    int position) {
    auto& windows = platform::Windows();
    platform::WindowHandle child = 0;
    for (int i = 0; i < position; ++i) {
        child = windows.FindWindowExA(parent, child, className, nullptr);
    }
    return child;
}

platform::WindowHandle LocateQsoPanel() {
    auto& windows = platform::Windows();
    const platform::WindowHandle window = windows.FindWindowA(kNewQsoClass, nullptr);
    platform::WindowHandle outer = windows.FindWindowExA(window, 0, kPanelClass, nullptr);
    platform::WindowHandle inner = windows.FindWindowExA(outer, 0, kPanelClass, nullptr);
    if (inner == 0) {
        // Some layouts put an empty panel first; the fields then sit in the second one.
        outer = windows.FindWindowExA(window, outer, kPanelClass, nullptr);
        inner = windows.FindWindowExA(outer, 0, kPanelClass, nullptr);
    }
    for (int i = 0; i < 3; ++i) inner = windows.FindWindowExA(outer, inner, kPanelClass, nullptr);
    return inner;
}

void SendLoggerText(platform::WindowHandle control, const std::string& utf8) {
    const std::string ansi = platform::Text().Utf8ToAnsi(utf8);
    platform::Windows().SendMessageA(control, platform::msg::kSetText, 0,
                                     reinterpret_cast<std::intptr_t>(ansi.c_str()));
}

std::string ReadLoggerText(platform::WindowHandle control) {
    std::array<char, 11> buffer{};
    platform::Windows().SendMessageA(control, platform::msg::kGetText, 10,
                                     reinterpret_cast<std::intptr_t>(buffer.data()));
    return std::string(buffer.data());
}

}  // namespace logger
