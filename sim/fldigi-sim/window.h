// The simulator's top-level window, of Fldigi's window class "fldigi": plain controls
// that show the state, refreshed when the server thread says it changed.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "fldigi_state.h"

namespace fldigi_sim {

class SimWindow {
  public:
    explicit SimWindow(SharedState& state) : state_(state) {}
    SimWindow(const SimWindow&) = delete;
    SimWindow& operator=(const SimWindow&) = delete;

    bool Create(HINSTANCE instance, const std::wstring& title, bool rpcOff);
    HWND Handle() const { return window_; }

    // From any thread: the window refreshes itself soon. Posts at most one message
    // until that message is handled, however often it is called.
    void NotifyChanged();
    void RequestClose();

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void BuildControls();
    void Refresh();
    void Show(std::size_t row, const std::wstring& text);

    SharedState& state_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    bool rpcOff_ = false;
    std::vector<HWND> values_;
    std::vector<std::wstring> shown_;
    HWND rxLabel_ = nullptr;
    std::wstring rxLabelShown_;
    HWND rxText_ = nullptr;
    std::string rxShown_;
    std::atomic<bool> refreshPosted_{false};
};

}  // namespace fldigi_sim
