// The user's regional decimal and thousands separators.
#pragma once

#include "platform/number_format.h"

namespace platform::win32 {

class Win32NumberFormat : public NumberFormat {
  public:
    // Read on every call (the user may change them while the program runs). A
    // separator that is no single character of the ANSI code page gives '.' and ','.
    char DecimalSeparator() override;
    char ThousandSeparator() override;
};

}  // namespace platform::win32
