// The operator's hands on the receive panel: the mouse selects (click, drag with the
// view scrolling along, Shift+click, a double-click on a word by the word rule), a
// single click on a highlighted callsign reports the call once the double-click time
// has passed without a second click, and the keys move the caret (Shift: extend the
// selection), select all (Ctrl+A) and copy (Ctrl+C).
#include <windowsx.h>

#include <algorithm>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"
#include "text/callsign_shape.h"
#include "text/clusters.h"
#include "text/word_rule.h"

namespace platform::win32 {

namespace {

constexpr UINT_PTR kDragScrollTimer = 1;
constexpr UINT_PTR kCallClickTimer = 2;
constexpr UINT kDragScrollMs = 50;

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

Win32RxPanel::Place Win32RxPanel::PlaceAt(POINT client, bool cluster) const {
    if (lines_.Empty()) return {};
    const int height = layout_.Metrics().lineHeight;
    const int margin = Scale(kPanelTextMargin, Dpi());
    // Rows from the top of the view to the point, then from the view's top row there.
    std::ptrdiff_t steps = client.y >= 0 ? client.y / height : (client.y - height + 1) / height;
    std::size_t line = IndexPlace({top_.line, 0}).line;
    std::size_t row = std::min(top_.row, layout_.RowsOf(line) - 1);
    for (; steps > 0; --steps) {
        if (row + 1 < layout_.RowsOf(line)) {
            ++row;
        } else if (line + 1 < lines_.Count()) {
            ++line;
            row = 0;
        } else {
            return EndPlace();  // below the last row
        }
    }
    for (; steps < 0; ++steps) {
        if (row > 0) {
            --row;
        } else if (line > 0) {
            --line;
            row = layout_.RowsOf(line) - 1;
        } else {
            return StartPlace();  // above the first row
        }
    }
    const int x = client.x - margin;
    return NumberPlace(
        {line, cluster ? layout_.ClusterAt(line, row, x) : layout_.CaretAt(line, row, x)});
}

void Win32RxPanel::MoveCaret(Place to, bool extend) {
    const int goal = goalX_;
    Select(extend ? Anchor() : to, to, true);
    goalX_ = goal;
    caretPlaced_ = true;
}

void Win32RxPanel::SelectWordAt(Place place) {
    const text::LinePlace at = IndexPlace(place);
    const text::WordRange word = text::PickWordRange(lines_.Text(at.line), at.column);
    const Place start = NumberPlace({at.line, word.start});
    Select(start, NumberPlace({at.line, word.start + word.length}), false);
}

void Win32RxPanel::DragTo(POINT client) {
    Select(Anchor(), PlaceAt(client, false), false);
    RECT area{};
    GetClientRect(hwnd_, &area);
    const bool outside = client.y < area.top || client.y >= area.bottom;
    if (outside) {
        SetTimer(hwnd_, kDragScrollTimer, kDragScrollMs, nullptr);
    } else {
        KillTimer(hwnd_, kDragScrollTimer);
    }
}

void Win32RxPanel::CallClickTimerElapsed() {
    KillTimer(hwnd_, kCallClickTimer);
    const std::string call = std::move(clickedCall_);
    clickedCall_.clear();
    if (call.empty() || !onCallClick) return;
    const auto handler = onCallClick;
    toolkit_.Fire([&] { handler(call); });
}

LRESULT Win32RxPanel::MouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_LBUTTONDOWN: {
            // A click on a call still waiting is a click of its own: it counts now.
            if (!clickedCall_.empty()) CallClickTimerElapsed();
            SetFocus(hwnd_);
            const Place place = PlaceAt(at, false);
            Select((wParam & MK_SHIFT) != 0 ? Anchor() : place, place, false);
            caretPlaced_ = true;
            dragging_ = true;
            dragged_ = false;
            dragPoint_ = at;
            SetCapture(hwnd_);
            toolkit_.Fire(onMouseDown);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (!dragging_ || (wParam & MK_LBUTTON) == 0) return 0;
            if (!dragged_ && std::abs(at.x - dragPoint_.x) < GetSystemMetrics(SM_CXDRAG) &&
                std::abs(at.y - dragPoint_.y) < GetSystemMetrics(SM_CYDRAG)) {
                return 0;
            }
            dragged_ = true;
            DragTo(at);
            return 0;
        case WM_LBUTTONUP: {
            const bool click = dragging_ && !dragged_ && (wParam & MK_SHIFT) == 0;
            dragging_ = false;
            KillTimer(hwnd_, kDragScrollTimer);
            if (GetCapture() == hwnd_) ReleaseCapture();
            if (click && !lines_.Empty()) {
                // The call under the pointer, if a highlighted one is there.
                const text::LinePlace place = IndexPlace(PlaceAt(at, true));
                const std::string& line = lines_.Text(place.line);
                const text::WordRange word = text::PickWordRange(line, place.column);
                const std::string call = line.substr(word.start, word.length);
                if (place.column >= word.start && place.column < word.start + word.length &&
                    text::IsCallsignShaped(call)) {
                    clickedCall_ = call;
                    SetTimer(hwnd_, kCallClickTimer, GetDoubleClickTime(), nullptr);
                }
            }
            // The mouse is released before the handler, which may open a menu.
            toolkit_.Fire(onMouseUp);
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            KillTimer(hwnd_, kCallClickTimer);
            clickedCall_.clear();
            SetFocus(hwnd_);
            SelectWordAt(PlaceAt(at, true));
            toolkit_.Fire(onDblClick);
            toolkit_.Fire(onMouseDown);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            SetFocus(hwnd_);
            toolkit_.Fire(onMouseDown);
            return 0;
        case WM_MBUTTONUP:
            toolkit_.Fire(onMouseUp);
            return 0;
        case WM_RBUTTONUP:
            // The release is reported before the context menu that follows it opens.
            toolkit_.Fire(onMouseUp);
            return DefaultMessage(message, wParam, lParam);
        case WM_TIMER:
            if (wParam == kCallClickTimer) {
                CallClickTimerElapsed();
            } else if (wParam == kDragScrollTimer) {
                POINT cursor{};
                GetCursorPos(&cursor);
                ScreenToClient(hwnd_, &cursor);
                RECT area{};
                GetClientRect(hwnd_, &area);
                ScrollBy(cursor.y < area.top ? -1 : cursor.y >= area.bottom ? 1 : 0);
                DragTo(cursor);
            }
            return 0;
        case WM_CAPTURECHANGED:
            dragging_ = false;
            KillTimer(hwnd_, kDragScrollTimer);
            return 0;
        default:
            return DefaultMessage(message, wParam, lParam);
    }
}

Win32RxPanel::Place Win32RxPanel::CaretMovedBy(WPARAM key) const {
    const Place caret = Caret();
    if (lines_.Empty()) return caret;
    const text::LinePlace at = IndexPlace(caret);
    const std::string& line = lines_.Text(at.line);
    const bool control = KeyHeld(VK_CONTROL);
    switch (key) {
        case VK_LEFT:
            return NumberPlace(lines_.StepCharacter(at, -1));
        case VK_RIGHT:
            return NumberPlace(lines_.StepCharacter(at, 1));
        case VK_HOME:
            if (control) return StartPlace();
            return NumberPlace(
                {at.line, layout_.RowStart(at.line, layout_.RowOf(at.line, at.column))});
        case VK_END: {
            if (control) return EndPlace();
            const std::size_t row = layout_.RowOf(at.line, at.column);
            const std::size_t end = layout_.RowEnd(at.line, row);
            const bool last = row + 1 == layout_.RowsOf(at.line);
            return NumberPlace({at.line, last ? end : text::clusters::Previous(line, end)});
        }
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: {
            const auto rows = static_cast<std::ptrdiff_t>(
                key == VK_UP || key == VK_DOWN ? 1 : std::max<std::size_t>(RowsInView() - 1, 1));
            const std::ptrdiff_t step = key == VK_UP || key == VK_PRIOR ? -rows : rows;
            const std::size_t current = RowOfPlace(caret);
            const auto wanted = static_cast<std::size_t>(
                std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(current) + step, 0,
                                           static_cast<std::ptrdiff_t>(layout_.TotalRows()) - 1));
            const int x = goalX_ >= 0
                              ? goalX_
                              : layout_.XOf(at.line, layout_.RowOf(at.line, at.column), at.column);
            std::size_t index = 0, row = 0;
            PlaceOfRow(wanted, &index, &row);
            return NumberPlace({index, layout_.CaretAt(index, row, x)});
        }
        default:
            return caret;
    }
}

bool Win32RxPanel::KeyDown(WPARAM key) {
    const bool control = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    if (control && key == 'A') {
        Select(StartPlace(), EndPlace(), false);
        return true;
    }
    if (control && (key == 'C' || key == VK_INSERT)) {
        CopySelection();
        return true;
    }
    if (control && (key == VK_UP || key == VK_DOWN)) {
        ScrollBy(key == VK_UP ? -1 : 1);  // the view alone, as the wheel
        return true;
    }
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
            MoveCaret(CaretMovedBy(key), shift);
            goalX_ = -1;
            return true;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: {
            if (goalX_ < 0 && !lines_.Empty()) {
                const text::LinePlace at = IndexPlace(Caret());
                goalX_ = layout_.XOf(at.line, layout_.RowOf(at.line, at.column), at.column);
            }
            if (key == VK_PRIOR || key == VK_NEXT) {
                // The page moves with the caret.
                const auto rows =
                    static_cast<std::ptrdiff_t>(std::max<std::size_t>(RowsInView() - 1, 1));
                ScrollBy(key == VK_PRIOR ? -rows : rows);
            }
            MoveCaret(CaretMovedBy(key), shift);
            return true;
        }
        default:
            return false;
    }
}

void Win32RxPanel::CopySelection() const {
    const std::wstring text = Utf8ToUtf16(SelText());
    if (text.empty() || !OpenClipboard(hwnd_)) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* data = GlobalLock(memory)) {
            std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(data));
            GlobalUnlock(memory);
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void Win32RxPanel::ShowContextMenu(LPARAM screenPoint) {
    POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (screenPoint == -1) {
        // From the keyboard: below the caret.
        at = ClientPointOf(Caret());
        at.y += layout_.Metrics().lineHeight;
        ClientToScreen(hwnd_, &at);
    }
    popup_->Track(at);
}

}  // namespace platform::win32
