/*
 * Runs a timer on the toolkit's message window, told apart from the others by its id. Both setters
 * end in Arm, which starts or stops the system timer, and the toolkit hands each WM_TIMER back to
 * Elapsed.
 */
#include "platform/win32/win32_timer.h"

#include <utility>

#include "platform/win32/win32_toolkit.h"

namespace platform::win32 {

Win32Timer::Win32Timer(Win32Toolkit& toolkit, std::string name, std::uint32_t intervalMs,
                       UINT_PTR id)
    : toolkit_(toolkit), name_(std::move(name)), interval_(intervalMs), id_(id) {}

Win32Timer::~Win32Timer() {
    if (toolkit_.MessageWindow() != nullptr) KillTimer(toolkit_.MessageWindow(), id_);
}

void Win32Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Arm();
}

void Win32Timer::SetInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    if (enabled_) Arm();
}

void Win32Timer::Arm() {
    HWND window = toolkit_.MessageWindow();
    if (enabled_ && interval_ > 0) {
        SetTimer(window, id_, interval_, nullptr);  // replaces a running one
    } else {
        KillTimer(window, id_);
    }
}

void Win32Timer::Elapsed() {
    // KillTimer leaves a WM_TIMER already in the queue, so a tick can still come after switching
    // off.
    if (enabled_ && interval_ > 0) toolkit_.Fire(onTimer);
}

}  // namespace platform::win32
