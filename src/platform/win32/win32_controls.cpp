#include "platform/win32/win32_controls.h"

#include <algorithm>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"
#include "ui_rules/access_key.h"

namespace platform::win32 {

SIZE MeasureText(HFONT font, const std::wstring& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT r{0, 0, 0, 0};
    if (!text.empty()) DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {r.right - r.left, std::max<LONG>(r.bottom - r.top, metrics.tmHeight)};
}

std::wstring WindowText(HWND hwnd) {
    const int length = GetWindowTextLengthW(hwnd);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

// --- label ---

Win32Label::Win32Label(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec) {
    Attach(CreateChild(L"STATIC", spec.caption, SS_LEFTNOWORDWRAP));
}

// The poll cycle sets the status captions and colour on every tick; an unchanged one
// costs nothing and draws nothing.
void Win32Label::SetCaption(const std::string& text) {
    if (!ShowText(Utf8ToUtf16(text))) return;
    Place();
    InvalidateRect(hwnd_, nullptr, TRUE);
}

std::string Win32Label::Caption() const { return ui_rules::PlainCaption(Utf16ToUtf8(ShownText())); }

void Win32Label::SetFontColor(std::uint32_t bbggrr) {
    const auto color = static_cast<COLORREF>(bbggrr & 0xFFFFFF);
    if (color_ == color) return;
    color_ = color;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

std::uint32_t Win32Label::FontColor() const {
    return color_ ? *color_ : static_cast<std::uint32_t>(GetSysColor(COLOR_BTNTEXT));
}

HBRUSH Win32Label::OnCtlColor(HDC dc) {
    SetTextColor(dc, color_ ? *color_ : GetSysColor(COLOR_BTNTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

std::optional<SIZE> Win32Label::NaturalSize() const {
    if (Spec().place.width != 0) return std::nullopt;
    return MeasureText(Font(), hwnd_ != nullptr ? ShownText() : Utf8ToUtf16(Spec().caption));
}

// --- button ---

Win32Button::Win32Button(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec) {
    Attach(CreateChild(L"BUTTON", spec.caption, BS_PUSHBUTTON | WS_TABSTOP));
}

void Win32Button::SetCaption(const std::string& text) { ShowText(Utf8ToUtf16(text)); }

std::string Win32Button::Caption() const {
    return ui_rules::PlainCaption(Utf16ToUtf8(ShownText()));
}

bool Win32Button::OnCommand(WORD code) {
    if (code != BN_CLICKED) return false;
    toolkit_.Fire(onClick);
    return true;
}

// --- check box ---

Win32CheckBox::Win32CheckBox(Win32Toolkit& toolkit, Win32Container* parent,
                             const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec) {
    Attach(CreateChild(L"BUTTON", spec.caption, BS_AUTOCHECKBOX | WS_TABSTOP));
}

void Win32CheckBox::SetChecked(bool checked) {
    if (checked_ == checked) return;
    SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The tick reads its boxes on every round; the mark is asked of the box once and again
// only after a message that may have changed it.
bool Win32CheckBox::Checked() const {
    if (!checked_) checked_ = SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    return *checked_;
}

LRESULT Win32CheckBox::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A click marks the box by this message too, as does another program.
    if (message == BM_SETCHECK || message == BM_CLICK) checked_.reset();
    const LRESULT result = DefaultMessage(message, wParam, lParam);
    if (message == BM_SETCHECK || message == BM_CLICK) checked_.reset();
    return result;
}

bool Win32CheckBox::OnCommand(WORD code) {
    if (code != BN_CLICKED) return false;
    checked_.reset();
    toolkit_.Fire(onClick);  // the box has changed its mark already
    return true;
}

std::optional<SIZE> Win32CheckBox::NaturalSize() const {
    if (Spec().place.width != 0) return std::nullopt;
    const unsigned dpi = Dpi();
    const SIZE text =
        MeasureText(Font(), hwnd_ != nullptr ? ShownText() : Utf8ToUtf16(Spec().caption));
    const int box = SystemMetricForDpi(SM_CXMENUCHECK, dpi);
    // The box, the gap the control leaves before the text, the text, and room for the
    // focus rectangle around it.
    return SIZE{box + Scale(6, dpi) + text.cx + Scale(2, dpi),
                std::max<LONG>(box, text.cy) + Scale(4, dpi)};
}

// --- edit ---

Win32Edit::Win32Edit(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec) {
    Attach(CreateChild(L"EDIT", spec.caption, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE));
}

void Win32Edit::SetText(const std::string& text) {
    settingText_ = true;
    const bool changed = ShowText(Utf8ToUtf16(text));
    settingText_ = false;
    if (changed) toolkit_.Fire(onChange);
}

std::string Win32Edit::Text() const { return Utf16ToUtf8(ShownText()); }

void Win32Edit::SetDigitsOnly() {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | ES_NUMBER);
}

void Win32Edit::FocusAndSelectAll() {
    SetFocus(hwnd_);
    SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

bool Win32Edit::OnCommand(WORD code) {
    if (code != EN_CHANGE) return false;
    ForgetShownText();  // typed, pasted, undone: every change of the text says so
    if (!settingText_) toolkit_.Fire(onChange);
    return true;
}

LRESULT Win32Edit::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefaultMessage(message, wParam, lParam);
    if (message == WM_LBUTTONDBLCLK) toolkit_.Fire(onDblClick);
    return result;
}

// --- group box ---

Win32GroupBox::Win32GroupBox(Win32Toolkit& toolkit, Win32Container* parent,
                             const ui::ControlSpec& spec)
    : Win32Control(toolkit, parent, spec) {
    Attach(
        CreateChild(L"BUTTON", spec.caption, BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT));
}

RECT Win32GroupBox::ChildArea() const {
    RECT r{0, 0, 0, 0};
    if (hwnd_ == nullptr) return r;
    GetClientRect(hwnd_, &r);
    const unsigned dpi = Dpi();
    const int border = Scale(2, dpi);
    r.left += border;
    r.right = std::max(r.left, r.right - border);
    r.top += MeasureText(Font(), L"").cy;  // below the caption
    r.bottom = std::max(r.top, r.bottom - border);
    return r;
}

LRESULT Win32GroupBox::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        // The group box paints only its frame; its inside is the page's face colour.
        RECT r;
        GetClientRect(hwnd_, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    LRESULT result = 0;
    if (HandleChildMessage(message, wParam, lParam, result)) return result;
    return DefaultMessage(message, wParam, lParam);
}

}  // namespace platform::win32
