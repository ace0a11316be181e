#include "platform/win32/win32_status_bar.h"

#include <utility>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_uia_events.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

Win32StatusBar::Win32StatusBar(Win32Toolkit& toolkit, Win32Container* form,
                               const ui::ControlSpec& spec, std::vector<int> partWidths)
    : Win32Control(toolkit, form, spec),
      partWidths_(std::move(partWidths)),
      shown_(partWidths_.size() + 1) {
    // The grip in the corner: the main window has a sizing frame.
    Attach(CreateChild(STATUSCLASSNAMEW, "", SBARS_SIZEGRIP | CCS_BOTTOM));
}

void Win32StatusBar::Place() {
    if (hwnd_ == nullptr) return;
    // The bar puts itself at the bottom of its parent, across its whole width.
    SendMessageW(hwnd_, WM_SIZE, 0, 0);
    std::vector<int> rightEdges;
    int edge = 0;
    for (int width : partWidths_) {
        edge += Scale(width, Dpi());
        rightEdges.push_back(edge);
    }
    rightEdges.push_back(-1);
    SendMessageW(hwnd_, SB_SETPARTS, rightEdges.size(),
                 reinterpret_cast<LPARAM>(rightEdges.data()));
    // Moved by its own WM_SIZE, the bar does not redraw the parts it had: after the form
    // grows (maximised, say) it would stay blank until something else painted it.
    InvalidateRect(hwnd_, nullptr, TRUE);
}

int Win32StatusBar::Height() const {
    RECT r{};
    if (hwnd_ == nullptr || (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) == 0) return 0;
    if (!GetWindowRect(hwnd_, &r)) return 0;
    return r.bottom - r.top;
}

void Win32StatusBar::SetPartText(int part, const std::string& text) {
    if (part < 0 || part > static_cast<int>(partWidths_.size())) return;
    std::wstring wide = Utf8ToUtf16(text);
    auto& shown = shown_[static_cast<std::size_t>(part)];
    if (!shown) shown = Utf8ToUtf16(PartText(part));
    if (wide == *shown) return;
    SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(part),
                 reinterpret_cast<LPARAM>(wide.c_str()));
    shown = std::move(wide);
}

LRESULT Win32StatusBar::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A text set by anyone else, this program's own SetPartText included, is asked anew.
    const std::size_t part = LOBYTE(LOWORD(wParam));
    if ((message == SB_SETTEXTW || message == SB_SETTEXTA) && part < shown_.size()) {
        shown_[part].reset();
    }
    return DefaultMessage(message, wParam, lParam);
}

void Win32StatusBar::Announce(const std::string& text, ui::Urgency urgency) {
    IRawElementProviderSimple* element = uia::HostElement(hwnd_);
    if (element == nullptr) return;
    if (urgency == ui::Urgency::kUrgent) {
        uia::Announce(element, text, uia::NotificationKind_Other,
                      uia::NotificationProcessing_ImportantMostRecent, L"QsoStatus");
    } else {
        uia::Announce(element, text, uia::NotificationKind_ActionCompleted,
                      uia::NotificationProcessing_MostRecent, L"QsoStatus");
    }
    element->Release();
}

std::string Win32StatusBar::PartText(int part) const {
    if (part < 0 || part > static_cast<int>(partWidths_.size())) return {};
    const LRESULT length = SendMessageW(hwnd_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(part), 0);
    std::wstring text(static_cast<std::size_t>(LOWORD(length)) + 1, L'\0');
    SendMessageW(hwnd_, SB_GETTEXTW, static_cast<WPARAM>(part),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(LOWORD(length)));
    return Utf16ToUtf8(text);
}

int StatusBarHeight(const Win32Container& container) {
    for (Win32Widget* child : container.Children()) {
        if (const auto* bar = dynamic_cast<const Win32StatusBar*>(child)) return bar->Height();
    }
    return 0;
}

}  // namespace platform::win32
