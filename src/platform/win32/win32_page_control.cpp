#include "platform/win32/win32_page_control.h"

#include <memory>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"
#include "ui_rules/access_key.h"

namespace platform::win32 {

namespace {

// A page fills the whole display area, whatever its size.
ui::ControlSpec PageSpec(const std::string& name, const std::string& caption, const RECT& area,
                         unsigned dpi) {
    ui::ControlSpec spec;
    spec.name = name;
    spec.caption = caption;
    spec.place = {0, 0, Unscale(area.right - area.left, dpi), Unscale(area.bottom - area.top, dpi)};
    spec.anchors = ui::kFillParent;
    return spec;
}

}  // namespace

Win32Page::Win32Page(Win32Toolkit& toolkit, Win32PageControl* owner, const ui::ControlSpec& spec)
    : Win32Control(toolkit, owner, spec) {
    HWND hwnd = CreateOwnWindow(kPageClass, Utf8ToUtf16(spec.caption),
                                WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT,
                                owner->Hwnd(), 0, 0, 0, 0,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(toolkit.NextId())));
    Attach(hwnd, FontUse::kNormal, false);
}

Win32PageControl::Win32PageControl(Win32Toolkit& toolkit, Win32Container* parent,
                                   const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec) {
    Attach(CreateChild(WC_TABCONTROLW, "", WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP,
                       WS_EX_CONTROLPARENT));
}

ui::Container* Win32PageControl::AddPage(const std::string& name, const std::string& caption) {
    std::wstring text = Utf8ToUtf16(caption);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    const int index = static_cast<int>(pages_.size());
    if (SendMessageW(hwnd_, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item)) < 0) {
        throw std::runtime_error("Cannot add the page " + name);
    }
    // The first tab changes the display area: the pages made before follow it.
    LayoutChildren();
    auto page =
        std::make_unique<Win32Page>(toolkit_, this, PageSpec(name, caption, ChildArea(), Dpi()));
    Win32Page* raw = page.get();
    toolkit_.Adopt(std::move(page));
    pages_.push_back(raw);
    ShowActivePage();
    return raw;
}

void Win32PageControl::SetActivePage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    // A page hidden with the focus in it would leave the keyboard nowhere.
    HWND focus = GetFocus();
    const bool focusOnPage = focus != nullptr && IsChild(hwnd_, focus);
    SendMessageW(hwnd_, TCM_SETCURSEL, index, 0);
    ShowActivePage();
    if (focusOnPage) FocusActivePage();
}

int Win32PageControl::ActivePage() const {
    return static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
}

void Win32PageControl::StepPage(int step) {
    const int count = static_cast<int>(pages_.size());
    if (count == 0) return;
    ShowPageWithFocus(((ActivePage() + step) % count + count) % count);
}

int Win32PageControl::PageWithAccessKey(wchar_t key) const {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const char own = ui_rules::AccessKeyOf(pages_[i]->Spec().caption);
        if (own != 0 && static_cast<wchar_t>(own) == key) return static_cast<int>(i);
    }
    return -1;
}

void Win32PageControl::ShowPageWithFocus(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    SetActivePage(index);
    FocusActivePage();
}

void Win32PageControl::FocusActivePage() {
    const int active = ActivePage();
    if (active < 0 || active >= static_cast<int>(pages_.size())) return;
    HWND page = pages_[static_cast<std::size_t>(active)]->Hwnd();
    if (IsChild(page, GetFocus())) return;
    // The page's first control in the order of Tab; the tabs when it has none.
    HWND first = GetNextDlgTabItem(page, nullptr, FALSE);
    SetFocus(first != nullptr && IsChild(page, first) ? first : hwnd_);
}

RECT Win32PageControl::ChildArea() const {
    RECT r{0, 0, 0, 0};
    if (hwnd_ == nullptr) return r;
    GetClientRect(hwnd_, &r);
    SendMessageW(hwnd_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

bool Win32PageControl::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code != static_cast<UINT>(TCN_SELCHANGE)) return false;
    ShowActivePage();
    result = 0;
    return true;
}

void Win32PageControl::ApplyDpi() {
    Win32Container::ApplyDpi();  // the tabs' font changes the display area
    LayoutChildren();
}

void Win32PageControl::ShowActivePage() {
    const int active = ActivePage();
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
        if (i != active) ShowWindow(pages_[static_cast<std::size_t>(i)]->Hwnd(), SW_HIDE);
    }
    if (active >= 0 && active < static_cast<int>(pages_.size())) {
        HWND page = pages_[static_cast<std::size_t>(active)]->Hwnd();
        SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
}

}  // namespace platform::win32
