// Counts the messages sent to a window's child windows on the calling thread while it
// lives: what the window's own controls were asked and told (a WH_CALLWNDPROC hook sees
// every message sent to a window of the thread).
#pragma once

#include <windows.h>

namespace win_testing {

class ChildMessageCounter {
  public:
    explicit ChildMessageCounter(HWND parent) {
        parent_ = parent;
        count_ = 0;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &Count, nullptr, GetCurrentThreadId());
    }
    ~ChildMessageCounter() {
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    }
    ChildMessageCounter(const ChildMessageCounter&) = delete;
    ChildMessageCounter& operator=(const ChildMessageCounter&) = delete;
    bool Hooked() const { return hook_ != nullptr; }
    int Count() const { return count_; }
    // The count so far, from 0 again.
    int Take() {
        const int n = count_;
        count_ = 0;
        return n;
    }

  private:
    static LRESULT CALLBACK Count(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && IsChild(parent_, message->hwnd)) ++count_;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // One hook at a time: the hook procedure has no pointer of its own.
    static inline HWND parent_ = nullptr;
    static inline int count_ = 0;
    HHOOK hook_ = nullptr;
};

}  // namespace win_testing
