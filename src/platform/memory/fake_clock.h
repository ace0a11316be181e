// A tick counter for tests: time moves only when the test (or Sleep) moves it.
#pragma once

#include <cstdio>
#include <string>

#include "platform/clock.h"

namespace platform::memory {

class FakeClock : public Clock {
  public:
    std::uint32_t TickCount() override { return now_; }
    void Sleep(std::uint32_t milliseconds) override { now_ += milliseconds; }
    // A fixed day; the time of day is the tick count's, so it moves with the clock. UTC is
    // the local time here.
    std::string LocalDateTime() override { return Format("%s-%s-%s %s:%s:%s"); }
    std::string UtcDateTime() override { return Format("%s%s%s%s%s%s"); }
    void Set(std::uint32_t now) { now_ = now; }
    void Advance(std::uint32_t milliseconds) { now_ += milliseconds; }

  private:
    std::string Format(const char* pattern) const {
        const std::uint32_t seconds = now_ / 1000 % 86400;
        char parts[3][4];
        std::snprintf(parts[0], 4, "%02u", seconds / 3600);
        std::snprintf(parts[1], 4, "%02u", seconds / 60 % 60);
        std::snprintf(parts[2], 4, "%02u", seconds % 60);
        char text[32];
        std::snprintf(text, sizeof text, pattern, "2026", "12", "30", parts[0], parts[1], parts[2]);
        return text;
    }

    std::uint32_t now_ = 0;
};

}  // namespace platform::memory
