// One running copy per session through a named mutex, held until the process ends.
#pragma once

#include <windows.h>

#include <string>

#include "platform/single_instance.h"

namespace platform::win32 {

class Win32SingleInstance : public SingleInstance {
  public:
    Win32SingleInstance() = default;
    ~Win32SingleInstance() override;
    Win32SingleInstance(const Win32SingleInstance&) = delete;
    Win32SingleInstance& operator=(const Win32SingleInstance&) = delete;

    bool Claim(const std::string& name) override;

  private:
    HANDLE mutex_ = nullptr;
};

}  // namespace platform::win32
