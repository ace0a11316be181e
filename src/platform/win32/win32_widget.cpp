/*
 * Binds a widget object to its window and keeps that window placed as its parent's area or DPI
 * changes. Attach registers the handle, measures the margins to the parent's edges and calls
 * Place, which later computes every position from those margins. Messages of a subclassed control
 * pass through SubclassProc, which drops the cached text when it may be stale and then calls
 * ControlMessage. hwnd_ is null before Attach and again after the window is destroyed, so the
 * methods that can run at those times test it.
 */
#include "platform/win32/win32_widget.h"

#include <algorithm>

#include "platform/win32/win32_container.h"
#include "platform/win32/win32_controls.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_form.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

Win32Widget::Win32Widget(Win32Toolkit& toolkit, Win32Container* parent, ui::ControlSpec spec)
    : toolkit_(toolkit), parent_(parent), spec_(std::move(spec)) {}

Win32Form* Win32Widget::Form() const {
    const Win32Widget* w = this;
    while (w->parent_ != nullptr) w = w->parent_;
    // Null when the topmost widget is not a form, which is why callers test the result before
    // using it.
    return dynamic_cast<Win32Form*>(const_cast<Win32Widget*>(w));
}

unsigned Win32Widget::Dpi() const {
    const Win32Form* form = Form();
    return form != nullptr ? form->CurrentDpi() : SystemDpi();
}

HFONT Win32Widget::Font() const { return toolkit_.Fonts().Get(spec_.font, Dpi(), fontUse_); }

void Win32Widget::ApplyDpi() {
    // Font() looks the font up for the current Dpi(), so the form must already report the new DPI
    // when this runs.
    if (hwnd_ != nullptr) SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
}

HWND Win32Widget::CreateChild(const wchar_t* windowClass, const std::string& text, DWORD style,
                              DWORD exStyle) {
    const UINT id = toolkit_.NextId();
    // The window starts with no size at the origin, and Attach gives it its place. parent_ is
    // dereferenced here, so a widget without a parent cannot use this.
    HWND hwnd = CreateWindowExW(exStyle, windowClass, Utf8ToUtf16(text).c_str(),
                                WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent_->Hwnd(),
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                toolkit_.Instance(), nullptr);
    if (hwnd == nullptr) throw std::runtime_error("Cannot create the control " + spec_.name);
    return hwnd;
}

void Win32Widget::Attach(HWND hwnd, FontUse fontUse, bool systemControl) {
    // Both fields are set before any message is sent: DefaultMessage passes hwnd_ on, and Font()
    // reads fontUse_.
    hwnd_ = hwnd;
    fontUse_ = fontUse;
    toolkit_.Register(hwnd, this);
    if (systemControl) SetWindowSubclass(hwnd, &SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    if (parent_ == nullptr) return;
    parent_->AddChild(this);
    if (!spec_.hint.empty() && Form() != nullptr) Form()->AddHint(hwnd, spec_.hint);

    const unsigned dpi = Dpi();
    const RECT area = parent_->ChildArea();
    const std::optional<SIZE> natural = NaturalSize();
    const int width = natural ? Unscale(natural->cx, dpi) : spec_.place.width;
    const int height = natural ? Unscale(natural->cy, dpi) : spec_.place.height;
    designAreaWidth_ = Unscale(area.right - area.left, dpi);
    // Margins are kept in design pixels so that they survive a DPI change. In an area 400 wide, a
    // control at left 300 with width 80 gets a right margin of 20.
    marginRight_ = designAreaWidth_ - (spec_.place.left + width);
    marginBottom_ = Unscale(area.bottom - area.top, dpi) - (spec_.place.top + height);
    Place();
}

void Win32Widget::ReplaceWindow(HWND fresh) {
    HWND old = hwnd_;
    shownText_.reset();
    // Read before the old window is destroyed, since its destruction takes the focus away.
    const bool focused = GetFocus() == old;
    // Inserting the new window right behind the old one in the Z order gives it the same Tab
    // position.
    SetWindowPos(fresh, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EnableWindow(fresh, IsWindowEnabled(old));
    toolkit_.Unregister(old);
    // The subclass must be gone before DestroyWindow below. Otherwise the old window's
    // WM_NCDESTROY would reach SubclassProc and set hwnd_ to null, although it already names the
    // new window.
    RemoveWindowSubclass(old, &SubclassProc, 0);
    hwnd_ = fresh;
    toolkit_.Register(fresh, this);
    SetWindowSubclass(fresh, &SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    SendMessageW(fresh, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    if (!spec_.hint.empty() && Form() != nullptr) Form()->AddHint(fresh, spec_.hint);
    Place();
    DestroyWindow(old);
    if (focused) SetFocus(fresh);
}

const std::wstring& Win32Widget::ShownText() const {
    // An unset optional means "not read yet", which keeps it apart from a window whose text is
    // empty.
    if (!shownText_) shownText_ = hwnd_ != nullptr ? WindowText(hwnd_) : std::wstring();
    return *shownText_;
}

bool Win32Widget::ShowText(const std::wstring& text) {
    if (hwnd_ == nullptr || ShownText() == text) return false;
    SetWindowTextW(hwnd_, text.c_str());
    // Stored after the call, because the WM_SETTEXT it sends passes through SubclassProc, which
    // clears the cached text.
    shownText_ = text;
    return true;
}

void Win32Widget::Place() {
    if (parent_ == nullptr || hwnd_ == nullptr) return;
    const unsigned dpi = Dpi();
    const RECT area = parent_->ChildArea();
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    const std::optional<SIZE> natural = NaturalSize();
    int x = Scale(spec_.place.left, dpi);
    int y = Scale(spec_.place.top, dpi);
    // A natural size is already in device pixels, so only the design size is scaled.
    int width = natural ? natural->cx : Scale(spec_.place.width, dpi);
    int height = natural ? natural->cy : Scale(spec_.place.height, dpi);
    const unsigned anchors = spec_.anchors;
    if (anchors & ui::kFillParent) {
        x = y = 0;
        width = areaWidth;
        height = areaHeight;
    }
    // An anchored right edge stretches the control if the left is anchored too, and otherwise
    // moves it. With an area of 500 and a margin of 20, a control at x 10 becomes 470 wide, while
    // an unstretched one of width 80 moves to x 400.
    if ((anchors & ui::kFillParent) == 0 && (anchors & ui::kAnchorRight)) {
        if (anchors & ui::kAnchorLeft) {
            width = areaWidth - x - Scale(marginRight_, dpi);
        } else {
            x = areaWidth - Scale(marginRight_, dpi) - width;
        }
    }
    if (anchors & (ui::kGrowHalfWidth | ui::kMoveHalfWidth)) {
        const int growth = areaWidth - Scale(designAreaWidth_, dpi);
        // Two controls side by side share the growth without a gap. If the area grows by 101, the
        // left one widens by 50, and the right one moves by 50 and widens by 51, taking the odd
        // pixel.
        const int half = growth / 2;
        if (anchors & ui::kMoveHalfWidth) x += half;
        if (anchors & ui::kGrowHalfWidth)
            width += anchors & ui::kMoveHalfWidth ? growth - half : half;
    }
    if ((anchors & ui::kFillParent) == 0 && (anchors & ui::kAnchorBottom)) {
        if (anchors & ui::kAnchorTop) {
            height = areaHeight - y - Scale(marginBottom_, dpi);
        } else {
            y = areaHeight - Scale(marginBottom_, dpi) - height;
        }
    }
    // Positions so far are relative to the child area, so its origin is added. An area smaller
    // than the margins gives a negative size, which is held at 0.
    SetWindowPos(hwnd_, nullptr, area.left + x, area.top + y, std::max(width, 0),
                 std::max(height, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Win32Widget::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR /*id*/, DWORD_PTR self) {
    auto* widget = reinterpret_cast<Win32Widget*>(self);
    // A control lives as long as its window: no message closes it on its own (a rich
    // edit, for one, asks its parent to close on Esc). The form closes its own way.
    if (message == WM_CLOSE && widget->Parent() != nullptr) return 0;
    // Whoever sets the text, from this program or another, sets it through here.
    if (message == WM_SETTEXT) widget->ForgetShownText();
    // The last message a window gets. It goes straight to DefSubclassProc with the hwnd parameter,
    // because DefaultMessage would use hwnd_, which is null by then.
    if (message == WM_NCDESTROY) {
        widget->ForgetShownText();
        RemoveWindowSubclass(hwnd, &SubclassProc, 0);
        widget->toolkit_.Unregister(hwnd);
        widget->hwnd_ = nullptr;
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
    try {
        return widget->ControlMessage(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind into the system.
        return 0;
    }
}

}  // namespace platform::win32
