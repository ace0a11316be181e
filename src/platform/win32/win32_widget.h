// What every Win32 control of the toolkit shares: its window, its description, its
// parent, and how it is placed: design pixels scaled to the form's DPI, with the
// anchored edges keeping the distances they had to the parent's edges when made.
#pragma once

// windows.h comes first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <optional>
#include <string>
#include <utility>

#include "platform/ui.h"
#include "platform/win32/win32_fonts.h"

namespace platform::win32 {

class Win32Toolkit;
class Win32Container;
class Win32Form;

class Win32Widget {
  public:
    Win32Widget(Win32Toolkit& toolkit, Win32Container* parent, ui::ControlSpec spec);
    virtual ~Win32Widget() = default;
    Win32Widget(const Win32Widget&) = delete;
    Win32Widget& operator=(const Win32Widget&) = delete;

    HWND Hwnd() const { return hwnd_; }
    const ui::ControlSpec& Spec() const { return spec_; }
    Win32Container* Parent() const { return parent_; }
    Win32Form* Form() const;
    unsigned Dpi() const;
    Win32Toolkit& Toolkit() const { return toolkit_; }

    // Notifications and colour requests that the parent window passes on to the
    // control that sent them. OnCtlColor returns null for the parent's default.
    virtual bool OnCommand(WORD /*code*/) { return false; }
    virtual bool OnNotify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual HBRUSH OnCtlColor(HDC /*dc*/) { return nullptr; }
    // Device pixels of a control that sizes itself to its content.
    virtual std::optional<SIZE> NaturalSize() const { return std::nullopt; }
    // A new DPI: fonts again (containers pass it on to their controls).
    virtual void ApplyDpi();
    // Places the controls inside (containers and the page control).
    virtual void LayoutChildren() {}

    // Moves and sizes the window in its parent's area.
    virtual void Place();

    // The window's text as it was last set or read. The tick asks and sets its controls'
    // texts on every round; under Wine each message to a subclassed control costs trips to
    // the server (the subclass looks itself up in a window property), so a text is read
    // from the window once, and again only after a message that may have changed it.
    const std::wstring& ShownText() const;
    // The next ShownText reads the window again: something else may have changed it.
    void ForgetShownText() { shownText_.reset(); }
    // Sets the window's text unless it shows it already; true when it changed.
    bool ShowText(const std::wstring& text);

  protected:
    // The window exists: registers it, gives it its font and hint, records the
    // distances of its right and bottom edges to the parent's, and places it. A system
    // control is subclassed so that ControlMessage sees its messages.
    void Attach(HWND hwnd, FontUse fontUse = FontUse::kNormal, bool systemControl = true);
    // A new window of a subclassed system control takes the place of the attached one,
    // which is destroyed: the same place, Tab position, font, hint, enabled state and
    // focus.
    void ReplaceWindow(HWND fresh);
    // Messages of a subclassed system control; DefaultMessage is the control's own handling.
    virtual LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefaultMessage(message, wParam, lParam);
    }
    LRESULT DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefSubclassProc(hwnd_, message, wParam, lParam);
    }
    HFONT Font() const;
    // A child window of the parent's window, placed later by Attach.
    HWND CreateChild(const wchar_t* windowClass, const std::string& text, DWORD style,
                     DWORD exStyle = 0);

    Win32Toolkit& toolkit_;
    HWND hwnd_ = nullptr;

  private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);

    Win32Container* parent_;
    ui::ControlSpec spec_;
    mutable std::optional<std::wstring> shownText_;
    FontUse fontUse_ = FontUse::kNormal;
    int designAreaWidth_ = 0;  // the parent area's width when the control was made
    int marginRight_ = 0;      // design pixels to the parent area's right edge
    int marginBottom_ = 0;
};

// The members every ui::Control has, on top of a Win32Widget (or a container).
template <class Interface, class Base = Win32Widget>
class Win32Control : public Interface, public Base {
  public:
    template <class... Args>
    explicit Win32Control(Args&&... args) : Base(std::forward<Args>(args)...) {}
    WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(this->Hwnd()); }
    // A control greyed while it has the focus hands it on to the next one, so the keyboard
    // never rests on a control that takes no keys.
    void SetEnabled(bool enabled) override {
        HWND hwnd = this->Hwnd();
        if (hwnd != nullptr && (IsWindowEnabled(hwnd) != FALSE) == enabled) return;
        if (!enabled && hwnd != nullptr && GetFocus() == hwnd) {
            SendMessageW(GetAncestor(hwnd, GA_ROOT), WM_NEXTDLGCTL, 0, FALSE);
        }
        EnableWindow(hwnd, enabled ? TRUE : FALSE);
    }
    bool Enabled() const override { return IsWindowEnabled(this->Hwnd()) != FALSE; }
};

}  // namespace platform::win32
