// The tooltip of a call under the pointer, in process: the window system's hover and
// leave messages reach the panel as the mouse would send them, and the tip is read back
// as a reader reads a tooltip (its window text) and as the control keeps it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <optional>
#include <string>

#include "main/main_window.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_utf16.h"
#include "toolkit_support.h"

using namespace toolkit_test;
using platform::ui::CallStanding;
using platform::ui::CallStatus;

namespace {

class PanelHover : public MainWindowShown {
  protected:
    void SetUp() override {
        MainWindowShown::SetUp();
        rx = dynamic_cast<platform::win32::Win32RxPanel*>(w->RxPanel);
        ASSERT_NE(rx, nullptr);
        panel = rx->Hwnd();
        w->RxPanel->SetStrongCall("DL1ABC");
        w->RxPanel->SetCallStanding([this](const std::string& call) -> std::optional<CallStanding> {
            if (call == "VP8ABC") return CallStanding{vp8Status, "Falkland Islands"};
            if (call == "DL1ABC") return CallStanding{CallStatus::kDupe, "Fed. Rep. of Germany"};
            if (call == "K1A/MM") return CallStanding{CallStatus::kWorked, ""};
            return std::nullopt;
        });
        w->RxPanel->AppendLine("CQ DE VP8ABC K");
        w->RxPanel->AppendLine("DL1ABC DE K1A/MM K");
        Settle();
    }
    void Settle() {
        PumpUntil([] { return false; }, 50);
    }
    // The client point inside the character at a UTF-16 position of the text.
    POINT PointOf(const std::string& part, int into = 1) const {
        const std::size_t at = platform::win32::Utf8ToUtf16(w->RxPanel->Text())
                                   .find(platform::win32::Utf8ToUtf16(part)) +
                               static_cast<std::size_t>(into);
        const LRESULT place = SendMessageW(panel, EM_POSFROMCHAR, at, 0);
        return {static_cast<short>(LOWORD(place)) + 2, static_cast<short>(HIWORD(place)) + 4};
    }
    // The pointer comes to rest at a point: a move, then the system's hover there. The
    // cursor goes there too, or the system would tell the panel at once that it left.
    void RestAt(POINT at) {
        MoveTo(at);
        SendMessageW(panel, WM_MOUSEHOVER, 0, MAKELPARAM(at.x, at.y));
        Settle();
    }
    void MoveTo(POINT at) {
        POINT screen = at;
        ClientToScreen(panel, &screen);
        SetCursorPos(screen.x, screen.y);
        SendMessageW(panel, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        Settle();
    }
    HWND Tip() const { return rx->Hover().Tooltip(); }
    // What the tip shows, or nothing while it is hidden.
    std::string Shown() const {
        if (Tip() == nullptr || !IsWindowVisible(Tip())) return "";
        wchar_t text[160] = {};
        GetWindowTextW(Tip(), text, 160);
        return platform::win32::Utf16ToUtf8(text);
    }

    platform::win32::Win32RxPanel* rx = nullptr;
    HWND panel = nullptr;
    CallStatus vp8Status = CallStatus::kNewOne;
};

TEST_F(PanelHover, ACallRestedOnShowsItsWordsBelowItAndNothingElseDoes) {
    const struct {
        const char* word;
        const char* shown;  // empty: no tip
    } cases[] = {
        {"VP8ABC", "VP8ABC, Falkland Islands, new one"},
        {"DL1ABC", "DL1ABC, Fldigi's call, Fed. Rep. of Germany, dupe"},
        {"K1A/MM", "K1A/MM, worked"},
        {"CQ", ""},
        {" K", ""},
    };
    for (const auto& c : cases) {
        RestAt(PointOf(c.word));
        EXPECT_EQ(Shown(), c.shown) << c.word;
    }
    // Right of the first line's end, where the nearest character is the line's last.
    const POINT k = PointOf(" K");
    RestAt({k.x + 300, k.y});
    EXPECT_EQ(Shown(), "");

    // The control holds the same words as its window text says.
    RestAt(PointOf("VP8ABC", 3));
    ASSERT_NE(Tip(), nullptr);
    wchar_t text[160] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = panel;
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageW(Tip(), TTM_GETTEXTW, 160, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"VP8ABC, Falkland Islands, new one");
    // Below the call's row, from its first character, the call itself left in sight.
    RECT tip{};
    GetWindowRect(Tip(), &tip);
    const LRESULT start = SendMessageW(panel, EM_POSFROMCHAR, 6, 0);
    POINT call{static_cast<short>(LOWORD(start)), static_cast<short>(HIWORD(start))};
    ClientToScreen(panel, &call);
    EXPECT_GE(tip.top, call.y + 10);
    EXPECT_LT(tip.top, call.y + 60);
    EXPECT_NEAR(tip.left, call.x, 12);
}

TEST_F(PanelHover, TheTipGoesWithThePointerTheWheelAButtonAndTheCallMovingAway) {
    const POINT vp8 = PointOf("VP8ABC");
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
    } endings[] = {
        {"the pointer leaves the panel", WM_MOUSELEAVE, 0},
        {"the wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA)},
        {"a click", WM_RBUTTONDOWN, MK_RBUTTON},
        {"a key", WM_KEYDOWN, VK_RIGHT},
    };
    for (const auto& ending : endings) {
        RestAt(vp8);
        ASSERT_NE(Shown(), "") << ending.what;
        SendMessageW(panel, ending.message, ending.wParam, MAKELPARAM(vp8.x, vp8.y));
        Settle();
        EXPECT_EQ(Shown(), "") << ending.what;
    }

    // Moving inside the call keeps the tip; moving off it hides it; no hover, no tip.
    RestAt(vp8);
    MoveTo({vp8.x + 8, vp8.y});
    EXPECT_EQ(Shown(), "VP8ABC, Falkland Islands, new one");
    MoveTo(PointOf("DE"));
    EXPECT_EQ(Shown(), "");
    MoveTo(vp8);
    EXPECT_EQ(Shown(), "") << "shown again only after the hover time";

    // The band changed: the words under the pointer follow.
    RestAt(vp8);
    vp8Status = CallStatus::kNewBand;
    w->RxPanel->ForgetCallStandings();
    Settle();
    EXPECT_EQ(Shown(), "VP8ABC, Falkland Islands, new band");

    // The text scrolls under the pointer (the view follows new lines): the call is gone
    // from there, and so is its tip.
    for (int i = 0; i < 60; ++i) w->RxPanel->AppendLine("LINE " + std::to_string(i));
    w->RxPanel->SetCaretBeforeLastChar();
    Settle();
    EXPECT_EQ(Shown(), "");
}

// A call selected by F3 shows its words at once, below it, for as long as it stays
// selected and in view; the pointer moving elsewhere leaves it.
TEST_F(PanelHover, ACallSelectedByF3ShowsItsWordsWhileItStaysSelected) {
    SetFocus(panel);
    w->RxPanel->SetSelStart(0);
    Settle();
    const auto f3 = [&] {
        SendMessageW(panel, WM_KEYDOWN, VK_F3, 0);
        Settle();
        return Shown();
    };
    EXPECT_EQ(f3(), "VP8ABC, Falkland Islands, new one");
    MoveTo(PointOf("CQ"));
    EXPECT_EQ(Shown(), "VP8ABC, Falkland Islands, new one") << "the pointer moved elsewhere";
    SendMessageW(panel, WM_MOUSELEAVE, 0, 0);
    Settle();
    EXPECT_EQ(Shown(), "VP8ABC, Falkland Islands, new one") << "the pointer left the panel";
    EXPECT_EQ(f3(), "DL1ABC, Fldigi's call, Fed. Rep. of Germany, dupe");
    RECT tip{};
    GetWindowRect(Tip(), &tip);
    const POINT dl1 = PointOf("DL1ABC", 0);
    POINT below{dl1.x, dl1.y + 12};
    ClientToScreen(panel, &below);
    EXPECT_GE(tip.top, below.y) << "below the call it tells of";
    EXPECT_EQ(f3(), "K1A/MM, worked");

    // Another selection, the call scrolled out of view: the tip goes.
    w->RxPanel->SetSelStart(0);
    Settle();
    EXPECT_EQ(Shown(), "") << "the selection moved";
    f3();
    for (int i = 0; i < 60; ++i) w->RxPanel->AppendLine("LINE " + std::to_string(i));
    SendMessageW(panel, WM_VSCROLL, SB_BOTTOM, 0);
    Settle();
    EXPECT_EQ(Shown(), "") << "scrolled out of view";
}

}  // namespace
