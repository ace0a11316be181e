// UTF-8 <-> UTF-16 for the Win32 W functions.
#pragma once

#include <string>
#include <string_view>

namespace fldigi_sim {

std::string ToUtf8(std::wstring_view text);
// Invalid UTF-8 (ANSI text handed to the simulator) is read in the ANSI code page.
std::wstring ToWide(std::string_view text);

}  // namespace fldigi_sim
