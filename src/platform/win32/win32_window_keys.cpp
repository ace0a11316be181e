/*
 * Turns a key message into a page change on one page control. HandlePageKey first checks that the
 * message belongs to the form, then tries the Ctrl keys through PageStep and the Alt characters
 * through the page's access key. A false result means that nothing was changed and the message is
 * still the caller's to process.
 */
#include "platform/win32/win32_window_keys.h"

#include <cwctype>

#include "platform/win32/win32_form.h"
#include "platform/win32/win32_page_control.h"
#include "platform/win32/win32_toolkit.h"

namespace platform::win32 {

namespace {

// The high bit of GetKeyState means down, as of the message being processed.
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Searches depth first in child order, so a page control nested in an earlier container wins over
// a later direct child.
Win32PageControl* FirstPageControl(const Win32Container& container) {
    for (Win32Widget* child : container.Children()) {
        if (auto* pages = dynamic_cast<Win32PageControl*>(child)) return pages;
        if (auto* inner = dynamic_cast<Win32Container*>(child)) {
            if (Win32PageControl* pages = FirstPageControl(*inner)) return pages;
        }
    }
    return nullptr;
}

// The page control the key was pressed in, else the form's first one.
Win32PageControl* PageControlOf(Win32Form& form, HWND window) {
    // Walking outwards from the window finds the innermost page control when they are nested.
    for (HWND w = window; w != nullptr && w != form.Hwnd(); w = GetParent(w)) {
        if (auto* pages = dynamic_cast<Win32PageControl*>(form.Toolkit().WidgetOf(w))) {
            return pages;
        }
    }
    return FirstPageControl(form);
}

// +1 or -1 for a page-switching key, 0 for any other.
int PageStep(const MSG& msg) {
    // Alt is excluded because AltGr arrives as Ctrl and Alt together.
    if (msg.message != WM_KEYDOWN || !Held(VK_CONTROL) || Held(VK_MENU)) return 0;
    switch (msg.wParam) {
        case VK_TAB:
            return Held(VK_SHIFT) ? -1 : 1;
        case VK_NEXT:
            return 1;
        case VK_PRIOR:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

bool HandlePageKey(Win32Form& form, const MSG& msg) {
    // IsChild is false for the form itself, hence the separate comparison.
    if (msg.hwnd != form.Hwnd() && !IsChild(form.Hwnd(), msg.hwnd)) return false;
    if (const int step = PageStep(msg)) {
        Win32PageControl* pages = PageControlOf(form, msg.hwnd);
        if (pages == nullptr) return false;
        pages->StepPage(step);
        return true;
    }
    if (msg.message == WM_SYSCHAR) {
        Win32PageControl* pages = PageControlOf(form, msg.hwnd);
        if (pages == nullptr) return false;
        // Upper-cased first, so Alt+p and Alt+P look up the same key.
        const int index = pages->PageWithAccessKey(
            static_cast<wchar_t>(std::towupper(static_cast<wint_t>(msg.wParam))));
        if (index < 0) return false;
        pages->ShowPageWithFocus(index);
        return true;
    }
    return false;
}

}  // namespace platform::win32
