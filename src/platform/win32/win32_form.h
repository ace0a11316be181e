// The top-level window: caption, menu bar of plain items, tooltips of its controls,
// bounds in design pixels (frame and title bar left out, menu bar included), closing
// as the operator does, and the move to another monitor's DPI.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/win32_container.h"
#include "platform/win32/win32_widget.h"

namespace platform::win32 {

class Win32MenuItem;

class Win32Form : public Win32Control<ui::Form, Win32Container> {
  public:
    Win32Form(Win32Toolkit& toolkit, const ui::ControlSpec& spec);
    ~Win32Form() override;

    void SetCaption(const std::string& text) override;
    ui::Rect Bounds() const override;
    void SetBounds(const ui::Rect& bounds) override;
    bool IsMinimised() const override;
    ui::MenuItem* AddMenuItem(const std::string& name, const std::string& caption) override;
    void Show() override;
    void Close() override;

    unsigned CurrentDpi() const { return dpi_; }
    bool Closed() const { return closed_; }
    // The window for a message box to be owned by: the form once it shows or is about to
    // (a message from onShow makes it appear first), none before and once closed.
    HWND OwnerForMessages();
    HWND Tooltips() const { return tooltip_; }
    // Shows the text as the control's tooltip.
    void AddHint(HWND control, const std::string& hint);
    LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The client area above the status bar.
    RECT ChildArea() const override;

  private:
    DWORD Style() const;
    DWORD ExStyle() const;
    // The window rectangle (screen pixels) for bounds in design pixels.
    RECT OuterRect(const ui::Rect& bounds, unsigned dpi) const;
    void OnSize(WPARAM kind, LPARAM size);
    // The focus on the first control that takes it, in the order Tab goes.
    void FocusFirstControl();
    // Inside the work area of the nearest monitor, as far as the window fits there.
    void KeepOnScreen();
    // On screen, where it fits, and drawn.
    void Appear();
    void OnDpiChanged(unsigned dpi, const RECT& suggested);

    HMENU menuBar_ = nullptr;
    std::vector<std::unique_ptr<Win32MenuItem>> menuItems_;
    HWND tooltip_ = nullptr;
    unsigned dpi_;
    bool shown_ = false;
    // Whether the form was given a place (the stored one) rather than keeping the design's.
    bool placed_ = false;
    bool closed_ = false;
    HWND lastFocus_ = nullptr;
    LPARAM lastClientSize_ = -1;
    int resizeDepth_ = 0;
};

}  // namespace platform::win32
