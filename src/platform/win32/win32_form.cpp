/*
 * Runs a top-level window whose places and sizes come in as design pixels and are scaled to the
 * DPI of its monitor, with the frame added on the way in and taken off on the way out. Show fires
 * onShow, fits the window to the monitor and sets the focus; Close fires onClose and hides the
 * window. System messages arrive in WindowMessage, which hands size, DPI and focus changes to the
 * private methods. Handlers may call back into the form, so the flags they could meet are set
 * before the handlers are fired.
 */
#include "platform/win32/win32_form.h"

#include <algorithm>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_status_bar.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"
#include "ui_rules/screen_fit.h"

namespace platform::win32 {

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kFormExStyle = WS_EX_CONTROLPARENT;
// A handler that resizes the form from onResize starts a nested onResize; this many
// levels are far more than any sound handler needs.
constexpr int kMaxResizeDepth = 8;

// rcNormalPosition is in workspace coordinates: screen coordinates less the space the
// taskbar takes on the left or top of the monitor.
POINT WorkspaceOffset(const RECT& rect) {
    // With a 40-pixel taskbar on the left of a monitor that starts at 0, the work area starts at
    // 40 and the offset is {40, 0}. If the monitor can't be read, no offset is applied.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return {0, 0};
    return {info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

}  // namespace

Win32Form::Win32Form(Win32Toolkit& toolkit, const ui::ControlSpec& spec)
    : Win32Control(toolkit, nullptr, spec), dpi_(SystemDpi()) {
    // There is no window yet, so Style and ExStyle give the constants and dpi_ is still the
    // system's; the real DPI is known only once the window exists.
    RECT outer = OuterRect(spec.place, dpi_);
    HWND hwnd = CreateOwnWindow(kFormClass, Utf8ToUtf16(spec.caption), kFormStyle, kFormExStyle,
                                nullptr, outer.left, outer.top, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr);
    Attach(hwnd);
    const unsigned windowDpi = DpiForWindow(hwnd);
    if (windowDpi != dpi_) {
        // Made on a monitor whose DPI differs from the system's.
        dpi_ = windowDpi;
        outer = OuterRect(spec.place, dpi_);
        SetWindowPos(hwnd, nullptr, outer.left, outer.top, outer.right - outer.left,
                     outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

Win32Form::~Win32Form() = default;

DWORD Win32Form::Style() const {
    return hwnd_ != nullptr ? static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)) : kFormStyle;
}

DWORD Win32Form::ExStyle() const {
    return hwnd_ != nullptr ? static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE))
                            : kFormExStyle;
}

// The place is that of the window's outer corner, while the size is the area inside the frame. A
// width that scales to 600, with a frame from -8 to 8, gives a window 616 wide. The maximise and
// minimise bits are masked out so that the frame is that of the restored window.
RECT Win32Form::OuterRect(const ui::Rect& bounds, unsigned dpi) const {
    // Without the menu flag the frame has no menu bar, so the design height (which
    // includes it) simply takes the place of the client height.
    const RECT frame = FrameForDpi(Style() & ~WS_MAXIMIZE & ~WS_MINIMIZE, ExStyle(), dpi);
    const int left = Scale(bounds.left, dpi);
    const int top = Scale(bounds.top, dpi);
    return {left, top, left + Scale(bounds.width, dpi) + (frame.right - frame.left),
            top + Scale(bounds.height, dpi) + (frame.bottom - frame.top)};
}

void Win32Form::SetCaption(const std::string& text) {
    SetWindowTextW(hwnd_, Utf8ToUtf16(text).c_str());
}

// The reverse of OuterRect. While minimised or maximised, the window's own rectangle is not the
// one to keep, so the restored one is read and moved from workspace to screen coordinates.
ui::Rect Win32Form::Bounds() const {
    RECT r{};
    if (IsIconic(hwnd_) || IsZoomed(hwnd_)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(hwnd_, &placement);
        r = placement.rcNormalPosition;
        const POINT offset = WorkspaceOffset(r);
        OffsetRect(&r, offset.x, offset.y);
    } else {
        GetWindowRect(hwnd_, &r);
    }
    const RECT frame = FrameForDpi(Style() & ~WS_MAXIMIZE & ~WS_MINIMIZE, ExStyle(), dpi_);
    const int width = (r.right - r.left) - (frame.right - frame.left);
    const int height = (r.bottom - r.top) - (frame.bottom - frame.top);
    return {Unscale(r.left, dpi_), Unscale(r.top, dpi_), Unscale(width, dpi_),
            Unscale(height, dpi_)};
}

void Win32Form::SetBounds(const ui::Rect& bounds) {
    placed_ = true;
    RECT outer = OuterRect(bounds, dpi_);
    // Only the restored rectangle changes here, converted to workspace coordinates; the form stays
    // minimised or maximised and takes the new place when it is restored.
    if (IsIconic(hwnd_) || IsZoomed(hwnd_)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(hwnd_, &placement);
        const POINT offset = WorkspaceOffset(outer);
        OffsetRect(&outer, -offset.x, -offset.y);
        placement.rcNormalPosition = outer;
        SetWindowPlacement(hwnd_, &placement);
        return;
    }
    SetWindowPos(hwnd_, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Win32Form::IsMinimised() const { return IsIconic(hwnd_) != FALSE; }

ui::MenuItem* Win32Form::AddMenuItem(const std::string& name, const std::string& caption) {
    // The bar is made with the first item, so a form without items has none. The form owns the
    // items, and callers get a borrowed pointer.
    if (menuBar_ == nullptr) {
        menuBar_ = CreateMenu();
        if (menuBar_ == nullptr || !SetMenu(hwnd_, menuBar_)) {
            throw std::runtime_error("Cannot create the menu bar of " + Spec().name);
        }
    }
    const UINT id = toolkit_.NextId();
    menuItems_.push_back(
        std::make_unique<Win32MenuItem>(toolkit_, menuBar_, id, name, caption, hwnd_));
    // A menu bar changed after its window was made is not redrawn by itself.
    DrawMenuBar(hwnd_);
    return menuItems_.back().get();
}

void Win32Form::Show() {
    if (closed_) return;
    // onShow fires once in the form's life. The flag is set first, so a Show from within the
    // handler does not fire it again and OwnerForMessages already gives the window.
    if (!shown_) {
        shown_ = true;
        toolkit_.Fire(onShow);
        // The handler may have closed the form, which must then not appear.
        if (closed_) return;
    }
    Appear();
    if (!IsChild(hwnd_, GetFocus())) FocusFirstControl();
}

void Win32Form::Appear() {
    // Moved before it is shown, so that the operator does not see it jump.
    KeepOnScreen();
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

HWND Win32Form::OwnerForMessages() {
    if (hwnd_ == nullptr || closed_ || !shown_) return nullptr;
    if (!IsWindowVisible(hwnd_)) Appear();
    return hwnd_;
}

void Win32Form::FocusFirstControl() {
    HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (first != nullptr) SetFocus(first);
}

// Works in screen pixels on the whole window, frame included. A form placed through SetBounds goes
// through FitInside, one still at its design place through PlaceInside. A minimised or maximised
// window is left to the system.
void Win32Form::KeepOnScreen() {
    RECT r{};
    if (IsIconic(hwnd_) || IsZoomed(hwnd_) || !GetWindowRect(hwnd_, &r)) return;
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return;
    const RECT& work = info.rcWork;
    const ui::Rect window{r.left, r.top, r.right - r.left, r.bottom - r.top};
    const ui::Rect area{work.left, work.top, work.right - work.left, work.bottom - work.top};
    const ui::Rect fitted =
        placed_ ? ui_rules::FitInside(window, area) : ui_rules::PlaceInside(window, area);
    if (fitted.left == r.left && fitted.top == r.top && fitted.width == r.right - r.left &&
        fitted.height == r.bottom - r.top) {
        return;
    }
    SetWindowPos(hwnd_, nullptr, fitted.left, fitted.top, fitted.width, fitted.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::Close() {
    if (closed_) return;
    // Set before onClose, so a Close from the handler returns at once. It is not reset: a later
    // Show does nothing. The window is hidden, not destroyed, and closing the main form also asks
    // the toolkit to quit.
    closed_ = true;
    toolkit_.Fire(onClose);
    ShowWindow(hwnd_, SW_HIDE);
    if (toolkit_.MainForm() == this) toolkit_.RequestQuit();
}

RECT Win32Form::ChildArea() const {
    RECT r = Win32Container::ChildArea();
    // A client area lower than the status bar gives an empty area, not a negative height: with a
    // top of 0, a bottom of 15 and a bar of 20, the bottom becomes 0.
    r.bottom = std::max(r.top, r.bottom - StatusBarHeight(*this));
    return r;
}

void Win32Form::AddHint(HWND control, const std::string& hint) {
    if (tooltip_ == nullptr) {
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                   toolkit_.Instance(), nullptr);
        if (tooltip_ == nullptr) return;  // the hints are a help, not a need
    }
    std::wstring text = Utf8ToUtf16(hint);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the tooltips
    // The tool is named by its window handle, not by a rectangle, and the tooltip subclasses the
    // control to see its mouse messages, so nothing has to relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32Form::OnSize(WPARAM kind, LPARAM size) {
    if (kind == SIZE_MINIMIZED) return;  // minimised, the form keeps its size
    // The children are laid out on each such message, but onResize fires only for a client size
    // other than the last. Restoring a minimised form to its old size therefore fires nothing.
    LayoutChildren();
    if (size == lastClientSize_) return;
    lastClientSize_ = size;
    // At the limit the children are still laid out and the size is remembered, but onResize is not
    // fired again: eight levels run, the ninth stays silent.
    if (resizeDepth_ >= kMaxResizeDepth) return;
    ++resizeDepth_;
    toolkit_.Fire(onResize);
    --resizeDepth_;
}

void Win32Form::OnDpiChanged(unsigned dpi, const RECT& suggested) {
    if (dpi == 0) return;
    // Set before the resize below, because SetWindowPos sends WM_SIZE before it returns and so
    // runs the layout and onResize.
    dpi_ = dpi;
    ApplyDpi();
    if (tooltip_ != nullptr) {
        // An empty description stands for the system's message font, made here at the new DPI.
        const ui::Font systemFont;
        SendMessageW(tooltip_, WM_SETFONT,
                     reinterpret_cast<WPARAM>(toolkit_.Fonts().Get(systemFont, dpi_)), FALSE);
    }
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutChildren();  // also when the suggested size is the current one
    InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT Win32Form::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            Close();
            return 0;
        case WM_SIZE:
            OnSize(wParam, lParam);
            return 0;
        case WM_NEXTDLGCTL: {
            // The dialog manager's request for the focus (an access key of a label
            // moves it to the control after the label).
            HWND target = LOWORD(lParam) != 0
                              ? reinterpret_cast<HWND>(wParam)
                              : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0 ? TRUE : FALSE);
            // The focus moves only to a control inside this form.
            if (target != nullptr && IsChild(hwnd_, target)) SetFocus(target);
            return 0;
        }
        case WM_DPICHANGED:
            OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_ACTIVATE:
            // Losing activation remembers the focused control, and gaining it puts the focus back
            // there if the control still exists and is visible. Both activating branches return
            // without the default handling, which would put the focus on the form itself.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(hwnd_, focus)) lastFocus_ = focus;
            } else if (lastFocus_ != nullptr && IsWindow(lastFocus_) &&
                       IsChild(hwnd_, lastFocus_) && IsWindowVisible(lastFocus_)) {
                SetFocus(lastFocus_);
                return 0;
            } else if (!IsIconic(hwnd_)) {
                // On a control, not on the bare window.
                if (!IsChild(hwnd_, GetFocus())) FocusFirstControl();
                return 0;
            }
            break;
        default:
            break;
    }
    return Win32Container::WindowMessage(message, wParam, lParam);
}

}  // namespace platform::win32
