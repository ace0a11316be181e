/*
 * Turns the panel's colours and cues into GDI calls. SystemPalette picks the colours, and FillWith
 * paints both backgrounds and cues, so a cue is made of filled rectangles rather than pen lines.
 */
#include "platform/win32/win32_call_looks.h"

#include <algorithm>

namespace platform::win32 {

namespace {

panel::Rgb RgbOf(COLORREF color) { return {GetRValue(color), GetGValue(color), GetBValue(color)}; }

}  // namespace

COLORREF ColorOf(panel::Rgb rgb) { return RGB(rgb.r, rgb.g, rgb.b); }

void FillWith(HDC dc, const RECT& rect, panel::Rgb rgb) {
    HBRUSH brush = CreateSolidBrush(ColorOf(rgb));
    FillRect(dc, &rect, brush);
    // The brush is made anew for each fill; without this every call would leak a GDI object.
    DeleteObject(brush);
}

panel::Palette SystemPalette() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0) {
        return panel::HighContrastPalette(
            RgbOf(GetSysColor(COLOR_WINDOW)), RgbOf(GetSysColor(COLOR_WINDOWTEXT)),
            RgbOf(GetSysColor(COLOR_HIGHLIGHT)), RgbOf(GetSysColor(COLOR_HIGHLIGHTTEXT)));
    }
    return panel::kStandardPalette;
}

void DrawCue(HDC dc, panel::Cue cue, int left, int right, int bottom, int thickness,
             panel::Rgb rgb) {
    if (cue == panel::Cue::kNone) return;
    const int top = bottom - thickness;
    if (cue != panel::Cue::kDottedUnderline) {
        FillWith(dc, {left, top, right, bottom}, rgb);
        return;
    }
    // Dots and gaps are both thickness wide, the last dot cut at right: from 0 to 5 with thickness
    // 2 they cover 0-2 and 4-5. A thickness of 0 would never advance.
    for (int x = left; x < right; x += 2 * thickness) {
        FillWith(dc, {x, top, std::min(x + thickness, right), bottom}, rgb);
    }
}

}  // namespace platform::win32
