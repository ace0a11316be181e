#include "platform/win32/win32_panel_hover.h"

#include <commctrl.h>

#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

// The one tool of the panel's tooltip: placed and shown by the panel itself.
TTTOOLINFOW ToolOf(HWND panel, wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;
    tool.hwnd = panel;
    tool.uId = 1;
    tool.lpszText = text;
    return tool;
}

}  // namespace

void PanelHover::Moved(POINT client) {
    pointer_ = client;
    if (!tracking_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = panel_->Hwnd();
        track.dwHoverTime = HOVER_DEFAULT;
        tracking_ = TrackMouseEvent(&track) != FALSE;
    }
    if (shown_ && panel_->CallAt(client) != shown_) Hide();
}

void PanelHover::Hovered(POINT client) {
    // The hover is reported once; the next move asks for it again.
    tracking_ = false;
    pointer_ = client;
    const auto call = panel_->CallAt(client);
    if (!call) {
        Hide();
    } else if (call != shown_) {
        Show(*call);
    }
}

void PanelHover::Left() {
    tracking_ = false;
    pointer_ = {-1, -1};
    Hide();
}

void PanelHover::Hide() {
    if (!shown_) return;
    shown_.reset();
    TTTOOLINFOW tool = ToolOf(panel_->Hwnd(), nullptr);
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void PanelHover::Refreshed() {
    if (!shown_) return;
    const auto call = panel_->CallAt(pointer_);
    if (call != shown_) {
        Hide();
        return;
    }
    SetText(panel_->View().WordsOfCall(call->call));  // the band or mode may have changed
}

void PanelHover::Destroy() {
    shown_.reset();
    if (tip_ != nullptr && IsWindow(tip_)) DestroyWindow(tip_);
    tip_ = nullptr;
}

bool PanelHover::MakeTooltip() {
    if (tip_ != nullptr) return true;
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, panel_->Hwnd(), nullptr,
                           panel_->Toolkit().Instance(), nullptr);
    if (tip_ == nullptr) return false;  // the words are a help; a reader has them by F3
    text_.clear();
    TTTOOLINFOW tool = ToolOf(panel_->Hwnd(), text_.data());
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return true;
}

void PanelHover::SetText(const std::string& words) {
    std::wstring text = Utf8ToUtf16(words);
    if (text == text_) return;  // no redraw of a tip that says the same
    text_ = std::move(text);
    TTTOOLINFOW tool = ToolOf(panel_->Hwnd(), text_.data());
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // A tip in sight takes them at once: activated again in its place, it is not hidden
    // first (no flicker).
    if (shown_) SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void PanelHover::Show(const panel::PanelView::CallUnder& call) {
    if (!MakeTooltip()) return;
    Hide();
    SetText(panel_->View().WordsOfCall(call.call));
    // Below the call's row, from its first character: the call itself stays in sight.
    POINT at = panel_->ClientPointOf(call.start);
    at.y += panel_->Layout().Metrics().lineHeight + 2;
    ClientToScreen(panel_->Hwnd(), &at);
    TTTOOLINFOW tool = ToolOf(panel_->Hwnd(), nullptr);
    SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    shown_ = call;
}

}  // namespace platform::win32
