// Events of the Win32 toolkit as the operator and the system cause them: clicks, typing,
// double-clicks and the context menu in the panel, the menu bar, timers, the message
// loop and its end, and exceptions from handlers.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "platform/message_wait.h"
#include "platform/win32/win32_utf16.h"
#include "toolkit_support.h"

using namespace toolkit_test;
using platform::win32::Utf16ToUtf8;

namespace {

// Drives the main window's controls with the messages Windows would send, and has each handler
// write to a log or counter that the test then compares. Messages sent with SendMessageW on the
// GUI thread are handled before the call returns, so those results can be checked at once. Timers
// and posted messages arrive only while something pumps the queue: PumpUntil, Run, ProcessMessages
// or the loop of an open box or menu. Where a second thread takes part, it shares atomics with the
// GUI thread or is joined before its results are read.
class EventsTest : public MainWindowShown {
  protected:
    // Client coordinates of a character of the panel, for mouse messages.
    LPARAM PointOfChar(int index) const {
        // The reply packs the character's upper left corner into two words; the small offsets move
        // the point from that corner into the character.
        const LRESULT pos = SendMessageW(Hwnd(w->RxPanel), EM_POSFROMCHAR, index, 0);
        return MAKELPARAM(LOWORD(pos) + 2, HIWORD(pos) + 4);
    }
};

TEST_F(EventsTest, ClicksAndTypingFireHandlersButSettingStateDoesNot) {
    std::vector<std::string> log;
    w->cbOmniRig->onClick = [&] { log.push_back(w->cbOmniRig->Checked() ? "on" : "off"); };
    w->edFldigiPath->onChange = [&] { log.push_back("change:" + w->edFldigiPath->Text()); };
    w->edFldigiPath->onDblClick = [&] { log.push_back("dbl"); };
    w->btnSave->onClick = [&] { log.push_back("save"); };

    // A known start: the click below then turns the box on. This call must log nothing, as it is
    // no click.
    w->cbOmniRig->SetChecked(false);
    // Unlike SetChecked, new text does reach its handler, so this is the first entry expected in
    // the log.
    w->edFldigiPath->SetText("C:\\fldigi.exe");
    w->edFldigiPath->SetText("C:\\fldigi.exe");  // no change, no event
    SendMessageW(Hwnd(w->cbOmniRig), BM_CLICK, 0, 0);
    SendMessageW(Hwnd(w->btnSave), BM_CLICK, 0, 0);
    // The caret stands at the start after SetText, so the typed letter lands in front:
    // "xC:\fldigi.exe".
    SendMessageW(Hwnd(w->edFldigiPath), WM_CHAR, L'x', 0);
    SendMessageW(Hwnd(w->edFldigiPath), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(Hwnd(w->edFldigiPath), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(log, (std::vector<std::string>{"change:C:\\fldigi.exe", "on", "save",
                                             "change:xC:\\fldigi.exe", "dbl"}));
}

// The QSOs list: rows changed in place keep the selection and tell nothing, the keys move
// it and tell each move once, and a row that goes takes the selection along and tells it.
TEST_F(EventsTest, TheListTellsEachChangeOfItsSelectionOnce) {
    platform::ui::ListView* list = w->lvQsos;
    std::vector<int> told;
    list->onSelect = [&] { told.push_back(list->Selected()); };
    using Rows = std::vector<std::vector<std::string>>;
    list->SetRows(Rows{{"DL1ABC", "2026-12-30 14:32", "20m", "RTTY", "saved at 14:33"},
                       {"OK2SLO", "2026-12-30 14:35", "40m", "PSK31", "waiting"}});
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Cell(1, 3), "PSK31");
    EXPECT_EQ(list->Cell(2, 0), "") << "past the last row";
    list->Select(1);
    // Only the last cell of row 1 differs. The selection stays at 1 and nothing is told, so the
    // list at the end holds 1 from Select, 0 from the key and -1 from the emptied list.
    list->SetRows(Rows{{"DL1ABC", "2026-12-30 14:32", "20m", "RTTY", "saved at 14:33"},
                       {"OK2SLO", "2026-12-30 14:35", "40m", "PSK31", "saved at 14:36"}});
    EXPECT_EQ(list->Selected(), 1);
    EXPECT_EQ(list->Cell(1, 4), "saved at 14:36");
    SendMessageW(Hwnd(list), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(list->Selected(), 0);
    list->SetRows(Rows{});
    EXPECT_EQ(list->Selected(), -1);
    EXPECT_EQ(told, (std::vector<int>{1, 0, -1}));
}

TEST_F(EventsTest, MenuBarItemsClickOnlyWhenEnabled) {
    int started = 0;
    w->mnuFldigi->onClick = [&] { ++started; };
    HWND form = Hwnd(w->frmMain);
    // The id is taken from the real menu by position, so mnuFldigi has to be the first entry of
    // the bar.
    const UINT id = GetMenuItemID(GetMenu(form), 0);
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    w->mnuFldigi->SetEnabled(false);
    EXPECT_FALSE(w->mnuFldigi->Enabled());
    EXPECT_TRUE(GetMenuState(GetMenu(form), id, MF_BYCOMMAND) & MF_GRAYED);
    // A sent WM_COMMAND bypasses the system's own refusal of greyed items, so the count stays at 1
    // only if the toolkit checks the enabled state itself.
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    EXPECT_EQ(started, 1);
}

TEST_F(EventsTest, PanelMouseEventsComeAfterTheControlHasSelected) {
    w->RxPanel->AppendLine("CQ DE TEST1/P K");
    std::vector<std::string> log;
    w->RxPanel->onMouseDown = [&] { log.push_back("down"); };
    w->RxPanel->onMouseUp = [&] { log.push_back("up"); };
    w->RxPanel->onDblClick = [&] {
        log.push_back("dbl@" + std::to_string(w->RxPanel->SelStart()) + ":" +
                      w->RxPanel->SelText());
    };
    HWND panel = Hwnd(w->RxPanel);
    // Counting from 0, T is character 6 and S is character 8, so the click falls within the word
    // and the selection has to move back to 6.
    const LPARAM onWord = PointOfChar(8);  // inside TEST1/P
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, onWord);
    SendMessageW(panel, WM_LBUTTONUP, 0, onWord);
    SendMessageW(panel, WM_LBUTTONDBLCLK, MK_LBUTTON, onWord);
    SendMessageW(panel, WM_LBUTTONUP, 0, onWord);
    // Four messages give five entries, because the double-click reports "dbl" and then a "down" of
    // its own. The assertion also guards the indexing below.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "down");
    EXPECT_EQ(log[1], "up");
    // The text box picked the word itself; its selection starts at the word.
    EXPECT_EQ(log[2].substr(0, 12), "dbl@6:TEST1/");
    EXPECT_EQ(log[3], "down");
    EXPECT_EQ(log[4], "up");
}

TEST_F(EventsTest, RightClickOpensThePopupMenuAsContextMenuAndRunsTheChosenItem) {
    w->RxPanel->AppendLine("CQ DE TEST1/P K");
    std::vector<std::string> log;
    HWND form = Hwnd(w->frmMain);
    w->RxPanel->onMouseUp = [&] { log.push_back("up"); };
    // Runs before the menu opens, so the posted keys wait in the queue until the menu's loop
    // fetches them.
    w->PopupMenu1->onPopup = [&] {
        log.push_back("popup");
        // The menu's own loop takes these: down to the second item, and choose it.
        PostMessageW(form, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(form, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(form, WM_KEYDOWN, VK_RETURN, 0);
        // Should the keys be lost, the menu still closes.
        SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR id, DWORD) {
            // A timer without a window repeats until killed by the id the system gave it; killing
            // it first makes it fire once.
            KillTimer(nullptr, id);
            EndMenu();
        });
    };
    w->MenuItem1->onClick = [&] { log.push_back("MenuItem1"); };
    // Logged only so that a wrong choice would show up in the comparison.
    w->mnuRxEnable->onClick = [&] { log.push_back("mnuRxEnable"); };
    HWND panel = Hwnd(w->RxPanel);
    SendMessageW(panel, WM_RBUTTONDOWN, MK_RBUTTON, PointOfChar(3));
    // Returns after the menu has closed. Nothing is pumped afterwards, so the chosen item's
    // handler must have run by then too.
    SendMessageW(panel, WM_RBUTTONUP, 0, PointOfChar(3));
    EXPECT_EQ(log, (std::vector<std::string>{"up", "popup", "MenuItem1"}));
}

TEST_F(EventsTest, AnExceptionFromATimerIsShownOnceAndTheProgramGoesOn) {
    std::atomic<int> ticks{0};
    std::atomic<int> ticksWhileOpen{0};
    std::wstring shown;
    w->Timer->SetInterval(20);
    std::atomic<bool> enough{false};
    w->Timer->onTimer = [&] {
        ++ticks;
        // Once the watcher has measured enough, the next tick stops the timer instead of throwing,
        // which lets PumpUntil finish.
        if (enough) return w->Timer->SetEnabled(false);
        throw std::runtime_error("tick failed");
    };
    {
        // The handler runs on the watcher's thread. Leaving this block joins that thread, so the
        // plain string can be read below.
        DialogWatcher watcher([&](HWND box) {
            if (shown.empty()) {
                shown = DialogWatcher::StaticTexts(box);
                // While the box is open the timer keeps failing; no box is stacked on it.
                const int before = ticks;
                // Waits at most 3 seconds for five more ticks; the box's own modal loop keeps
                // delivering them on the GUI thread.
                for (int i = 0; i < 300 && ticks < before + 5; ++i) Sleep(10);
                ticksWhileOpen = ticks - before;
                enough = true;
            }
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        w->Timer->SetEnabled(true);
        EXPECT_TRUE(PumpUntil([&] { return enough && !w->Timer->Enabled(); }, 20000));
        EXPECT_EQ(watcher.MostOpenAtOnce(), 1);
        EXPECT_GE(ticksWhileOpen, 5);
    }
    EXPECT_NE(shown.find(L"tick failed"), std::wstring::npos) << Utf16ToUtf8(shown);
}

TEST_F(EventsTest, CloseInsideAWaitEndsTheLoopAfterTheHandlerReturns) {
    std::vector<std::string> log;
    w->frmMain->onClose = [&] { log.push_back("close"); };
    w->Timer1->onTimer = [&] {
        // Both timers are switched off first in their handlers, as the wait below pumps messages
        // and they could come due again within it.
        w->Timer1->SetEnabled(false);
        w->frmMain->Close();
        log.push_back(toolkit->Terminated() ? "terminated" : "running");
    };
    w->Timer->onTimer = [&] {
        w->Timer->SetEnabled(false);
        log.push_back("tick");
        w->Timer1->SetInterval(50);
        w->Timer1->SetEnabled(true);
        platform::WaitProcessingMessages(300);  // Timer1 closes the window in here
        log.push_back("tick end");
    };
    w->Timer->SetInterval(10);
    w->Timer->SetEnabled(true);
    std::atomic<bool> done{false};
    // Taken here because inside the lambda the call would return the watchdog's own id.
    const DWORD gui = GetCurrentThreadId();
    std::thread watchdog([&] {
        for (int i = 0; i < 1000 && !done; ++i) Sleep(10);
        if (!done) PostThreadMessageW(gui, WM_QUIT, 0, 0);  // a hang ends the test
    });
    const auto start = std::chrono::steady_clock::now();
    toolkit->Run();
    done = true;
    watchdog.join();
    // The watchdog steps in only after about 10 seconds, so a loop ended by it fails this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "close", "terminated", "tick end"}));
    EXPECT_FALSE(IsWindowVisible(Hwnd(w->frmMain)));
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
        << "no quit request is left to close the next message box";
}

TEST_F(EventsTest, AQuitTakenByProcessMessagesIsKeptForRun) {
    bool seen = false;
    w->Timer->SetInterval(10);
    w->Timer->onTimer = [&] {
        w->Timer->SetEnabled(false);
        PostQuitMessage(0);
        // This call takes the quit message out of the queue, so Run can learn of it only from what
        // the toolkit remembers.
        toolkit->ProcessMessages();
        seen = toolkit->Terminated();
    };
    w->Timer->SetEnabled(true);
    toolkit->Run();  // returns at once after the handler; a lost quit would hang here
    EXPECT_TRUE(seen);
}

TEST_F(EventsTest, CloseFromOutsideRunsOnCloseOnceAndEndsTheLoop) {
    int closes = 0;
    w->frmMain->onClose = [&] { ++closes; };
    PostMessageW(Hwnd(w->frmMain), WM_CLOSE, 0, 0);
    // Both requests are queued before the loop starts; the second must not run the handler again.
    PostMessageW(Hwnd(w->frmMain), WM_CLOSE, 0, 0);
    toolkit->Run();
    // Handles whatever Run left in the queue, so a late second close would still be counted.
    toolkit->ProcessMessages();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(toolkit->Terminated());
}

}  // namespace
