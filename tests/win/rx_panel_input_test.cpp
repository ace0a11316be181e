// The receive panel under the operator's hands, in process: double-clicks pick the word
// under the pointer by the word rule (the last word of a line included), a drag selects
// and Ctrl+C copies it, the keys move and select, the wheel scrolls, and a single click
// on a highlighted call reports it once no second click has come.
#include <windows.h>

#include <string>
#include <vector>

#include "clipboard_text.h"
#include "main/main_window.h"
#include "platform/win32/win32_utf16.h"
#include "toolkit_support.h"

using namespace toolkit_test;

namespace {

class PanelInput : public MainWindowShown {
  protected:
    void SetUp() override {
        MainWindowShown::SetUp();
        panel = Hwnd(w->RxPanel);
    }
    void TearDown() override {
        Hold(VK_CONTROL, false);
        Hold(VK_SHIFT, false);
        MainWindowShown::TearDown();
    }
    // Client point inside the character at a UTF-16 position of the panel's text.
    LPARAM PointOf(std::size_t position) const {
        const LRESULT at = SendMessageW(panel, EM_POSFROMCHAR, position, 0);
        return MAKELPARAM(LOWORD(at) + 3, HIWORD(at) + 4);
    }
    std::size_t Find(const std::string& part) const {
        return platform::win32::Utf8ToUtf16(w->RxPanel->Text())
            .find(platform::win32::Utf8ToUtf16(part));
    }
    void DoubleClick(LPARAM at) const {
        SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(panel, WM_LBUTTONUP, 0, at);
        SendMessageW(panel, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(panel, WM_LBUTTONUP, 0, at);
    }
    // The thread's key state as GetKeyState reads it while a message is handled.
    static void Hold(BYTE key, bool down) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[key] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    void Key(WPARAM key) const { SendMessageW(panel, WM_KEYDOWN, key, 0); }
    static std::wstring Clipboard() { return testing_support::ClipboardText(); }
    HWND panel = nullptr;
};

TEST_F(PanelInput, ADoubleClickOnTheLastWordOfALinePicksThatWord) {
    for (const char* line : {"TNX FER CALL NAME HANS", "QTH BERLIN", "LOC JO62QM", "K"}) {
        w->RxPanel->AppendLine(line);
    }
    struct Case {
        const char* word;
        int offset;  // characters into the word
    };
    for (const Case& c : {Case{"HANS", 3}, Case{"BERLIN", 0}, Case{"BERLIN", 5}, Case{"JO62QM", 2},
                          Case{"NAME", 1}, Case{"QTH", 0}}) {
        DoubleClick(PointOf(Find(c.word) + static_cast<std::size_t>(c.offset)));
        EXPECT_EQ(w->RxPanel->SelText(), c.word) << c.word << " +" << c.offset;
    }
    // Right of a line's end: still that line's last word, never the next line's first.
    const LRESULT hans = SendMessageW(panel, EM_POSFROMCHAR, Find("HANS"), 0);
    DoubleClick(MAKELPARAM(LOWORD(hans) + 200, HIWORD(hans) + 4));
    EXPECT_EQ(w->RxPanel->SelText(), "HANS");
    // A comma stays out of the word; a blank run picks the word behind it.
    w->RxPanel->AppendLine("QTH BERLIN, OK");
    DoubleClick(PointOf(Find("BERLIN,") + 2));
    EXPECT_EQ(w->RxPanel->SelText(), "BERLIN");
}

TEST_F(PanelInput, ADragSelectsAndCtrlCPutsTheSelectionOnTheClipboard) {
    w->RxPanel->AppendLine("CQ CQ DE DL1ABC");
    w->RxPanel->AppendLine("DL1ABC PSE K");
    const std::size_t from = Find("DE"), to = Find("PSE");
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, PointOf(from));
    SendMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, PointOf(from + 3));
    SendMessageW(panel, WM_MOUSEMOVE, MK_LBUTTON, PointOf(to));
    SendMessageW(panel, WM_LBUTTONUP, 0, PointOf(to));
    // The pointer inside a character: the caret goes to its nearer edge.
    EXPECT_EQ(w->RxPanel->SelText(), "DE DL1ABC\r\nDL1ABC ");
    Hold(VK_CONTROL, true);
    Key('C');
    Hold(VK_CONTROL, false);
    EXPECT_EQ(Clipboard(), L"DE DL1ABC\r\nDL1ABC ");

    // Shift+click extends the selection from its anchor.
    Hold(VK_SHIFT, true);
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, PointOf(Find("K") - 1));
    SendMessageW(panel, WM_LBUTTONUP, MK_SHIFT, PointOf(Find("K") - 1));
    Hold(VK_SHIFT, false);
    EXPECT_EQ(w->RxPanel->SelText(), "DE DL1ABC\r\nDL1ABC PSE");
}

TEST_F(PanelInput, KeysMoveTheCaretSelectAndFollowTheEndAgain) {
    for (int i = 0; i < 100; ++i) w->RxPanel->AppendLine("LINE " + std::to_string(i));
    w->RxPanel->SetSelStart(0);
    Hold(VK_SHIFT, true);
    for (int i = 0; i < 4; ++i) Key(VK_RIGHT);
    Key(VK_DOWN);
    Hold(VK_SHIFT, false);
    EXPECT_EQ(w->RxPanel->SelText(), "LINE 0\r\nLINE");
    Key(VK_HOME);
    EXPECT_EQ(w->RxPanel->SelStart(), w->RxPanel->Text().find("LINE 1"));
    Key(VK_END);
    EXPECT_EQ(w->RxPanel->SelStart(), w->RxPanel->Text().find("\r\nLINE 2"));
    EXPECT_FALSE(w->RxPanel->ViewAtEnd());
    Key(VK_NEXT);
    EXPECT_GT(SendMessageW(panel, EM_GETFIRSTVISIBLELINE, 0, 0), 2) << "the page moved";
    Hold(VK_CONTROL, true);
    Key('A');
    EXPECT_EQ(w->RxPanel->SelText(), w->RxPanel->Text());
    Key(VK_END);
    Hold(VK_CONTROL, false);
    EXPECT_TRUE(w->RxPanel->ViewAtEnd()) << "Ctrl+End follows the text again";
    EXPECT_EQ(w->RxPanel->SelStart(), w->RxPanel->TextLength());
}

TEST_F(PanelInput, TheWheelScrollsTheSystemsLinesPerNotch) {
    for (int i = 0; i < 100; ++i) w->RxPanel->AppendLine("LINE " + std::to_string(i));
    UINT perNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    SendMessageW(panel, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(SendMessageW(panel, EM_GETFIRSTVISIBLELINE, 0, 0), static_cast<LRESULT>(perNotch));
    SendMessageW(panel, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)),
                 0);  // half a notch
    SendMessageW(panel, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)), 0);
    EXPECT_EQ(SendMessageW(panel, EM_GETFIRSTVISIBLELINE, 0, 0),
              static_cast<LRESULT>(2 * perNotch));
    SendMessageW(panel, WM_MOUSEWHEEL, MAKEWPARAM(0, 10 * WHEEL_DELTA), 0);
    EXPECT_EQ(SendMessageW(panel, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(PanelInput, ASingleClickOnACallReportsItOnceTheDoubleClickTimeHasPassed) {
    w->RxPanel->AppendLine("CQ CQ DE EA8/DL1ABC K");
    std::vector<std::string> calls;
    w->RxPanel->onCallClick = [&](const std::string& call) { calls.push_back(call); };
    const auto waitOut = [&] {
        const DWORD until = GetTickCount() + GetDoubleClickTime() + 300;
        while (GetTickCount() < until) {
            toolkit->ProcessMessages();
            Sleep(10);
        }
    };
    const LPARAM onCall = PointOf(Find("DL1ABC") + 1);
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, onCall);
    SendMessageW(panel, WM_LBUTTONUP, 0, onCall);
    EXPECT_TRUE(calls.empty()) << "not before the double-click time";
    waitOut();
    EXPECT_EQ(calls, std::vector<std::string>{"EA8/DL1ABC"});

    calls.clear();
    DoubleClick(onCall);  // a double-click picks the word for the copy menu instead
    waitOut();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(w->RxPanel->SelText(), "EA8/DL1ABC");

    const LPARAM onCq = PointOf(Find("CQ"));
    SendMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, onCq);
    SendMessageW(panel, WM_LBUTTONUP, 0, onCq);
    waitOut();
    EXPECT_TRUE(calls.empty()) << "CQ is no call";
}

// The callsigns by key: F3 selects the next one, Shift+F3 the one before, and Enter on a
// selected call reports it as the single click does; the dialog keys let Enter through
// to the panel only then.
TEST_F(PanelInput, F3GoesFromCallToCallAndEnterCopiesTheSelectedOne) {
    w->RxPanel->AppendLine("CQ DE DL1ABC");
    w->RxPanel->AppendLine("G4XYZ DE K1A K");
    std::vector<std::string> calls;
    w->RxPanel->onCallClick = [&](const std::string& call) { calls.push_back(call); };
    MSG enter{panel, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    const auto wantsEnter = [&] {
        return (SendMessageW(panel, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) &
                DLGC_WANTMESSAGE) != 0;
    };
    w->RxPanel->SetSelStart(0);
    EXPECT_FALSE(wantsEnter()) << "no call selected: Enter stays the window's";
    Key(VK_F3);
    EXPECT_EQ(w->RxPanel->SelText(), "DL1ABC");
    Key(VK_F3);
    Key(VK_F3);
    EXPECT_EQ(w->RxPanel->SelText(), "K1A");
    Hold(VK_SHIFT, true);
    Key(VK_F3);
    Hold(VK_SHIFT, false);
    EXPECT_EQ(w->RxPanel->SelText(), "G4XYZ");
    EXPECT_TRUE(wantsEnter());
    Key(VK_RETURN);
    EXPECT_EQ(calls, std::vector<std::string>{"G4XYZ"});
}

}  // namespace
