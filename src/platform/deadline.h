// The end of a time limit that several waits share (all the waits of one exchange), as the
// socket backends count it.
#pragma once

#include <chrono>
#include <climits>
#include <cstdint>

namespace platform {

class Deadline {
  public:
    explicit Deadline(std::uint32_t timeoutMs)
        : end_(Clock::now() + std::chrono::milliseconds(timeoutMs)) {}
    // Whole milliseconds left, rounded up; 0 once the end has passed.
    int RemainingMs() const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - Clock::now()).count();
        if (left <= 0) return 0;
        return left > INT_MAX ? INT_MAX : static_cast<int>(left);
    }
    bool Passed() const { return Clock::now() >= end_; }

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point end_;
};

}  // namespace platform
