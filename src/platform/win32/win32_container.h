// A window that holds controls: the form, a page, a group box. It places its controls
// and passes the notifications it gets from them on to the control that sent them.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/win32/win32_widget.h"

namespace platform::win32 {

class Win32Container : public Win32Widget {
  public:
    using Win32Widget::Win32Widget;

    void AddChild(Win32Widget* child) { children_.push_back(child); }
    const std::vector<Win32Widget*>& Children() const { return children_; }
    // The part of the window, in its client coordinates, that the controls fill.
    virtual RECT ChildArea() const;
    void LayoutChildren() override;
    void ApplyDpi() override;

    // WM_COMMAND, WM_NOTIFY and WM_CTLCOLOR* from the controls inside; true when handled.
    bool HandleChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Messages of a window of the toolkit's own classes (form, page).
    virtual LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The window procedure of the toolkit's container classes; the container is the
    // creation parameter.
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  protected:
    // Creates a window of one of the toolkit's classes, bound to this container.
    HWND CreateOwnWindow(const wchar_t* windowClass, const std::wstring& text, DWORD style,
                         DWORD exStyle, HWND parent, int x, int y, int width, int height,
                         HMENU menuOrId);

  private:
    std::vector<Win32Widget*> children_;
};

}  // namespace platform::win32
