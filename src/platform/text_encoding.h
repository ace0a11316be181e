// Conversions between UTF-8 (inside the program) and the system's ANSI code page.
#pragma once

#include <string>

namespace platform {

class TextEncoding {
  public:
    virtual ~TextEncoding() = default;
    // ANSI -> UTF-16 -> UTF-8 (MultiByteToWideChar with CP_ACP).
    virtual std::string AnsiToUtf8(const std::string& ansi) = 0;
    // UTF-8 -> UTF-16 (malformed sequences become "?") -> ANSI with WC_NO_BEST_FIT_CHARS.
    virtual std::string Utf8ToAnsi(const std::string& utf8) = 0;
};

}  // namespace platform
