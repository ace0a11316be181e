// UTF-8 <-> the system's ANSI code page, through UTF-16.
#pragma once

#include "platform/text_encoding.h"

namespace platform::win32 {

class Win32TextEncoding : public TextEncoding {
  public:
    std::string AnsiToUtf8(const std::string& ansi) override;
    // Malformed UTF-8 and characters the code page lacks become "?"; no look-alike
    // characters are put in their place.
    std::string Utf8ToAnsi(const std::string& utf8) override;
};

}  // namespace platform::win32
