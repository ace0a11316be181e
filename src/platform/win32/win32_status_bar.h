// The common-controls status bar along the bottom of a form. It docks itself at the
// form's bottom edge whatever place it is given; the form leaves its height out of the
// area its other controls fill.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/win32_container.h"
#include "platform/win32/win32_widget.h"

namespace platform::win32 {

class Win32StatusBar : public Win32Control<ui::StatusBar> {
  public:
    Win32StatusBar(Win32Toolkit& toolkit, Win32Container* form, const ui::ControlSpec& spec,
                   std::vector<int> partWidths);

    void SetPartText(int part, const std::string& text) override;
    std::string PartText(int part) const override;
    void Announce(const std::string& text, ui::Urgency urgency) override;
    void Place() override;
    // Device pixels the bar takes at the bottom of its form.
    int Height() const;

  protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    std::vector<int> partWidths_;  // design pixels, the last part takes the rest
    // What each part shows as this program set it; none: ask the bar. The tick sets both
    // parts on every round, mostly to what they show already.
    std::vector<std::optional<std::wstring>> shown_;
};

// The height of the status bar among the container's controls, 0 without one.
int StatusBarHeight(const Win32Container& container);

}  // namespace platform::win32
