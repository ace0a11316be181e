// What the controls show is kept by the toolkit: a round of the tick that finds nothing
// changed sends the window's own controls no message, and a change made behind the
// toolkit's back (typing, a click, another program's message) is seen all the same.
#include <string>
#include <vector>

#include "child_message_counter.h"
#include "main/launch_handlers.h"
#include "main/status_bar.h"
#include "platform/win32/win32_utf16.h"
#include "toolkit_support.h"

using namespace toolkit_test;
using platform::win32::Utf16ToUtf8;
using win_testing::ChildMessageCounter;

namespace {

class ShownStateTest : public MainWindowShown {
  protected:
    // What a tick does with the window's own controls when Fldigi does not run.
    void ShowRound() {
        app::ShowTrxState(nullptr);
        app::ShowFldigiLink();
        app::ShowQsoStatus();
        app::ShowStartItems();
        for (auto* box : {w->cbFldigiOnTop, w->cbFreq, w->cbMode, w->cbSWLMode}) box->Checked();
    }
};

TEST_F(ShownStateTest, ARoundThatChangesNothingSendsTheControlsNoMessage) {
    ShowRound();
    toolkit->ProcessMessages();
    ChildMessageCounter counter(Hwnd(w->frmMain));
    ASSERT_TRUE(counter.Hooked());
    ShowRound();
    ShowRound();
    EXPECT_EQ(counter.Count(), 0);
    w->lbTxRx->SetCaption("RX");  // a change still reaches its control
    EXPECT_GT(counter.Count(), 0);
}

TEST_F(ShownStateTest, AChangeMadeBehindTheToolkitsBackIsSeen) {
    struct Case {
        const char* name;
        std::function<void()> change;       // as typing, a click or another program does
        std::function<std::string()> read;  // through the toolkit, after reading it once
        std::string expected;
    };
    const auto send = [](platform::ui::Control* control, UINT message, WPARAM wParam,
                         const wchar_t* text) {
        SendMessageW(Hwnd(control), message, wParam, reinterpret_cast<LPARAM>(text));
    };
    const Case cases[] = {
        {"label set by WM_SETTEXT", [&] { send(w->lbTxRx, WM_SETTEXT, 0, L"TX"); },
         [&] { return w->lbTxRx->Caption(); }, "TX"},
        {"button set by WM_SETTEXT", [&] { send(w->btnReverse, WM_SETTEXT, 0, L"LSB"); },
         [&] { return w->btnReverse->Caption(); }, "LSB"},
        {"edit typed into", [&] { SendMessageW(Hwnd(w->edFldigiPath), WM_CHAR, L'x', 0); },
         [&] { return w->edFldigiPath->Text(); }, "x"},
        {"edit set by WM_SETTEXT", [&] { send(w->edMRP40Path, WM_SETTEXT, 0, L"C:\\MRP40.exe"); },
         [&] { return w->edMRP40Path->Text(); }, "C:\\MRP40.exe"},
        {"check box clicked", [&] { SendMessageW(Hwnd(w->cbSWLMode), BM_CLICK, 0, 0); },
         [&] { return std::string(w->cbSWLMode->Checked() ? "on" : "off"); }, "on"},
        {"check box marked by BM_SETCHECK",
         [&] { SendMessageW(Hwnd(w->cbFreq), BM_SETCHECK, BST_CHECKED, 0); },
         [&] { return std::string(w->cbFreq->Checked() ? "on" : "off"); }, "on"},
    };
    w->edFldigiPath->SetText("");
    w->edMRP40Path->SetText("");
    w->cbSWLMode->SetChecked(false);
    w->cbFreq->SetChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.read();  // what the toolkit keeps
        c.change();
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(ShownStateTest, AStatusPartSetByAnotherHandIsSetAgain) {
    HWND bar = Hwnd(w->StatusBar1);
    w->StatusBar1->SetPartText(0, "Fldigi: connected");
    SendMessageW(bar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L"something else"));
    w->StatusBar1->SetPartText(0, "Fldigi: connected");
    wchar_t text[64] = {};
    SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(Utf16ToUtf8(text), "Fldigi: connected");
}

}  // namespace
