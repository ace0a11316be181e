#include "platform/win32/win32_call_legend.h"

#include <algorithm>
#include <string>
#include <vector>

#include "panel/call_legend.h"
#include "platform/win32/win32_call_looks.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

Win32CallLegend::Win32CallLegend(Win32Toolkit& toolkit, Win32Container* parent,
                                 const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec) {
    Attach(CreateChild(L"STATIC", spec.caption, SS_LEFT | SS_NOPREFIX));
}

LRESULT Win32CallLegend::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // Paint covers it all
        default:
            return DefaultMessage(message, wParam, lParam);
    }
}

// "Calls:" in the page's text, then each name in its look, one after the other on one row.
void Win32CallLegend::Paint() {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc, TRANSPARENT);

    ui::Font boldSpec = Spec().font;
    boldSpec.bold = true;
    const LookFonts fonts{Font(), toolkit_.Fonts().Get(boldSpec, Dpi())};
    HGDIOBJ oldFont = SelectObject(dc, fonts.regular);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int thickness = std::max(1, Scale(1, Dpi()));
    // The text and, below it, room for the cue, as a row of the panel has.
    const int height = static_cast<int>(metrics.tmHeight) + 2 * thickness;
    const int top = std::max(0, static_cast<int>(client.bottom - height) / 2);

    const std::wstring lead = L"Calls:";
    const panel::Palette palette = SystemPalette();
    const auto& entries = panel::LegendEntries();
    // The names' widths in their fonts; a window narrowed (or a wider system font) takes
    // the room between them first, so that every name stays whole.
    std::vector<int> widths;
    int textWidth = TextWidth(dc, lead);
    for (const panel::LegendEntry& entry : entries) {
        const bool bold = panel::ColoursOf(entry.look, palette).cue == panel::Cue::kBoldUnderline;
        SelectObject(dc, bold ? fonts.bold : fonts.regular);
        widths.push_back(TextWidth(dc, Utf8ToUtf16(entry.name)));
        textWidth += widths.back();
    }
    const int count = static_cast<int>(entries.size());
    const bool roomy = textWidth + count * Scale(3 * 2 + 6, Dpi()) <= client.right;
    const int padding = Scale(roomy ? 3 : 1, Dpi()), gap = Scale(roomy ? 6 : 2, Dpi());

    SelectObject(dc, fonts.regular);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOutW(dc, 0, top, lead.c_str(), static_cast<int>(lead.size()));
    int x = TextWidth(dc, lead) + gap;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const panel::Colours colours = panel::ColoursOf(entries[i].look, palette);
        const std::wstring name = Utf8ToUtf16(entries[i].name);
        const RECT box{x, top, x + widths[i] + 2 * padding, top + height};
        // The panel's page under a run that has no background of its own.
        FillWith(dc, box, colours.back);
        DrawInLook(dc, box, colours, fonts, thickness, [&] {
            TextOutW(dc, box.left + padding, top, name.c_str(), static_cast<int>(name.size()));
        });
        x = box.right + gap;
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd_, &ps);
}

}  // namespace platform::win32
