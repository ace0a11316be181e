// A timer of the toolkit's message window (SetTimer); off when made.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/ui.h"

namespace platform::win32 {

class Win32Toolkit;

class Win32Timer : public ui::Timer {
  public:
    Win32Timer(Win32Toolkit& toolkit, std::string name, std::uint32_t intervalMs, UINT_PTR id);
    ~Win32Timer() override;
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    // Switching on, or a new interval while on, starts a new interval from now. A
    // timer without interval does not run.
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    void SetInterval(std::uint32_t milliseconds) override;
    std::uint32_t Interval() const override { return interval_; }

    const std::string& Name() const { return name_; }
    UINT_PTR Id() const { return id_; }
    // WM_TIMER arrived for it.
    void Elapsed();

  private:
    void Arm();

    Win32Toolkit& toolkit_;
    std::string name_;
    std::uint32_t interval_;
    UINT_PTR id_;
    bool enabled_ = false;
};

}  // namespace platform::win32
