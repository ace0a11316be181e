#include "platform/win32/win32_number_format.h"

#include <windows.h>

namespace platform::win32 {

namespace {

char Separator(LCTYPE type, char fallback) {
    wchar_t text[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 8) < 2) return fallback;
    if (text[0] < 0x80) return static_cast<char>(text[0]);
    // A character beyond ASCII (such as a no-break space): its byte in the ANSI code
    // page, when it has one.
    char ansi[4] = {};
    BOOL lossy = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, 1, ansi, sizeof(ansi),
                                      nullptr, &lossy);
    return n == 1 && !lossy ? ansi[0] : fallback;
}

}  // namespace

char Win32NumberFormat::DecimalSeparator() { return Separator(LOCALE_SDECIMAL, '.'); }

char Win32NumberFormat::ThousandSeparator() { return Separator(LOCALE_STHOUSAND, ','); }

}  // namespace platform::win32
