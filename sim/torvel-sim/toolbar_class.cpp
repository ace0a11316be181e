// TToolBar: a strip with one painted "Save" button at its client origin. A left-button
// press followed by a release inside that button, whether from the mouse or sent by
// another program, asks the parent window to save (kSaveRequest). The button then stays
// lit for a moment so that a watcher sees the click.
#include <windows.h>

#include "control_classes.h"
#include "ui_font.h"
#include "windowing.h"

namespace torvel_sim {

namespace {

constexpr UINT_PTR kFlashTimer = 1;
constexpr UINT kFlashMilliseconds = 300;
// Separate bits, so a press during the flash gives 1 | 2 = 3, and clearing one leaves the other.
constexpr LPARAM kPressed = 1;
constexpr LPARAM kFlashing = 2;
constexpr UINT kTbButtonCount = WM_USER + 24;  // TB_BUTTONCOUNT

// Each toolbar keeps its state in its own user data, which starts at 0: neither pressed nor lit.
LPARAM Flags(HWND window) { return GetWindowLongPtrW(window, GWLP_USERDATA); }

void SetFlags(HWND window, LPARAM flags) {
    SetWindowLongPtrW(window, GWLP_USERDATA, flags);
    InvalidateRect(window, nullptr, FALSE);
}

// The halves are signed: 0xFFFF means -1, left of or above the strip, not 65535. PtInRect leaves
// out the right and bottom edges.
bool InSaveButton(LPARAM lParam) {
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&kSaveButtonRect, p) != FALSE;
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_ETCHED, BF_BOTTOM);

    RECT button = kSaveButtonRect;
    const LPARAM flags = Flags(window);
    DrawFrameControl(dc, &button, DFC_BUTTON,
                     DFCS_BUTTONPUSH | ((flags & kPressed) ? DFCS_PUSHED : 0));
    if (flags & kFlashing) {
        RECT lit = button;
        InflateRect(&lit, -3, -3);
        FillRect(dc, &lit, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    // old is the font the DC came with; it is put back at the end, after both UI fonts have been
    // used.
    HGDIOBJ old = SelectObject(dc, UiBoldFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((flags & kFlashing) ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    DrawTextW(dc, L"Save", -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, UiFont());
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT hint{button.right + 12, r.top, r.right - 8, button.bottom};
    DrawTextW(dc, L"Save the contact to the log", -1, &hint, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    EndPaint(window, &ps);
}

LRESULT CALLBACK ToolBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_ERASEBKGND:
            // Claims the background as erased, since Paint fills the whole client area itself;
            // erasing first would flicker.
            return 1;
        case kTbButtonCount:
            return 1;
        case WM_LBUTTONDOWN:
            if (InSaveButton(lParam)) SetFlags(window, Flags(window) | kPressed);
            return 0;
        case WM_LBUTTONUP: {
            // Taken before the pressed bit is cleared below. A release without a press inside the
            // button, or one outside it, does not save, yet it still ends the press.
            const bool click = (Flags(window) & kPressed) && InSaveButton(lParam);
            SetFlags(window, Flags(window) & ~kPressed);
            if (click) {
                // Returns only after the parent has handled the save, so with --slow-save the
                // flash starts after the wait. The flash follows a failed save too.
                SendMessageW(GetParent(window), kSaveRequest, 0, 0);
                SetFlags(window, Flags(window) | kFlashing);
                SetTimer(window, kFlashTimer, kFlashMilliseconds, nullptr);
            }
            return 0;
        }
        case WM_TIMER:
            if (wParam == kFlashTimer) {
                // A timer set by SetTimer repeats until killed. A second click within the 300 ms
                // resets the same timer, so the flash is prolonged.
                KillTimer(window, kFlashTimer);
                SetFlags(window, Flags(window) & ~kFlashing);
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

bool RegisterToolBarClass(HINSTANCE instance) {
    return sim_common::RegisterChildClass(instance, cls::kToolBar, ToolBarProc);
}

}  // namespace torvel_sim
