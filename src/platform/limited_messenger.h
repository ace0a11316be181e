// Messages to another program's windows, each with a time limit: a program whose window
// thread stops answering must not stall the bridge's tick. A message gives up at once when
// Windows already counts the window's thread as hung; after one that went unanswered,
// nothing more is sent to that program for a pause (every send gives false meanwhile), so
// one busy spell costs a tick one time limit, not one per message.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/window_system.h"

namespace platform {

class LimitedMessenger {
  public:
    constexpr LimitedMessenger(std::uint32_t answerLimitMs, std::uint32_t pauseMs)
        : answerLimitMs_(answerLimitMs), pauseMs_(pauseMs) {}

    // True when the window handled the message (its answer into `answer`). A null window
    // gets nothing: false.
    bool Send(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
              std::intptr_t* answer = nullptr);
    // Forgets a spell of not answering.
    void Forget() { unansweredAt_.reset(); }

  private:
    std::uint32_t answerLimitMs_;
    std::uint32_t pauseMs_;
    std::optional<std::uint32_t> unansweredAt_;  // none while the program answers
};

}  // namespace platform
