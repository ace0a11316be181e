// The system's millisecond tick counter and Sleep.
#pragma once

#include "platform/clock.h"

namespace platform::win32 {

class Win32Clock : public Clock {
  public:
    std::uint32_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    std::string LocalDateTime() override;
    std::string UtcDateTime() override;
};

}  // namespace platform::win32
