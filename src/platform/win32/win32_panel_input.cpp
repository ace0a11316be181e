// The operator's hands on the receive panel: mouse and key messages become the view's
// input (panel/panel_view.h decides what they do); here are what only the window has:
// the capture and the timers of a drag and of a single click on a call, the key state,
// the clipboard and the menu.
#include <windowsx.h>

#include <algorithm>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

// One scroll step for each tick, so a drag held above or below the panel scrolls at most 20 steps
// a second.
constexpr UINT kDragScrollMs = 50;

// The high bit of the key state says the key is down; the low bit is only the toggle, so it is
// masked off. The state is that of the message being handled, not of the keyboard at this instant.
bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

std::optional<panel::CaretKey> CaretKeyOf(WPARAM key) {
    switch (key) {
        case VK_LEFT:
            return panel::CaretKey::kLeft;
        case VK_RIGHT:
            return panel::CaretKey::kRight;
        case VK_UP:
            return panel::CaretKey::kUp;
        case VK_DOWN:
            return panel::CaretKey::kDown;
        case VK_HOME:
            return panel::CaretKey::kHome;
        case VK_END:
            return panel::CaretKey::kEnd;
        case VK_PRIOR:
            return panel::CaretKey::kPageUp;
        case VK_NEXT:
            return panel::CaretKey::kPageDown;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Called for a mouse move and again for each tick of the scroll timer. Only the height decides
// whether to scroll: in a client area 200 pixels high, y = 199 is inside, while 200 and -1 are
// outside.
void Win32RxPanel::DragTo(POINT client) {
    view_.DragTo(PlaceAt(client, false));
    Changed();
    RECT area{};
    GetClientRect(hwnd_, &area);
    const bool outside = client.y < area.top || client.y >= area.bottom;
    if (outside) {
        // Setting a timer that already runs replaces it, so each move outside starts the 50 ms
        // anew and there is still only one timer.
        SetTimer(hwnd_, kDragScrollTimer, kDragScrollMs, nullptr);
    } else {
        KillTimer(hwnd_, kDragScrollTimer);
    }
}

void Win32RxPanel::ReportCall(const std::string& call) {
    if (call.empty() || !onCallClick) return;
    // The handler runs from a copy, so it may assign onCallClick without destroying the function
    // being executed.
    const auto handler = onCallClick;
    toolkit_.Fire([&] { handler(call); });
}

// Runs when the double-click time is over, and early when another button press comes first. The
// timer is killed because a window timer repeats until then; with no call waiting, the empty
// string makes ReportCall do nothing.
void Win32RxPanel::CallClickTimerElapsed() {
    KillTimer(hwnd_, kCallClickTimer);
    ReportCall(view_.TakeClickedCall());
}

// A left press sets dragging_, and the first move past the system's drag distance sets dragged_.
// Only a press released without the second counts as a click, and its call is reported after a
// wait, in case a double click follows.
LRESULT Win32RxPanel::MouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_LBUTTONDOWN:
            hover_.Hide();
            // A click on a call still waiting is a click of its own: it counts now.
            CallClickTimerElapsed();
            SetFocus(hwnd_);
            view_.LeftButtonDown(PlaceAt(at, false), (wParam & MK_SHIFT) != 0);
            Changed();
            dragging_ = true;
            dragged_ = false;
            dragPoint_ = at;
            SetCapture(hwnd_);
            toolkit_.Fire(onMouseDown);
            return 0;
        case WM_MOUSEMOVE:
            if (!dragging_ || (wParam & MK_LBUTTON) == 0) {
                hover_.Moved(at);
                return 0;
            }
            // Both distances must stay under the limits: with limits of 4, a move of 3 by 3 is
            // still a click, 4 by 0 a drag. Once dragged_ is set the test is skipped, so coming
            // back to the start does not make it a click again.
            if (!dragged_ && std::abs(at.x - dragPoint_.x) < GetSystemMetrics(SM_CXDRAG) &&
                std::abs(at.y - dragPoint_.y) < GetSystemMetrics(SM_CYDRAG)) {
                return 0;
            }
            dragged_ = true;
            DragTo(at);
            return 0;
        case WM_LBUTTONUP: {
            // Taken before anything is reset: ReleaseCapture sends WM_CAPTURECHANGED at once, and
            // that clears dragging_ too. The release that ends a double click finds dragging_
            // false, so it is not counted as a click.
            const bool click = dragging_ && !dragged_ && (wParam & MK_SHIFT) == 0;
            dragging_ = false;
            KillTimer(hwnd_, kDragScrollTimer);
            if (GetCapture() == hwnd_) ReleaseCapture();
            if (view_.LeftButtonUp(PlaceAt(at, true), click)) {
                SetTimer(hwnd_, kCallClickTimer, GetDoubleClickTime(), nullptr);
            }
            // The mouse is released before the handler, which may open a menu.
            toolkit_.Fire(onMouseUp);
            return 0;
        }
        case WM_LBUTTONDBLCLK:
            // The first click of the pair started this timer; stopped here, it cannot report the
            // call as a single click.
            KillTimer(hwnd_, kCallClickTimer);
            SetFocus(hwnd_);
            view_.DoubleClick(PlaceAt(at, true));
            Changed();
            toolkit_.Fire(onDblClick);
            toolkit_.Fire(onMouseDown);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            hover_.Hide();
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
                // A timer message carries no mouse position, so the cursor is asked for and
                // brought from screen to client coordinates.
                POINT cursor{};
                GetCursorPos(&cursor);
                ScreenToClient(hwnd_, &cursor);
                RECT area{};
                GetClientRect(hwnd_, &area);
                // The view scrolls first, so that DragTo finds the place under the cursor in the
                // rows as they now stand. With the cursor back inside the step is 0, and DragTo
                // stops the timer.
                view_.ScrollBy(cursor.y < area.top ? -1 : cursor.y >= area.bottom ? 1 : 0);
                DragTo(cursor);
            }
            return 0;
        // Comes after our own release and also when another window takes the capture; then no
        // button-up need arrive, so the drag ends here.
        case WM_CAPTURECHANGED:
            dragging_ = false;
            KillTimer(hwnd_, kDragScrollTimer);
            return 0;
        default:
            return DefaultMessage(message, wParam, lParam);
    }
}

bool Win32RxPanel::WantsKey(const MSG* message) const {
    return message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN &&
           view_.SelectedCall().has_value();
}

// True means the key was used, and the view's change is then shown; false leaves the key to the
// caller. F3 that finds no call beeps but still counts as used.
bool Win32RxPanel::KeyDown(WPARAM key) {
    const bool control = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    if (control && key == 'A') {
        view_.SelectAll();
    } else if (control && (key == 'C' || key == VK_INSERT)) {
        CopySelection();
    } else if (key == VK_F3 && !control) {
        // Find next, as in Windows' own editors: the next highlighted callsign.
        if (view_.SelectNextCall(shift ? -1 : 1)) {
            hover_.SelectedByKey();
        } else {
            MessageBeep(MB_OK);
        }
    } else if (key == VK_RETURN && !control) {
        // Enter on a selected call copies it as a single click on it does.
        const std::optional<std::string> call = view_.SelectedCall();
        if (!call) return false;
        ReportCall(*call);
    } else if (const std::optional<panel::CaretKey> caretKey = CaretKeyOf(key)) {
        view_.Key(*caretKey, control, shift);
    } else {
        return false;
    }
    Changed();
    return true;
}

// An empty selection, or a clipboard another program holds open, returns before EmptyClipboard, so
// what was there stays.
void Win32RxPanel::CopySelection() const {
    const std::wstring text = Utf8ToUtf16(SelText());
    if (text.empty() || !OpenClipboard(hwnd_)) return;
    EmptyClipboard();
    // The terminating NUL is counted: 5 units take (5 + 1) * 2 = 12 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* data = GlobalLock(memory)) {
            std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(data));
            GlobalUnlock(memory);
            // Once SetClipboardData succeeds the system owns the memory and it must not be freed
            // here; after a failure it is still ours.
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

void Win32RxPanel::ShowContextMenu(LPARAM screenPoint) {
    // The coordinates are read as signed, since a screen left of or above the primary one has
    // negative ones.
    POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (screenPoint == -1) {
        // From the keyboard (Shift+F10, the Menu key): below the caret.
        at = ClientPointOf(Caret());
        at.y += Layout().Metrics().lineHeight;
        ClientToScreen(hwnd_, &at);
    }
    popup_->Track(at);
}

}  // namespace platform::win32
