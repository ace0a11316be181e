// Every Win32 backend of the program in one place, installed as the process-wide set.
#pragma once

#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_number_format.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_single_instance.h"
#include "platform/win32/win32_text_encoding.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_window_system.h"

namespace platform::win32 {

class Win32Backends {
  public:
    // withToolkit false: everything but the widgets (programs that make no window).
    explicit Win32Backends(bool withToolkit = true);
    ~Win32Backends();  // takes the set out of platform::Current() again
    Win32Backends(const Win32Backends&) = delete;
    Win32Backends& operator=(const Win32Backends&) = delete;

  private:
    Win32WindowSystem windows_;
    Win32Clock clock_;
    Win32FileSystem files_;
    Win32Shell shell_;
    Win32TextEncoding text_;
    Win32NumberFormat numbers_;
    Win32SingleInstance instance_;
    std::unique_ptr<Win32Toolkit> toolkit_;
};

}  // namespace platform::win32
