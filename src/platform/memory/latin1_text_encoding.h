// Stands in for the Western ANSI code page in tests: each byte is the code point of
// the same value (ISO-8859-1); characters beyond 0xFF and malformed UTF-8 become "?".
#pragma once

#include "platform/text_encoding.h"

namespace platform::memory {

class Latin1TextEncoding : public TextEncoding {
  public:
    std::string AnsiToUtf8(const std::string& ansi) override;
    std::string Utf8ToAnsi(const std::string& utf8) override;
};

}  // namespace platform::memory
