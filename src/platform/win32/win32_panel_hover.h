// The tooltip of a callsign under the pointer: after the system's hover time over a call
// the panel shows its words (panel::CallInWords, "VP8ABC, Falkland Islands, new one")
// below it, in a standard tooltip, so that UI Automation reads them as any tooltip's.
// It goes when the pointer leaves the call or the panel, at a button, a key or the wheel,
// and when the call moves from under the pointer (a scroll, new text followed). Nothing
// runs while the pointer is still or away: the system's hover tracking is asked for again
// only when the pointer moves. A call selected by F3 shows its words at once, for as long
// as it stays selected and in view, wherever the pointer goes (but to rest on another call).
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "panel/panel_view.h"

namespace platform::win32 {

class Win32RxPanel;

class PanelHover {
  public:
    explicit PanelHover(Win32RxPanel& panel) : panel_(&panel) {}
    ~PanelHover() { Destroy(); }
    PanelHover(const PanelHover&) = delete;
    PanelHover& operator=(const PanelHover&) = delete;

    // WM_MOUSEMOVE without a button held.
    void Moved(POINT client);
    // WM_MOUSEHOVER.
    void Hovered(POINT client);
    // WM_MOUSELEAVE.
    void Left();
    // F3 or Shift+F3 selected a call.
    void SelectedByKey();
    // A button, a key, the wheel: the operator is doing something else.
    void Hide();
    // The view was drawn anew: the tip stays only over the same call, with its words now.
    void Refreshed();
    // The panel's window is going.
    void Destroy();
    // The tooltip window (made at the first call hovered), and whether it shows.
    HWND Tooltip() const { return tip_; }
    bool Showing() const { return shown_.has_value(); }

  private:
    void Show(const panel::PanelView::CallUnder& call, bool atSelection);
    // Puts the tip below the call; false (and hidden) when the call is out of the view.
    bool Place(const panel::PanelView::CallUnder& call);
    std::optional<panel::PanelView::CallUnder> SelectedCall() const;
    bool MakeTooltip();
    void SetText(const std::string& words);

    Win32RxPanel* panel_;
    HWND tip_ = nullptr;
    bool tracking_ = false;
    POINT pointer_{-1, -1};
    std::optional<panel::PanelView::CallUnder> shown_;
    bool atSelection_ = false;  // the tip of a call selected by key, not of the pointer's
    POINT placed_{};
    std::wstring text_;
};

}  // namespace platform::win32
