// Drawing the receive panel: the rows in sight into a bitmap, then the bitmap onto the
// screen. Each row is drawn as the view's runs (panel/row_runs.h): the background of a
// highlighted run, its text in its colour, and its cue (bold, underline) below it.
#include <usp10.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel/row_runs.h"
#include "platform/win32/win32_call_looks.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

// Draws text at x on the row: plain ASCII by the fixed pitch, anything else shaped by
// Uniscribe with font fallback.
void DrawSegment(HDC dc, int x, int y, const std::wstring& text, bool plain, int charWidth) {
    if (text.empty()) return;
    const int length = static_cast<int>(text.size());
    if (plain) {
        const std::vector<int> advances(text.size(), charWidth);
        ExtTextOutW(dc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(length), advances.data());
        return;
    }
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    if (SUCCEEDED(ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1,
                                      SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, &analysis))) {
        ScriptStringOut(analysis, x, y, 0, nullptr, 1, 0, FALSE);  // no selection of its own
        ScriptStringFree(&analysis);
        return;
    }
    ExtTextOutW(dc, x, y, 0, nullptr, text.c_str(), static_cast<UINT>(length), nullptr);
}

}  // namespace

panel::Palette Win32RxPanel::Palette() const { return SystemPalette(); }

void Win32RxPanel::PaintRow(HDC dc, std::size_t line, std::size_t row, int y, int width,
                            bool focused, const panel::Palette& palette) const {
    const std::string& text = Lines().Text(line);
    const int margin = TextMargin();
    const int height = Layout().Metrics().lineHeight;
    const int thickness = std::max(1, Scale(1, Dpi()));
    HFONT regular = font_;
    ui::Font boldSpec = Spec().font;
    boldSpec.bold = true;
    HFONT bold = toolkit_.Fonts().Get(boldSpec, Dpi(), FontUse::kTerminal);
    const bool plain = Layout().Plain(line);
    for (const panel::Run& run : panel::RowRuns(view_, line, row, focused, palette)) {
        const panel::Colours& colours = run.colours;
        const int x = margin + Layout().XOf(line, row, run.start);
        const int right = std::min(margin + Layout().XOf(line, row, run.end), width);
        DrawInLook(dc, {x, y, right, y + height}, colours, {regular, bold}, thickness, [&] {
            DrawSegment(dc, x, y,
                        Utf8ToUtf16(std::string_view(text).substr(run.start, run.end - run.start)),
                        plain, Layout().Metrics().charWidth);
        });
    }
    SelectObject(dc, regular);
}

void Win32RxPanel::Paint() {
    PAINTSTRUCT ps{};
    HDC screen = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    const SIZE size{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
    if (buffer_ == nullptr || size.cx != bufferSize_.cx || size.cy != bufferSize_.cy) {
        if (buffer_ != nullptr) DeleteObject(buffer_);
        // A bitmap of our own process: the rows are drawn into it without a round trip to
        // the display (under Wine, the X server) for each piece of text.
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = size.cx;
        format.bmiHeader.biHeight = -size.cy;  // top-down
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        buffer_ = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        bufferSize_ = size;
    }
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ oldBitmap = SelectObject(dc, buffer_);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    const panel::Palette palette = Palette();
    FillWith(dc, client, palette.page);
    SetBkMode(dc, TRANSPARENT);

    const PanelLayout& layout = Layout();
    const int height = layout.Metrics().lineHeight;
    const bool focused = GetFocus() == hwnd_;
    const bool caretShown = focused && view_.CaretPlaced();
    const int caretWidth = std::max(1, Scale(1, Dpi()));
    const text::LinePlace caret = IndexPlace(Caret());
    if (!Lines().Empty()) {
        const text::LinePlace top = view_.TopLineRow();
        std::size_t line = top.line;
        std::size_t row = top.column;
        for (int y = 0; y < client.bottom && line < Lines().Count(); y += height) {
            PaintRow(dc, line, row, y, client.right, focused, palette);
            const bool caretHere = caret.line == line && layout.RowOf(line, caret.column) == row;
            if (caretShown && caretHere) {
                const int x = TextMargin() + layout.XOf(line, row, caret.column);
                FillWith(dc, {x, y, x + caretWidth, y + height}, palette.fldigiText);
            }
            if (++row == layout.RowsOf(line)) {
                ++line;
                row = 0;
            }
        }
    } else if (caretShown) {
        const int x = TextMargin();
        FillWith(dc, {x, 0, x + caretWidth, height}, palette.fldigiText);
    }
    if (focused) DrawFocusRect(dc, &client);

    BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, dc, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    EndPaint(hwnd_, &ps);
}

}  // namespace platform::win32
