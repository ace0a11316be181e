#include "platform/limited_messenger.h"

#include "platform/platform.h"

namespace platform {

bool LimitedMessenger::Send(WindowHandle window, unsigned message, std::uintptr_t wParam,
                            std::intptr_t lParam, std::intptr_t* answer) {
    if (window == 0) return false;
    if (unansweredAt_) {
        // Modulo 2^32, so a wrap of the tick counter does not prolong the pause.
        if (Ticks().TickCount() - *unansweredAt_ < pauseMs_) return false;
        unansweredAt_.reset();
    }
    // SMTO_NORMAL: while waiting, messages that other programs send to this thread are
    // still handled, as during a plain SendMessageA.
    if (Windows().SendMessageTimeoutA(window, message, wParam, lParam,
                                      kSmtoNormal | kSmtoAbortIfHung, answerLimitMs_, answer)) {
        return true;
    }
    // Gone windows fail at once as well; only a window that is still there went unanswered.
    if (Windows().GetWindowThreadProcessId(window) != 0) unansweredAt_ = Ticks().TickCount();
    return false;
}

}  // namespace platform
