/*
 * Steps from a top-level window down to a control by class and sibling order, and exchanges texts
 * with it through messages of limited wait. The searches keep no state and give 0 once a parent is
 * missing. The messages all go through one shared messenger, so a silence met by one read or write
 * holds back the others too.
 */
#include "logger/logger_walk.h"

#include <optional>
#include <vector>

#include "platform/limited_messenger.h"
#include "platform/platform.h"

namespace logger {

namespace {

// Messages to Torvel: after one that went unanswered, Torvel is left alone for as long as
// one message may wait.
platform::LimitedMessenger& Torvel() {
    // Static because the memory of an unanswered message must outlast the call that met it.
    static platform::LimitedMessenger messenger(kAnswerLimitMs, kAnswerLimitMs);
    return messenger;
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
    // Each result is where the next search starts: for position 3, child goes 0, first, second,
    // third.
    for (int i = 0; i < position; ++i) child = FindChild(parent, child, className);
    return child;
}

platform::WindowHandle LocateQsoPanel() { return LocateQsoPanelOf(NewQsoWindow()); }

platform::WindowHandle LocateQsoPanelOf(platform::WindowHandle window) {
    platform::WindowHandle outer = FindChild(window, 0, kPanelClass);
    platform::WindowHandle inner = FindChild(outer, 0, kPanelClass);
    if (inner == 0) {
        // Some layouts put an empty panel first; the fields then sit in the second one.
        outer = FindChild(window, outer, kPanelClass);
        inner = FindChild(outer, 0, kPanelClass);
    }
    // Three steps on from the first inner panel reach the fourth.
    for (int i = 0; i < 3; ++i) inner = FindChild(outer, inner, kPanelClass);
    return inner;
}

bool SendToLogger(platform::WindowHandle window, unsigned message, std::uintptr_t wParam,
                  std::intptr_t lParam, std::intptr_t* answer) {
    return Torvel().Send(window, message, wParam, lParam, answer);
}

bool SendLoggerText(platform::WindowHandle control, const std::string& utf8) {
    // Kept in a local because lParam carries only its address, which must stay valid during the
    // send.
    const std::string ansi = platform::Text().Utf8ToAnsi(utf8);
    return SendToLogger(control, platform::msg::kSetText, 0,
                        reinterpret_cast<std::intptr_t>(ansi.c_str()));
}

std::optional<std::string> ReadLoggerText(platform::WindowHandle control, std::size_t size) {
    // For size 10 the buffer has 11 zeroed bytes and the control may fill 10, terminator included,
    // so the string built below always finds its end.
    std::vector<char> buffer(size + 1, '\0');
    if (!SendToLogger(control, platform::msg::kGetText, size,
                      reinterpret_cast<std::intptr_t>(buffer.data()))) {
        return std::nullopt;
    }
    return std::string(buffer.data());
}

void ResetLoggerLink() { Torvel().Forget(); }

}  // namespace logger
