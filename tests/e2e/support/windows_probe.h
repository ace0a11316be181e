// Looking at other processes' windows from outside, as a user's tools would.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/win32_utf16.h"

namespace e2e {

// For messages and comparisons with UTF-8 text.
inline std::string Utf8(const std::wstring& text) { return platform::win32::Utf16ToUtf8(text); }

// Polls until pred() holds or timeoutMs passes; gives the last result.
bool WaitFor(const std::function<bool()>& pred, DWORD timeoutMs, DWORD stepMs = 20);

// A visible or hidden top-level window of the process with the class and/or title
// (empty strings match anything).
HWND FindTopLevel(DWORD processId, const std::wstring& className, const std::wstring& title);
HWND WaitTopLevel(DWORD processId, const std::wstring& className, const std::wstring& title,
                  DWORD timeoutMs);

// Every descendant of a window, in the order EnumChildWindows gives them.
std::vector<HWND> Descendants(HWND parent);
std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);  // WM_GETTEXT, works across processes
void SetTextOf(HWND window, const std::wstring& text);
// The first descendant of that class (case-insensitive) whose text is caption
// (any text when caption is empty); a button's or label's also without its access-key
// marks ("Save Config" finds "Sa&ve Config").
HWND FindDescendant(HWND parent, const std::wstring& className, const std::wstring& caption);
// Descendants of that class, in order, filtered by a style test.
std::vector<HWND> DescendantsOfClass(HWND parent, const std::wstring& className);

// Whether window lies somewhere above other in the stacking order of the desktop.
bool IsAbove(HWND window, HWND other);

// Pixels of the window on the screen near a colour (each channel within the tolerance).
int PixelsNear(HWND window, COLORREF colour, int tolerance);

bool IsChecked(HWND checkBox);
void Click(HWND button);  // BM_CLICK, as a mouse click would
std::string ReadFileBytes(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

}  // namespace e2e
