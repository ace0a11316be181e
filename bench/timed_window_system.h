// A window system that passes every call on to another one and adds up how many calls
// of each kind a stretch of work made and how long they took, so a benchmark can show
// what share of a tick went to searching for windows and to messages, and how many of
// the messages crossed into another process.
#pragma once

#include <windows.h>

#include <chrono>

#include "platform/window_system.h"

namespace bench {

// Each override hands its arguments unchanged to the wrapped system through Timed, which books the
// call and its time in one of three shares and gives back the wrapped system's answer. The three
// message calls first go through CountCrossing, which looks at whose window is addressed. The sums
// grow until Take() reads and clears them, so a bench calls Take() before a stretch of work to
// drop what came earlier and again after it. Nothing here is locked: calls and Take() must not run
// on several threads at once.
class TimedWindowSystem : public platform::WindowSystem {
  public:
    struct Share {
        int calls = 0;
        double ms = 0;
    };
    struct Totals {
        Share searches;  // FindWindowA, FindWindowExA, GetWindow
        Share messages;  // SendMessageA, SendMessageTimeoutA, PostMessageA
        Share others;
        // A part of messages.calls, not an addition to it: three sends of 2 ms each, one of them
        // to another program's window, give messages {3, 6.0} and crossProcess 1.
        int crossProcess = 0;  // of the messages: those to another process's windows
    };

    // Only a reference is kept, so the wrapped system must outlive this object.
    explicit TimedWindowSystem(platform::WindowSystem& inner) : inner_(inner) {}

    // Reading and clearing go together, so successive stretches neither overlap nor lose a call
    // between them.
    Totals Take() {
        const Totals totals = totals_;
        totals_ = {};
        return totals;
    }

    platform::WindowHandle FindWindowA(const char* className, const char* windowName) override {
        return Timed(totals_.searches, [&] { return inner_.FindWindowA(className, windowName); });
    }
    platform::WindowHandle FindWindowExA(platform::WindowHandle parent,
                                         platform::WindowHandle childAfter, const char* className,
                                         const char* windowName) override {
        return Timed(totals_.searches, [&] {
            return inner_.FindWindowExA(parent, childAfter, className, windowName);
        });
    }
    std::intptr_t SendMessageA(platform::WindowHandle window, unsigned message,
                               std::uintptr_t wParam, std::intptr_t lParam) override {
        // Counted before the send, because handling the message may destroy the window and its
        // owner could then no longer be asked. It also stands outside Timed, so the lookup's cost
        // stays out of the messages' time.
        CountCrossing(window);
        return Timed(totals_.messages,
                     [&] { return inner_.SendMessageA(window, message, wParam, lParam); });
    }
    // A send that times out or fails is counted like the others, with the whole time it waited.
    bool SendMessageTimeoutA(platform::WindowHandle window, unsigned message, std::uintptr_t wParam,
                             std::intptr_t lParam, unsigned flags, unsigned timeoutMs,
                             std::intptr_t* answer) override {
        CountCrossing(window);
        return Timed(totals_.messages, [&] {
            return inner_.SendMessageTimeoutA(window, message, wParam, lParam, flags, timeoutMs,
                                              answer);
        });
    }
    // Posting does not wait for the receiver, so the time added here is that of queueing the
    // message, not of handling it.
    bool PostMessageA(platform::WindowHandle window, unsigned message, std::uintptr_t wParam,
                      std::intptr_t lParam) override {
        CountCrossing(window);
        return Timed(totals_.messages,
                     [&] { return inner_.PostMessageA(window, message, wParam, lParam); });
    }
    platform::WindowHandle GetWindow(platform::WindowHandle window, unsigned command) override {
        return Timed(totals_.searches, [&] { return inner_.GetWindow(window, command); });
    }
    platform::MenuHandle GetMenu(platform::WindowHandle window) override {
        return Timed(totals_.others, [&] { return inner_.GetMenu(window); });
    }
    platform::MenuHandle GetSubMenu(platform::MenuHandle menu, int position) override {
        return Timed(totals_.others, [&] { return inner_.GetSubMenu(menu, position); });
    }
    unsigned GetMenuItemID(platform::MenuHandle menu, int position) override {
        return Timed(totals_.others, [&] { return inner_.GetMenuItemID(menu, position); });
    }
    platform::WindowHandle GetForegroundWindow() override {
        return Timed(totals_.others, [&] { return inner_.GetForegroundWindow(); });
    }
    bool SetForegroundWindow(platform::WindowHandle window) override {
        return Timed(totals_.others, [&] { return inner_.SetForegroundWindow(window); });
    }
    platform::ThreadId GetWindowThreadProcessId(platform::WindowHandle window) override {
        return Timed(totals_.others, [&] { return inner_.GetWindowThreadProcessId(window); });
    }
    platform::ProcessId GetWindowProcessId(platform::WindowHandle window) override {
        return Timed(totals_.others, [&] { return inner_.GetWindowProcessId(window); });
    }
    bool AttachThreadInput(platform::ThreadId attach, platform::ThreadId attachTo,
                           bool attachOn) override {
        return Timed(totals_.others,
                     [&] { return inner_.AttachThreadInput(attach, attachTo, attachOn); });
    }
    bool IsWindow(platform::WindowHandle window) override {
        return Timed(totals_.others, [&] { return inner_.IsWindow(window); });
    }
    std::string GetWindowTextA(platform::WindowHandle window) override {
        return Timed(totals_.others, [&] { return inner_.GetWindowTextA(window); });
    }
    bool IsIconic(platform::WindowHandle window) override {
        return Timed(totals_.others, [&] { return inner_.IsIconic(window); });
    }
    bool ShowWindow(platform::WindowHandle window, int command) override {
        return Timed(totals_.others, [&] { return inner_.ShowWindow(window, command); });
    }
    bool SetWindowPos(platform::WindowHandle window, platform::WindowHandle insertAfter, int x,
                      int y, int cx, int cy, unsigned flags) override {
        return Timed(totals_.others,
                     [&] { return inner_.SetWindowPos(window, insertAfter, x, y, cx, cy, flags); });
    }
    bool LockWindowUpdate(platform::WindowHandle window) override {
        return Timed(totals_.others, [&] { return inner_.LockWindowUpdate(window); });
    }

  private:
    void CountCrossing(platform::WindowHandle window) {
        // The leading :: reaches Windows itself; without it the name would mean the member above,
        // which would add a call to others for each message. A null window, or one Windows does
        // not know (thread id 0), is not counted as a crossing.
        DWORD process = 0;
        if (window != 0 &&
            ::GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &process) != 0 &&
            process != ::GetCurrentProcessId()) {
            ++totals_.crossProcess;
        }
    }

    // The share is taken by reference, so the sums change in place. The result is held in a
    // variable so that the clock is read after the call has ended, which also means that the call
    // must return a value. If a call leads back into this object before it returns, the inner
    // call's time is booked in its own share and again within the outer one, so the shares may
    // then add up to more than the time that passed.
    template <class Call>
    static auto Timed(Share& share, Call call) -> decltype(call()) {
        const auto t0 = std::chrono::steady_clock::now();
        auto result = call();
        share.ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count();
        ++share.calls;
        return result;
    }

    platform::WindowSystem& inner_;
    Totals totals_;
};

}  // namespace bench
