// Drawing the receive panel: the rows in sight into a bitmap, then the bitmap onto the
// screen. Each row is drawn in segments of one look: the decoder's colour, a callsign's
// highlight (stronger for the call in Fldigi's call field, grey for one worked before),
// the selection.
#include <usp10.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"
#include "text/ascii_case.h"
#include "text/callsign_shape.h"

namespace platform::win32 {

namespace {

constexpr COLORREF kMrp40Text = RGB(0, 70, 190);
constexpr COLORREF kCallBack = RGB(255, 238, 160);
constexpr COLORREF kStrongCallBack = RGB(255, 180, 80);
constexpr COLORREF kWorkedCallBack = RGB(205, 210, 205);
constexpr COLORREF kWorkedCallText = RGB(95, 100, 95);

enum class CallLook { kNone, kCall, kStrong, kWorked };

struct CallSpan {
    std::size_t start;
    std::size_t end;
    CallLook look;
};

struct Look {
    COLORREF text;
    COLORREF back;
    bool opaque;
    bool bold;
    friend bool operator==(const Look&, const Look&) = default;
};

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

void Win32RxPanel::PaintRow(HDC dc, std::size_t line, std::size_t row, int y, int width,
                            bool focused) const {
    const std::string& text = lines_.Text(line);
    const std::size_t begin = layout_.RowStart(line, row), end = layout_.RowEnd(line, row);
    const int margin = Scale(kPanelTextMargin, Dpi());
    const int height = layout_.Metrics().lineHeight;

    std::vector<CallSpan> calls;
    for (const text::WordRange& word : text::FindCallsigns(text)) {
        if (word.start + word.length <= begin || word.start >= end) continue;
        const std::string call = text.substr(word.start, word.length);
        CallLook look = CallLook::kCall;
        if (!strongCall_.empty() && text::SameIgnoringCase(call, strongCall_)) {
            look = CallLook::kStrong;
        } else if (workedBefore_ && workedBefore_(call)) {
            look = CallLook::kWorked;
        }
        calls.push_back({word.start, word.start + word.length, look});
    }
    // The selection's columns on this line.
    const text::LinePlace from = IndexPlace(std::min(Anchor(), Caret()));
    const text::LinePlace to = IndexPlace(std::max(Anchor(), Caret()));
    std::size_t selBegin = 0, selEnd = 0;
    if (from.line <= line && line <= to.line && from != to) {
        selBegin = from.line == line ? from.column : 0;
        selEnd = to.line == line ? to.column : text.size();
    }

    const auto lookAt = [&](std::size_t at) {
        Look look{GetSysColor(COLOR_WINDOWTEXT), 0, false, false};
        if (static_cast<ui::TextSource>(lines_.SourceAt(line, at)) == ui::TextSource::kMrp40) {
            look.text = kMrp40Text;
        }
        for (const CallSpan& call : calls) {
            if (at < call.start || at >= call.end) continue;
            look.opaque = true;
            look.back = call.look == CallLook::kStrong   ? kStrongCallBack
                        : call.look == CallLook::kWorked ? kWorkedCallBack
                                                         : kCallBack;
            if (call.look == CallLook::kWorked) look.text = kWorkedCallText;
            look.bold = call.look == CallLook::kStrong;
        }
        if (at >= selBegin && at < selEnd) {
            look.opaque = true;
            look.back = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
            if (focused) look.text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        return look;
    };

    // Segment edges: where the source, a call or the selection starts or ends.
    std::set<std::size_t> edges{begin, end};
    for (const text::SourceRun& run : lines_.Runs(line)) edges.insert(run.start);
    for (const CallSpan& call : calls) edges.insert({call.start, call.end});
    edges.insert({selBegin, selEnd});

    HFONT regular = font_;
    ui::Font boldSpec = Spec().font;
    boldSpec.bold = true;
    HFONT bold = toolkit_.Fonts().Get(boldSpec, Dpi(), FontUse::kTerminal);
    const bool plain = layout_.Plain(line);
    for (auto edge = edges.lower_bound(begin); edge != edges.end() && *edge < end; ++edge) {
        const std::size_t a = *edge;
        const std::size_t b = std::min(*std::next(edge), end);
        const Look look = lookAt(a);
        const int x = margin + layout_.XOf(line, row, a);
        const int right = margin + layout_.XOf(line, row, b);
        if (look.opaque) {
            HBRUSH brush = CreateSolidBrush(look.back);
            const RECT back{x, y, std::min(right, width), y + height};
            FillRect(dc, &back, brush);
            DeleteObject(brush);
        }
        SelectObject(dc, look.bold ? bold : regular);
        SetTextColor(dc, look.text);
        DrawSegment(dc, x, y, Utf8ToUtf16(std::string_view(text).substr(a, b - a)), plain,
                    layout_.Metrics().charWidth);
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
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);

    const int height = layout_.Metrics().lineHeight;
    const bool focused = GetFocus() == hwnd_;
    const text::LinePlace caret = IndexPlace(Caret());
    if (!lines_.Empty()) {
        std::size_t line = IndexPlace({top_.line, 0}).line;
        std::size_t row = std::min(top_.row, layout_.RowsOf(line) - 1);
        for (int y = 0; y < client.bottom && line < lines_.Count(); y += height) {
            PaintRow(dc, line, row, y, client.right, focused);
            const bool caretHere = caret.line == line && layout_.RowOf(line, caret.column) == row;
            if (focused && caretPlaced_ && caretHere) {
                const int x = Scale(kPanelTextMargin, Dpi()) + layout_.XOf(line, row, caret.column);
                const RECT bar{x, y, x + std::max(1, Scale(1, Dpi())), y + height};
                FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
            }
            if (++row == layout_.RowsOf(line)) {
                ++line;
                row = 0;
            }
        }
    } else if (focused && caretPlaced_) {
        const int x = Scale(kPanelTextMargin, Dpi());
        const RECT bar{x, 0, x + std::max(1, Scale(1, Dpi())), height};
        FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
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
