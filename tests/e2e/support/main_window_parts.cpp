#include "e2e/support/main_window_parts.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>

#include "e2e/support/windows_probe.h"
#include "ui_rules/access_key.h"

namespace e2e {

HWND TabsOf(const Bridge& bridge) {
    return FindDescendant(bridge.Window(), L"SysTabControl32", L"");
}

int ActivePage(const Bridge& bridge) {
    return static_cast<int>(SendMessageW(TabsOf(bridge), TCM_GETCURSEL, 0, 0));
}

// The pages, in the order of their tabs.
std::vector<HWND> Pages(const Bridge& bridge) {
    std::vector<HWND> pages;
    for (HWND child = GetWindow(TabsOf(bridge), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"BridgePage") pages.push_back(child);  // not the tab arrows
    }
    // The stacking order changes with the active page; the pages' identifiers keep the
    // order in which they were made.
    std::sort(pages.begin(), pages.end(),
              [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
    return pages;
}

std::string Caption(HWND window) { return ui_rules::PlainCaption(Utf8(TextOf(window))); }

// What an operator would call the control.
std::string Describe(const Bridge& bridge, HWND control) {
    if (control == nullptr) return "(none)";
    if (control == bridge.Panel()) return "panel";
    if (control == bridge.PathEdit(0)) return "Fldigi path";
    if (control == bridge.PathEdit(1)) return "MRP40 path";
    if (control == bridge.PathEdit(2)) return "Fldigi port";
    if (control == bridge.PathEdit(3)) return "Fldigi logbook";
    if (control == bridge.PathEdit(4)) return "Torvel export";
    if (control == bridge.Window()) return "(the bare window)";
    const std::wstring kind = ClassOf(control);
    if (kind == L"Button") {
        const std::string caption = Caption(control);
        const bool reverse =
            caption.empty() || caption == "Reverse" || caption == "LSB" || caption == "USB";
        return reverse ? "reverse" : caption;
    }
    return Utf8(kind) + " " + Caption(control);
}

bool CopyWordFromPanel(Bridge& bridge, const std::wstring& word, int itemsDown) {
    HWND panel = bridge.Panel();
    const std::wstring text = TextOf(panel);
    // The panel counts positions as its WM_GETTEXT text does, a line break as two.
    const LRESULT pos = SendMessageW(panel, EM_POSFROMCHAR, text.find(word) + 2, 0);
    const LPARAM point = MAKELPARAM(LOWORD(pos) + 2, HIWORD(pos) + 4);
    PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(panel, WM_LBUTTONUP, 0, point);
    PostMessageW(panel, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    PostMessageW(panel, WM_LBUTTONUP, 0, point);
    HWND menu = WaitTopLevel(bridge.Proc().Id(), L"#32768", L"", 5000);
    if (menu == nullptr) return false;
    for (int i = 0; i < itemsDown; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    return true;
}

std::set<HWND> AllControls(const Bridge& bridge) {
    const std::vector<HWND> all = Descendants(bridge.Window());
    return {all.begin(), all.end()};
}

}  // namespace e2e
