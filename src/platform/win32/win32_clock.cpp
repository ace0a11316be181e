/*
 * Passes time requests straight to Windows and formats the system's UTC or local time as
 * fixed-width text.
 */
#include "platform/win32/win32_clock.h"

#include <windows.h>

#include <cstdio>

namespace platform::win32 {

// Wraps to 0 after about 49.7 days, so compare ticks by unsigned difference.
std::uint32_t Win32Clock::TickCount() { return GetTickCount(); }

// Without the leading :: this would call itself.
void Win32Clock::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

std::string Win32Clock::UtcDateTime() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    char text[32];
    // No separators: 7 March 2024, 09:05:02 gives 20240307090502.
    std::snprintf(text, sizeof text, "%04u%02u%02u%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    return text;
}

std::string Win32Clock::LocalDateTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

}  // namespace platform::win32
