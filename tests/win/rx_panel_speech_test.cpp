// What the receive panel tells a screen reader, seen in process: uiautomationcore's raise
// functions are replaced by recorders (Wine's UI Automation may not carry events to
// another process), and so is the system's word on whether a screen reader runs.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "main/form_handlers.h"
#include "main/main_window.h"
#include "main/qso_status_speech.h"
#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_uia_events.h"
#include "platform/win32/win32_utf16.h"
#include "toolkit_support.h"

using namespace toolkit_test;
namespace uia = platform::win32::uia;

namespace {

struct Notification {
    std::string text;
    uia::NotificationProcessing processing;
};

struct Heard {
    int textChanged = 0;
    int selectionChanged = 0;
    std::vector<Notification> notifications;
    bool screenReader = true;
};
Heard heard;

HRESULT WINAPI RecordEvent(IRawElementProviderSimple*, int id) {
    if (id == uia::kTextChangedEventId) ++heard.textChanged;
    if (id == uia::kTextSelectionChangedEventId) ++heard.selectionChanged;
    return S_OK;
}
HRESULT WINAPI RecordNotification(IRawElementProviderSimple*, uia::NotificationKind,
                                  uia::NotificationProcessing processing, BSTR text, BSTR) {
    heard.notifications.push_back({platform::win32::Utf16ToUtf8(text), processing});
    return S_OK;
}
bool ScreenReader() { return heard.screenReader; }

std::vector<std::string> Said() {
    std::vector<std::string> texts;
    for (const Notification& n : heard.notifications) texts.push_back(n.text);
    return texts;
}

class PanelSpeech : public MainWindowShown {
  protected:
    void SetUp() override {
        saved_ = uia::Raisers();
        uia::Raisers().raiseEvent = RecordEvent;
        uia::Raisers().raiseNotification = RecordNotification;
        uia::Raisers().screenReaderRunning = ScreenReader;
        MainWindowShown::SetUp();
        Settle();
        heard = Heard{};
    }
    void TearDown() override {
        MainWindowShown::TearDown();
        uia::Raisers() = saved_;
    }
    // Longer than the pacing interval: the next change is told at once.
    void Settle() {
        PumpUntil([] { return false; }, 400);
    }
    platform::ui::Memo& Panel() { return *w->RxPanel; }

  private:
    uia::EventRaisers saved_;
};

TEST_F(PanelSpeech, TextChangedWhenTextArrivesPacedInAFloodSelectionChangedOnEachMove) {
    Panel().AppendLine("CQ CQ DE DL1ABC");
    ASSERT_TRUE(PumpUntil([] { return heard.textChanged == 1; }, 1000));
    EXPECT_EQ(heard.selectionChanged, 0) << "text arriving moved no caret";

    // The caret moves by key and by the edit control's message; a move to where it is
    // already is none.
    HWND panel = Hwnd(w->RxPanel);
    SetFocus(panel);
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool moves;
    } moves[] = {
        {"End", WM_KEYDOWN, VK_END, 0, true},
        {"Home", WM_KEYDOWN, VK_HOME, 0, true},
        {"Home again", WM_KEYDOWN, VK_HOME, 0, false},
        {"Right", WM_KEYDOWN, VK_RIGHT, 0, true},
        {"EM_SETSEL", EM_SETSEL, 3, 9, true},
        {"EM_SETSEL the same", EM_SETSEL, 3, 9, false},
    };
    int expected = 0;
    for (const auto& move : moves) {
        SendMessageW(panel, move.message, move.wParam, move.lParam);
        if (move.moves) ++expected;
        PumpUntil([&] { return heard.selectionChanged > expected; }, move.moves ? 300 : 150);
        EXPECT_EQ(heard.selectionChanged, expected) << move.what;
    }

    // A flood: 20 lines every 10 ms for 2 s, as a decoder gone wild.
    Settle();
    heard.textChanged = 0;
    heard.notifications.clear();
    const DWORD start = GetTickCount();
    int batches = 0;
    while (GetTickCount() - start < 2000) {
        for (int i = 0; i < 20; ++i) Panel().AppendLine("RYRYRYRYRYRYRYRYRY " + std::to_string(i));
        ++batches;
        PumpUntil([] { return false; }, 10);
    }
    const int duringFlood = heard.textChanged;
    ASSERT_TRUE(PumpUntil([&] { return heard.textChanged == duringFlood + 1; }, 500))
        << "the last change was owed and is told once the interval is over";
    PumpUntil([] { return false; }, 400);
    const int told = heard.textChanged;
    EXPECT_EQ(told, duringFlood + 1) << "and only once";
    // At most one each 250 ms: 8 in 2 s, with one at the start and the owed one at the end.
    EXPECT_LE(told, 10) << batches << " batches";
    EXPECT_GE(told, 6) << batches << " batches: the text changed all along";
    // Each telling says its lines as one summary: a reader hears one line of news a telling.
    EXPECT_EQ(heard.notifications.size(), static_cast<std::size_t>(told));
    std::printf("flood: %d batches of 20 lines in 2 s, %d TextChanged, %zu notifications (%s)\n",
                batches, told, heard.notifications.size(),
                heard.notifications.empty() ? "" : heard.notifications.back().text.c_str());
}

TEST_F(PanelSpeech, EachCompleteLineIsSaidWhileAScreenReaderRunsABurstAsOneSummary) {
    // The open line is not said until a line follows it.
    Panel().AppendLine("CQ CQ DE DL1ABC");
    Panel().SetLine(0, "CQ CQ DE DL1ABC DL1ABC");
    Settle();
    EXPECT_EQ(Said(), std::vector<std::string>{});
    Panel().AppendLine("PSE K");
    Settle();
    EXPECT_EQ(Said(), std::vector<std::string>{"CQ CQ DE DL1ABC DL1ABC"});

    heard.notifications.clear();
    for (int i = 0; i < 12; ++i) Panel().AppendLine("LINE " + std::to_string(i));
    Settle();
    EXPECT_EQ(Said(), std::vector<std::string>{"12 lines received"}) << "PSE K and 11 of 12";

    // No screen reader: nothing is said, and the lines meanwhile are not said later.
    heard.notifications.clear();
    heard.screenReader = false;
    Panel().AppendLine("UNHEARD");
    Panel().AppendLine("ALSO UNHEARD");
    Settle();
    heard.screenReader = true;
    Panel().AppendLine("HEARD");
    Settle();
    EXPECT_EQ(Said(), std::vector<std::string>{"ALSO UNHEARD"});

    // The setting switched off: nothing, switched on again: from the next line on.
    heard.notifications.clear();
    w->cbSpeakLines->SetChecked(false);
    app::cbSpeakLinesClick();
    Panel().AppendLine("OFF");
    Settle();
    EXPECT_EQ(Said(), std::vector<std::string>{});
    w->cbSpeakLines->SetChecked(true);
    app::cbSpeakLinesClick();
    Panel().AppendLine("ON");
    Settle();
    EXPECT_EQ(Said(), std::vector<std::string>{"OFF"});

    // After Clear the lines are numbered anew and said all the same.
    heard.notifications.clear();
    Panel().Clear();
    Panel().AppendLine("AFTER CLEAR");
    Panel().AppendLine("");
    Settle();
    EXPECT_EQ(Said(), std::vector<std::string>{"AFTER CLEAR"});
}

TEST_F(PanelSpeech, ACallsignSelectedIsSaidWithItsLookInWords) {
    Panel().SetStrongCall("DL1ABC");
    Panel().SetCallStanding([](const std::string& call) {
        using platform::ui::CallStanding;
        return call == "G4XYZ" ? std::optional<CallStanding>(
                                     CallStanding{platform::ui::CallStatus::kWorked, "England"})
                               : std::nullopt;
    });
    Panel().AppendLine("CQ DE DL1ABC G4XYZ K1ABC");
    Settle();
    heard.notifications.clear();
    const std::string all = Panel().Text();
    const struct {
        const char* word;
        const char* said;  // nothing: not a callsign
    } cases[] = {
        {"DL1ABC", "DL1ABC, Fldigi's call"},
        {"G4XYZ", "G4XYZ, England, worked"},
        {"K1ABC", "K1ABC, callsign"},
        {"DE", nullptr},
    };
    for (const auto& c : cases) {
        heard.notifications.clear();
        const std::size_t at = all.find(c.word);
        SendMessageW(Hwnd(w->RxPanel), EM_SETSEL, at, at + std::string(c.word).size());
        PumpUntil([] { return !heard.notifications.empty(); }, 300);
        EXPECT_EQ(Said(), c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{})
            << c.word;
    }
}

// F3 and Shift+F3 from call to call: each call is said with its country and status as the
// log gives them now, Fldigi's call saying so, a call of no country without one.
TEST_F(PanelSpeech, F3SaysTheCallItSelectsWithItsCountryAndStatus) {
    using platform::ui::CallStanding;
    using platform::ui::CallStatus;
    CallStatus vp8 = CallStatus::kNewOne;
    Panel().SetStrongCall("DL1ABC");
    Panel().SetCallStanding([&vp8](const std::string& call) -> std::optional<CallStanding> {
        if (call == "VP8ABC") return CallStanding{vp8, "Falkland Islands"};
        if (call == "DL1ABC") return CallStanding{CallStatus::kDupe, "Fed. Rep. of Germany"};
        if (call == "K1A/MM") return CallStanding{CallStatus::kWorked, ""};
        return std::nullopt;
    });
    Panel().AppendLine("CQ DE DL1ABC");
    Panel().AppendLine("VP8ABC DE K1A/MM K");
    Settle();
    HWND panel = Hwnd(w->RxPanel);
    SetFocus(panel);
    Panel().SetSelStart(0);
    Settle();
    const auto press = [&](bool shift) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        heard.notifications.clear();
        SendMessageW(panel, WM_KEYDOWN, VK_F3, 0);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        PumpUntil([] { return !heard.notifications.empty(); }, 300);
        return Said();
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(press(false), Texts{"DL1ABC, Fldigi's call, Fed. Rep. of Germany, dupe"});
    EXPECT_EQ(press(false), Texts{"VP8ABC, Falkland Islands, new one"});
    EXPECT_EQ(press(false), Texts{"K1A/MM, worked"});
    EXPECT_EQ(press(false), Texts{}) << "no call after the last";
    // The band changed: the same call is said with its status now.
    vp8 = CallStatus::kNewBand;
    Panel().ForgetCallStandings();
    EXPECT_EQ(press(true), Texts{"VP8ABC, Falkland Islands, new band"});
}

TEST_F(PanelSpeech, TheQsoPartIsSaidWhenItChangesAtOnceWhileAQsoWaits) {
    app::SayQsoStatus(*w->StatusBar1, "1 QSO waiting for Torvel's new-QSO window");
    app::SayQsoStatus(*w->StatusBar1, "1 QSO waiting for Torvel's new-QSO window");
    app::SayQsoStatus(*w->StatusBar1, "Saved DL1ABC 14:32");
    ASSERT_EQ(heard.notifications.size(), 2u) << "the same text again is not said again";
    EXPECT_EQ(heard.notifications[0].text, "1 QSO waiting for Torvel's new-QSO window");
    EXPECT_EQ(heard.notifications[0].processing, uia::NotificationProcessing_ImportantMostRecent);
    EXPECT_EQ(heard.notifications[1].text, "Saved DL1ABC 14:32");
    EXPECT_EQ(heard.notifications[1].processing, uia::NotificationProcessing_MostRecent);
}

}  // namespace
