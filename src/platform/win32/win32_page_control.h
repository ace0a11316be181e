// The page control: a tab control whose pages are windows of their own, each filling
// the tab control's display area; only the active page is visible.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/win32_container.h"
#include "platform/win32/win32_widget.h"

namespace platform::win32 {

class Win32PageControl;

class Win32Page : public Win32Control<ui::Container, Win32Container> {
  public:
    Win32Page(Win32Toolkit& toolkit, Win32PageControl* owner, const ui::ControlSpec& spec);
};

class Win32PageControl : public Win32Control<ui::PageControl, Win32Container> {
  public:
    Win32PageControl(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec);
    ui::Container* AddPage(const std::string& name, const std::string& caption) override;
    // Out of range: nothing changes.
    void SetActivePage(int index) override;
    int ActivePage() const override;

    // The display area under the tabs.
    RECT ChildArea() const override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    void ApplyDpi() override;

    // The keyboard's ways to another page (Ctrl+Tab, Alt and a tab's access key): the
    // focus follows into the new page.
    void StepPage(int step);  // +1 the next page, -1 the one before, round the ends
    // The page whose caption marks that access key (upper case), or -1.
    int PageWithAccessKey(wchar_t key) const;
    void ShowPageWithFocus(int index);

  private:
    void ShowActivePage();
    void FocusActivePage();
    std::vector<Win32Page*> pages_;
};

}  // namespace platform::win32
