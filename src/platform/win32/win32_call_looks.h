// How a call's look (panel/looks.h) is drawn, shared by the receive panel and the key to
// its looks on the Setting page, so that the key shows what the panel draws: the
// background of a highlighted run, its text in its colour and weight, its cue below it.
#pragma once

#include <windows.h>

#include "panel/looks.h"

namespace platform::win32 {

COLORREF ColorOf(panel::Rgb rgb);
void FillWith(HDC dc, const RECT& rect, panel::Rgb rgb);

// The panel's own colours, or the system's while Windows' high-contrast mode is on.
panel::Palette SystemPalette();

// The cue of a callsign under its run, ending at bottom: a line, or one of dots.
void DrawCue(HDC dc, panel::Cue cue, int left, int right, int bottom, int thickness,
             panel::Rgb rgb);

struct LookFonts {
    HFONT regular;
    HFONT bold;  // for the bold cue
};

// A run in its look over box: the background where it is highlighted, then drawText with
// the run's font and text colour selected (a transparent background), then its cue of
// thickness pixels along the box's foot.
template <class DrawText>
void DrawInLook(HDC dc, const RECT& box, const panel::Colours& colours, const LookFonts& fonts,
                int thickness, DrawText&& drawText) {
    if (colours.highlighted) FillWith(dc, box, colours.back);
    SelectObject(dc, colours.cue == panel::Cue::kBoldUnderline ? fonts.bold : fonts.regular);
    SetTextColor(dc, ColorOf(colours.text));
    drawText();
    DrawCue(dc, colours.cue, box.left, box.right, box.bottom, thickness, colours.text);
}

}  // namespace platform::win32
