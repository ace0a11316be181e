// A tick counter for tests: time moves only when the test (or Sleep) moves it.
#pragma once

#include "platform/clock.h"

namespace platform::memory {

class FakeClock : public Clock {
  public:
    std::uint32_t TickCount() override { return now_; }
    void Sleep(std::uint32_t milliseconds) override { now_ += milliseconds; }
    void Set(std::uint32_t now) { now_ = now; }
    void Advance(std::uint32_t milliseconds) { now_ += milliseconds; }

  private:
    std::uint32_t now_ = 0;
};

}  // namespace platform::memory
