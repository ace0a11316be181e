/*
 * Builds GDI fonts from a description, a DPI and a use, overriding fields of the system's message
 * font. The cache owns the fonts it makes and deletes them at its end, so callers must not delete
 * a handle or use it after that.
 */
#include "platform/win32/win32_fonts.h"

#include <cwchar>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

FontCache::~FontCache() {
    for (auto& entry : fonts_) DeleteObject(entry.second);
}

HFONT FontCache::Get(const ui::Font& font, unsigned dpi, FontUse use) {
    const Key key{font.face, font.heightPx, font.bold, font.fixedPitch, dpi, static_cast<int>(use)};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    LOGFONTW lf = MessageFontForDpi(dpi);
    if (!font.face.empty()) {
        const std::wstring face = Utf8ToUtf16(font.face);
        // wcsncpy leaves a name that fills the buffer without a terminator, so the next line sets
        // one; a longer name is cut to 31 characters.
        wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
        lf.lfWeight = FW_NORMAL;
        lf.lfItalic = FALSE;
        lf.lfCharSet = DEFAULT_CHARSET;
    }
    // A height is the characters' height (without internal leading), as font sizes are.
    if (font.heightPx > 0) lf.lfHeight = -Scale(font.heightPx, dpi);
    if (font.bold) lf.lfWeight = FW_BOLD;
    if (font.fixedPitch) lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    // Comes last, so that it overrides the face and pitch set above.
    if (use == FontUse::kTerminal) {
        lf.lfFaceName[0] = L'\0';
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = CLEARTYPE_QUALITY;
    }
    HFONT handle = CreateFontIndirectW(&lf);
    // The stock font stays out of the map: the next call tries again, and the destructor deletes
    // only fonts made here.
    if (handle == nullptr)
        handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    else
        fonts_.emplace(key, handle);
    return handle;
}

}  // namespace platform::win32
