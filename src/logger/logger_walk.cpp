#include "logger/logger_walk.h"

#include <array>
#include <optional>

#include "platform/platform.h"

namespace logger {

namespace {

// When a message to Torvel last went unanswered; none while Torvel answers.
std::optional<std::uint32_t>& UnansweredAt() {
    static std::optional<std::uint32_t> at;
    return at;
}

}  // namespace

platform::WindowHandle NewQsoWindow() {
    return platform::Windows().FindWindowA(kNewQsoClass, nullptr);
}

platform::WindowHandle FindChild(platform::WindowHandle parent, platform::WindowHandle childAfter,
                                 const char* className) {
    if (parent == 0) return 0;
    return platform::Windows().FindWindowExA(parent, childAfter, className, nullptr);
}

platform::WindowHandle ChildOfClass(platform::WindowHandle parent, const char* className,
                                    int position) {
    platform::WindowHandle child = 0;
    for (int i = 0; i < position; ++i) child = FindChild(parent, child, className);
    return child;
}

platform::WindowHandle LocateQsoPanel() {
    const platform::WindowHandle window = NewQsoWindow();
    platform::WindowHandle outer = FindChild(window, 0, kPanelClass);
    platform::WindowHandle inner = FindChild(outer, 0, kPanelClass);
    if (inner == 0) {
        // Some layouts put an empty panel first; the fields then sit in the second one.
        outer = FindChild(window, outer, kPanelClass);
        inner = FindChild(outer, 0, kPanelClass);
    }
    for (int i = 0; i < 3; ++i) inner = FindChild(outer, inner, kPanelClass);
    return inner;
}

bool SendToLogger(platform::WindowHandle window, unsigned message, std::uintptr_t wParam,
                  std::intptr_t lParam, std::intptr_t* answer) {
    if (window == 0) return false;
    std::optional<std::uint32_t>& unanswered = UnansweredAt();
    if (unanswered) {
        // Modulo 2^32, so a wrap of the tick counter does not prolong the pause.
        if (platform::Ticks().TickCount() - *unanswered < kAnswerLimitMs) return false;
        unanswered.reset();
    }
    // SMTO_NORMAL: while waiting, messages that other programs send to this thread are
    // still handled, as during a plain SendMessageA.
    if (platform::Windows().SendMessageTimeoutA(window, message, wParam, lParam,
                                                platform::kSmtoNormal | platform::kSmtoAbortIfHung,
                                                kAnswerLimitMs, answer)) {
        return true;
    }
    // Gone windows fail at once as well; only a window that is still there went unanswered.
    if (platform::Windows().GetWindowThreadProcessId(window) != 0) {
        unanswered = platform::Ticks().TickCount();
    }
    return false;
}

bool SendLoggerText(platform::WindowHandle control, const std::string& utf8) {
    const std::string ansi = platform::Text().Utf8ToAnsi(utf8);
    return SendToLogger(control, platform::msg::kSetText, 0,
                        reinterpret_cast<std::intptr_t>(ansi.c_str()));
}

std::string ReadLoggerText(platform::WindowHandle control) {
    std::array<char, 11> buffer{};
    if (!SendToLogger(control, platform::msg::kGetText, 10,
                      reinterpret_cast<std::intptr_t>(buffer.data()))) {
        return "";
    }
    return std::string(buffer.data());
}

std::optional<std::string> ReadWholeLoggerText(platform::WindowHandle control) {
    std::array<char, 256> buffer{};
    if (!SendToLogger(control, platform::msg::kGetText, buffer.size(),
                      reinterpret_cast<std::intptr_t>(buffer.data()))) {
        return std::nullopt;
    }
    return std::string(buffer.data());
}

void ResetLoggerLink() { UnansweredAt().reset(); }

}  // namespace logger
