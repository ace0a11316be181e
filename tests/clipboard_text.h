// The clipboard's Unicode text, as a program that pastes would read it: for the tests of
// the receive panel's Ctrl+C, in process and from outside.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

inline std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return L"(no clipboard)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

}  // namespace testing_support
