// The system's millisecond tick counter (GetTickCount): 32 bits, wraps after ~49.7 days.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint32_t TickCount() = 0;
    // Gives up the processor for a moment (used while waiting for messages).
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

}  // namespace platform
