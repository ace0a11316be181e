// The system's millisecond tick counter (GetTickCount): 32 bits, wraps after ~49.7 days;
// and the local date and time, for what the program writes down for the operator.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint32_t TickCount() = 0;
    // Gives up the processor for a moment (used while waiting for messages).
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // "2026-12-30 14:32:07": the local date and time, to the second.
    virtual std::string LocalDateTime() = 0;
    // "20261230133207": the date and time in UTC, as ADIF writes a QSO's.
    virtual std::string UtcDateTime() = 0;
};

}  // namespace platform
