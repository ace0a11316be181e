// The key to the receive panel's looks on Win32: a static control whose text is the key in
// words (what a screen reader reads), drawn as each status's name in the look a call of
// that status has in the panel, by the panel's own drawing of a look.
#pragma once

#include <windows.h>

#include "platform/ui.h"
#include "platform/win32/win32_container.h"
#include "platform/win32/win32_widget.h"

namespace platform::win32 {

class Win32CallLegend : public Win32Control<ui::Control> {
  public:
    Win32CallLegend(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec);

  protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    void Paint();
};

}  // namespace platform::win32
