// Command-line helpers of the stand-in programs.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace sim_common {

// The program's arguments, without the program's own name.
std::vector<std::wstring> CommandLineArguments();

// A GUI program has no console; when it was started from one, the message still shows.
void ReportError(const std::wstring& text);

// A whole decimal number in [low, high]; false for anything else.
bool ParseInt(const std::wstring& text, int low, int high, int& out);

// "X,Y" with both within the screen coordinates Windows allows.
bool ParsePoint(const std::wstring& text, POINT& out);

}  // namespace sim_common
