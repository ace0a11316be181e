// An in-memory timer. It fires when a test fires it by hand, or when the toolkit's
// clock has reached its due time (ProcessMessages, MemoryToolkit::AdvanceTime, Run).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace platform::memory {

class MemoryToolkit;

class MemoryTimer : public ui::Timer {
  public:
    MemoryTimer(MemoryToolkit& toolkit, std::string name, std::uint32_t intervalMs);
    // Switching on, or a new interval while on, starts a new interval from now.
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    void SetInterval(std::uint32_t milliseconds) override;
    std::uint32_t Interval() const override { return interval_; }

    const std::string& Name() const { return name_; }
    // Runs onTimer as if the interval had passed; false (and no event) when off.
    bool Fire();
    // On, with an interval, and its time has come on the toolkit's clock.
    bool Due(std::uint32_t now) const;
    std::uint32_t DueAt() const { return dueAt_; }
    int FireCount() const { return fireCount_; }

  private:
    void Restart();

    MemoryToolkit& toolkit_;
    std::string name_;
    std::uint32_t interval_;
    bool enabled_ = false;
    std::uint32_t dueAt_ = 0;
    int fireCount_ = 0;
};

}  // namespace platform::memory
