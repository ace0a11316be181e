/*
 * Converts text between the ANSI code page and UTF-8 with UTF-16 in the middle, since Windows
 * converts only to and from UTF-16. Both public methods chain the same two helpers, and each
 * helper calls the system twice: once for the size, once to fill a buffer of that size. A
 * conversion the system refuses gives an empty string.
 */
#include "platform/win32/win32_text_encoding.h"

#include <windows.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace platform::win32 {

namespace {

// The system takes lengths as int, where -1 means null-terminated, so a size above INT_MAX throws
// instead of wrapping.
int Length(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long");
    return static_cast<int>(size);
}

std::wstring ToWide(UINT codePage, const std::string& text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(codePage, 0, text.data(), Length(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(n, 0)), L'\0');
    if (n > 0) MultiByteToWideChar(codePage, 0, text.data(), Length(text.size()), wide.data(), n);
    return wide;
}

std::string FromWide(UINT codePage, DWORD flags, const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(codePage, flags, wide.data(), Length(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string text(static_cast<std::size_t>(std::max(n, 0)), '\0');
    if (n > 0) {
        WideCharToMultiByte(codePage, flags, wide.data(), Length(wide.size()), text.data(), n,
                            nullptr, nullptr);
    }
    return text;
}

}  // namespace

std::string Win32TextEncoding::AnsiToUtf8(const std::string& ansi) {
    return FromWide(CP_UTF8, 0, ToWide(CP_ACP, ansi));
}

std::string Win32TextEncoding::Utf8ToAnsi(const std::string& utf8) {
    std::wstring wide = ToWide(CP_UTF8, utf8);  // malformed input becomes U+FFFD
    // A code page's default character need not be a question mark, so U+FFFD is replaced by hand.
    for (wchar_t& c : wide) {
        if (c == 0xFFFD) c = L'?';
    }
    return FromWide(CP_ACP, WC_NO_BEST_FIT_CHARS, wide);
}

}  // namespace platform::win32
