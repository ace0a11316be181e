// Per-monitor DPI: the design works in pixels at 96 DPI; windows are scaled by their
// monitor's DPI. The newer user32 functions are looked up at run time, with the
// system DPI (GetDeviceCaps LOGPIXELSX) and system metrics as fallback.
#pragma once

#include <windows.h>

namespace platform::win32 {

inline constexpr unsigned kDesignDpi = 96;

unsigned SystemDpi();
unsigned DpiForWindow(HWND window);

// Design pixels to device pixels, and back, rounded to the nearest pixel.
int Scale(int designPixels, unsigned dpi);
int Unscale(int devicePixels, unsigned dpi);

// Frame and title bar around a client area (without a menu bar) at that DPI: the
// offsets AdjustWindowRectEx adds, left/top negative.
RECT FrameForDpi(DWORD style, DWORD exStyle, unsigned dpi);
// The system's message font (the default GUI font) at that DPI.
LOGFONTW MessageFontForDpi(unsigned dpi);
int SystemMetricForDpi(int index, unsigned dpi);

}  // namespace platform::win32
