/*
 * Creates the normal and bold message fonts on first use and hands the same handles to every
 * caller, who must not delete them.
 */
#include "ui_font.h"

namespace torvel_sim {

namespace {

// If the system metrics or the font cannot be had, the stock GUI font is returned, whatever the
// weight.
HFONT MakeMessageFont(LONG weight) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    metrics.lfMessageFont.lfWeight = weight;
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

// Made once and kept for the life of the process.
HFONT UiFont() {
    static HFONT font = MakeMessageFont(FW_NORMAL);
    return font;
}

HFONT UiBoldFont() {
    static HFONT font = MakeMessageFont(FW_BOLD);
    return font;
}

HWND WithUiFont(HWND window) {
    if (window) SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
    return window;
}

}  // namespace torvel_sim
