/*
 * Connects window messages to the widget objects that own the windows. CreateOwnWindow hands the
 * object to the system, WindowProc gets it back from the window's user data, and WindowMessage
 * offers each message to HandleChildMessage before the default handling. Notifications that
 * controls send to their parent are routed there to the child widget or menu item concerned.
 * Layout and DPI changes run down the same tree of children.
 */
#include "platform/win32/win32_container.h"

#include <stdexcept>

#include "platform/win32/win32_menus.h"
#include "platform/win32/win32_toolkit.h"

namespace platform::win32 {

// Empty while there is no window, so it may be asked before creation or after destruction.
RECT Win32Container::ChildArea() const {
    RECT r{0, 0, 0, 0};
    if (hwnd_ != nullptr) GetClientRect(hwnd_, &r);
    return r;
}

void Win32Container::LayoutChildren() {
    for (Win32Widget* child : children_) {
        // From the top down: a child has its new place before its own children are laid out.
        child->Place();
        child->LayoutChildren();
    }
}

void Win32Container::ApplyDpi() {
    Win32Widget::ApplyDpi();
    for (Win32Widget* child : children_) child->ApplyDpi();
}

// True means handled, with result as the answer to the message; false leaves the message to the
// caller's default handling.
bool Win32Container::HandleChildMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
    switch (message) {
        case WM_COMMAND: {
            if (lParam == 0) {
                // A menu item (accelerators, code 1, are not used).
                if (HIWORD(wParam) != 0) return false;
                Win32MenuItem* item = toolkit_.MenuItemOf(LOWORD(wParam));
                if (item == nullptr) return false;
                item->Chosen();
                result = 0;
                return true;
            }
            // Controls send their window handle in lParam, so the child is found by handle and not
            // by its control id.
            Win32Widget* child = toolkit_.WidgetOf(reinterpret_cast<HWND>(lParam));
            if (child == nullptr || !child->OnCommand(HIWORD(wParam))) return false;
            result = 0;
            return true;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            Win32Widget* child = header != nullptr ? toolkit_.WidgetOf(header->hwndFrom) : nullptr;
            return child != nullptr && child->OnNotify(*header, result);
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            Win32Widget* child = toolkit_.WidgetOf(reinterpret_cast<HWND>(lParam));
            // The child's own brush comes first. Without one, an edit field falls through to the
            // system's default colours, while the other controls get the page's.
            HBRUSH brush = child != nullptr ? child->OnCtlColor(dc) : nullptr;
            if (brush == nullptr && message != WM_CTLCOLOREDIT) {
                // Labels, check boxes and group boxes on the face colour of the pages.
                SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
                SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
                brush = GetSysColorBrush(COLOR_BTNFACE);
            }
            if (brush == nullptr) return false;
            result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        default:
            return false;
    }
}

LRESULT Win32Container::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A page is never closed on its own: a rich edit on it asks it to close on Esc, and
    // DefWindowProc would destroy it with every control on it. Only the form closes.
    if (message == WM_CLOSE) return 0;
    LRESULT result = 0;
    if (HandleChildMessage(message, wParam, lParam, result)) return result;
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

HWND Win32Container::CreateOwnWindow(const wchar_t* windowClass, const std::wstring& text,
                                     DWORD style, DWORD exStyle, HWND parent, int x, int y,
                                     int width, int height, HMENU menuOrId) {
    // The object itself travels as the creation parameter, which WindowProc picks up in
    // WM_NCCREATE.
    HWND hwnd = CreateWindowExW(exStyle, windowClass, text.c_str(), style, x, y, width, height,
                                parent, menuOrId, toolkit_.Instance(), this);
    if (hwnd == nullptr) throw std::runtime_error("Cannot create the window " + Spec().name);
    return hwnd;
}

LRESULT CALLBACK Win32Container::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            // Messages that arrive before this one find no object and get the default handling.
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<Win32Container*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_NCDESTROY) {
            // WM_NCDESTROY is the last message of a window, so the links between window and object
            // are cut here, in both directions; afterwards hwnd_ no longer names a dead window.
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            if (self != nullptr) {
                self->toolkit_.Unregister(hwnd);
                self->hwnd_ = nullptr;
            }
        } else if (self != nullptr && self->hwnd_ == hwnd) {
            // Reached only once hwnd_ holds this handle; messages sent while CreateWindowExW is
            // still running get the default handling.
            return self->WindowMessage(message, wParam, lParam);
        }
    } catch (...) {
        // Nothing may unwind into the system; the message gets its default handling.
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace platform::win32
