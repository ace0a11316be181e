/*
 * Converts between UTF-8 and UTF-16 by calling the Windows conversion functions twice, first to
 * measure and then to fill a string of exactly that length.
 */
#include "text_convert.h"

#include <windows.h>

namespace fldigi_sim {

std::string ToUtf8(std::wstring_view text) {
    // Windows rejects an input length of 0 as an error, so empty text returns early.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(length > 0 ? length : 0, '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

std::wstring ToWide(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    UINT codePage = CP_UTF8;
    // The strict flag makes malformed UTF-8 yield 0, which selects the fallback below.
    int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0) {
        codePage = CP_ACP;
        length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    }
    std::wstring out(length > 0 ? length : 0, L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), size, out.data(), length);
    return out;
}

}  // namespace fldigi_sim
