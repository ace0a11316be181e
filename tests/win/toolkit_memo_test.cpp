// The receive panel on Win32, in process: the memo's promises over the panel control,
// its rows against its lines, the read-only edit messages others read it by (positions
// in UTF-16 units of the whole text, a line break counting two), the view while lines
// arrive and go, Clear in place, and the drawing: once per batch, never while idle.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "backspace_cases.h"
#include "clipboard_text.h"
#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/rx_text.h"
#include "memo_cases.h"
#include "platform/win32/win32_utf16.h"
#include "platform/win32/win32_window_system.h"
#include "toolkit_support.h"

using namespace toolkit_test;
using platform::win32::Utf16Length;
using platform::win32::Utf8ToUtf16;

namespace {

class MemoTest : public Win32ToolkitTest {
  protected:
    void SetUp() override {
        Win32ToolkitTest::SetUp();
        app::CreateMainWindowControls();
        memo = app::MainWindow().RxPanel;
        app::MainWindow().frmMain->Show();
        platform::Current().windows = &windows;  // AddText suspends the drawing through it
    }
    std::wstring ControlText() const {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Panel())) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(Panel(), text.data(), static_cast<int>(text.size()))));
        return text;
    }
    std::pair<DWORD, DWORD> ControlSelection() const {
        DWORD from = 0, to = 0;
        SendMessageW(Panel(), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                     reinterpret_cast<LPARAM>(&to));
        return {from, to};
    }
    void ControlSelect(DWORD from, DWORD to) const { SendMessageW(Panel(), EM_SETSEL, from, to); }
    // The panel's position at the end of a start of the UTF-8 text.
    static DWORD PositionAfter(const std::string& utf8) {
        return static_cast<DWORD>(Utf16Length(utf8));
    }
    LRESULT Rows() const { return SendMessageW(Panel(), EM_GETLINECOUNT, 0, 0); }
    LRESULT FirstVisible() const { return SendMessageW(Panel(), EM_GETFIRSTVISIBLELINE, 0, 0); }
    HWND Panel() const { return Hwnd(memo); }

    platform::win32::Win32WindowSystem windows;
    platform::ui::Memo* memo = nullptr;
};

TEST_F(MemoTest, KeepsWhatEveryMemoPromises) { memo_cases::RunMemoCases(*memo); }

TEST_F(MemoTest, LinesStayTheLogicalOnesWhileTheirRowsFollowTheWidth) {
    std::string longLine;
    for (int i = 0; i < 60; ++i) longLine += "CQ ";
    memo->AppendLine(longLine);
    memo->AppendLine("DE X");
    const LRESULT rows = Rows();
    EXPECT_GT(rows, 2) << "the long line wraps";
    EXPECT_EQ(memo->LineCount(), 2);
    EXPECT_EQ(ControlText(), Utf8ToUtf16(longLine + "\r\nDE X"));
    // Each row of the long line ends behind a blank, so no word is cut.
    for (LRESULT row = 0; row + 2 < rows; ++row) {
        const auto start = static_cast<std::size_t>(SendMessageW(Panel(), EM_LINEINDEX, row, 0));
        const auto next = static_cast<std::size_t>(SendMessageW(Panel(), EM_LINEINDEX, row + 1, 0));
        EXPECT_EQ(ControlText()[next - 1], L' ') << row;
        EXPECT_EQ(static_cast<std::size_t>(SendMessageW(Panel(), EM_LINELENGTH, start, 0)),
                  next - start);
    }

    // Half as wide: twice the rows, the same lines.
    RECT r{};
    GetWindowRect(Panel(), &r);
    SetWindowPos(Panel(), nullptr, 0, 0, (r.right - r.left) / 2, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_GE(Rows(), 2 * (rows - 1));
    EXPECT_EQ(memo->LineCount(), 2);
    EXPECT_EQ(memo->Line(0), longLine);

    // A word longer than a row breaks between characters.
    memo->Clear();
    memo->AppendLine(std::string(400, 'K'));
    EXPECT_GT(Rows(), 2);
    EXPECT_EQ(memo->Line(0), std::string(400, 'K'));
}

TEST_F(MemoTest, KeepsFarMoreThan32KOfText) {
    const std::string line(400, 'K');
    for (int i = 0; i < 200; ++i) memo->AppendLine(line);
    const std::size_t expected = 200 * 400 + 199 * 2;
    EXPECT_EQ(static_cast<std::size_t>(GetWindowTextLengthW(Panel())), expected);
    EXPECT_EQ(memo->Text().size(), expected);
    memo->SetLine(199, "LAST");
    EXPECT_EQ(ControlText().substr(ControlText().size() - 6), L"\r\nLAST");
}

TEST_F(MemoTest, SelectionPositionsAreByteOffsetsOfTheUtf8Text) {
    memo->AppendLine(
        "Gr\xC3\xBC\xC3\x9F"
        "e aus K\xC3\xB6ln");                  // Grüße aus Köln
    memo->AppendLine("73 \xE2\x82\xAC DE K");  // 73 € DE K
    const std::string text = memo->Text();
    const std::size_t de = text.find("DE");
    memo->SetSelStart(de);
    EXPECT_EQ(ControlSelection().first, PositionAfter(text.substr(0, de)));
    EXPECT_EQ(memo->SelStart(), de);

    const std::size_t euro = text.find("\xE2\x82\xAC");
    const DWORD euro16 = PositionAfter(text.substr(0, euro));
    ControlSelect(euro16, euro16 + 1);
    EXPECT_EQ(memo->SelStart(), euro);
    EXPECT_EQ(memo->SelText(), "\xE2\x82\xAC");

    // Selecting across the line break and the umlauts.
    ControlSelect(10, 20);
    EXPECT_EQ(memo->SelText(), "K\xC3\xB6ln\r\n73 \xE2\x82\xAC");

    // A byte offset between the two bytes of the line break is the next line's start.
    const std::size_t lineBreak = text.find("\r\n");
    for (std::size_t at : {std::size_t{0}, lineBreak, lineBreak + 1, lineBreak + 2, text.size()}) {
        memo->SetSelStart(at);
        EXPECT_EQ(memo->SelStart(), at == lineBreak + 1 ? lineBreak + 2 : at) << at;
    }

    // Changing and adding the last line keeps a selection in the earlier ones.
    ControlSelect(0, 5);
    memo->SetLine(1, "QRZ?");
    memo->AppendLine("more");
    EXPECT_EQ(memo->SelText(),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
}

// Positions from outside (UTF-16 units) never land inside a character: not between the
// halves of a surrogate pair, nor between a letter and its combining mark.
TEST_F(MemoTest, PositionsFromOutsideStayOnWholeCharacters) {
    memo->AppendLine(
        "A\xF0\x9F\x93\xBB"
        "e\xCC\x81 B");  // A, 📻 (two units), é as e + mark
    struct Case {
        DWORD asked;
        DWORD got;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{4, 3}, Case{5, 5}}) {
        ControlSelect(c.asked, c.asked);
        EXPECT_EQ(ControlSelection().first, c.got) << c.asked;
    }
    ControlSelect(2, 4);  // from inside the pair to inside the letter: both whole
    EXPECT_EQ(memo->SelText(), "\xF0\x9F\x93\xBB");
}

TEST_F(MemoTest, CaretBeforeLastCharacterStepsOverWholeCharacters) {
    struct Case {
        std::string lastLine;
        DWORD back;  // UTF-16 units before the end
        std::size_t backBytes;
    };
    // Behind an empty last line the caret goes before the line break, a whole "\r\n".
    for (const Case& c : {Case{"DE X", 1, 1}, Case{"", 2, 2}, Case{"Caf\xC3\xA9", 1, 2},
                          Case{"QSL \xF0\x9F\x93\xBB", 2, 4}}) {
        memo->Clear();
        memo->AppendLine("CQ");
        memo->AppendLine(c.lastLine);
        memo->SetCaretBeforeLastChar();
        const DWORD total = PositionAfter(memo->Text());
        EXPECT_EQ(ControlSelection(), std::make_pair(total - c.back, total - c.back)) << c.lastLine;
        EXPECT_EQ(memo->SelStart(), memo->Text().size() - c.backBytes) << c.lastLine;
    }
    memo->Clear();
    memo->SetCaretBeforeLastChar();
    EXPECT_EQ(ControlSelection(), std::make_pair(DWORD{0}, DWORD{0}));
}

TEST_F(MemoTest, BackspaceAndCaretAgreeOnWhatACharacterIs) {
    for (const auto& c : backspace_cases::Cases()) {
        backspace_cases::Run(*memo, c);
        // Each malformed byte shows as one U+FFFD, and the caret counts it so.
        EXPECT_EQ(ControlText(), Utf8ToUtf16(c.line)) << c.name;
        const DWORD caret = PositionAfter(c.line.substr(0, c.caret));
        EXPECT_EQ(ControlSelection(), std::make_pair(caret, caret)) << c.name;
    }
}

TEST_F(MemoTest, AScrolledBackViewStaysWhileLinesArriveAndGo) {
    const auto numbered = [](int from, int count) {
        std::string text;
        for (int i = from; i < from + count; ++i) text += "L" + std::to_string(i) + "\r\n";
        return text;
    };
    EXPECT_TRUE(memo->ViewAtEnd()) << "empty";
    app::AddText(*memo, numbered(0, 5));
    EXPECT_TRUE(memo->ViewAtEnd()) << "all in view";
    app::AddText(*memo, numbered(5, 195));
    EXPECT_TRUE(memo->ViewAtEnd());
    EXPECT_GT(FirstVisible(), 150);

    SendMessageW(Panel(), WM_VSCROLL, SB_TOP, 0);
    for (int i = 0; i < 5; ++i) SendMessageW(Panel(), WM_VSCROLL, SB_LINEDOWN, 0);
    const LRESULT first = FirstVisible();
    ASSERT_EQ(first, 5);
    EXPECT_FALSE(memo->ViewAtEnd());
    const std::string text = memo->Text();
    ControlSelect(static_cast<DWORD>(text.find("L10")), static_cast<DWORD>(text.find("L10") + 3));
    ASSERT_EQ(memo->SelText(), "L10");
    app::AddText(*memo, numbered(200, 100));
    EXPECT_EQ(FirstVisible(), first);
    EXPECT_EQ(memo->SelText(), "L10");

    memo->RemoveFirstLines(3);  // the view keeps its lines
    EXPECT_EQ(FirstVisible(), first - 3);
    EXPECT_EQ(memo->SelText(), "L10");
    EXPECT_EQ(memo->TextLength(), memo->Text().size());
    memo->RemoveFirstLines(20);  // and the lines in view themselves: the text's start
    app::AddText(*memo, numbered(300, 10));
    EXPECT_EQ(FirstVisible(), 0);
    EXPECT_EQ(ControlText(), Utf8ToUtf16(memo->Text()));
    EXPECT_EQ(memo->Line(0), "L23");
    EXPECT_FALSE(memo->ViewAtEnd());

    SendMessageW(Panel(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_TRUE(memo->ViewAtEnd());
    const LRESULT before = FirstVisible();
    app::AddText(*memo, numbered(310, 20));
    EXPECT_TRUE(memo->ViewAtEnd()) << "following again";
    // Twenty lines on, less the empty last line that the caret leaves below the view.
    EXPECT_GE(FirstVisible(), before + 19);
}

TEST_F(MemoTest, PastTheScrollbackThePanelShowsWhatItKeeps) {
    std::string text;
    for (int i = 0; i < 3500; ++i) text += "LINE " + std::to_string(1000 + i) + "\r\n";
    for (const std::size_t split : {std::size_t{0}, std::size_t{931 * 11}, text.size()}) {
        memo->Clear();
        if (split > 0) app::AddText(*memo, text.substr(0, split));
        app::AddText(*memo, text.substr(split));
        EXPECT_EQ(memo->LineCount(), app::kScrollbackLines) << split;
        EXPECT_EQ(ControlText(), Utf8ToUtf16(memo->Text())) << split;
        EXPECT_EQ(Rows(), app::kScrollbackLines) << split;
    }
}

// Ctrl+C copies what was sent: the break the wrap made at a space is that space again;
// the panel shows the wrapped lines and the decoder's own break stays one.
TEST_F(MemoTest, CtrlCCopiesAWrappedLineWithTheSpaceItWasSent) {
    const std::string sent = "TNX FER THE CALL UR RST 599 599 HR IN BERLIN OP IS NAME HANSS" +
                             std::string(" HANS QTH\r\nBK");
    app::AddText(*memo, sent);
    ASSERT_EQ(memo->LineCount(), 3);
    SendMessageW(Panel(), EM_SETSEL, 0, -1);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(Panel(), WM_KEYDOWN, 'C', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(testing_support::ClipboardText(), Utf8ToUtf16(sent));
}

TEST_F(MemoTest, ClearEmptiesThePanelInPlace) {
    for (int i = 0; i < 3000; ++i) memo->AppendLine("CQ CQ DE DL1ABC DL1ABC PSE K");
    toolkit->ProcessMessages();
    HWND panel = Panel();
    SetFocus(panel);
    const bool hadFocus = GetFocus() == panel;
    HWND next = GetWindow(panel, GW_HWNDNEXT);  // the Tab order follows this order
    const auto start = std::chrono::steady_clock::now();
    memo->Clear();
    toolkit->ProcessMessages();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(Panel(), panel) << "the same window";
    EXPECT_EQ(GetWindow(panel, GW_HWNDNEXT), next);
    EXPECT_EQ(GetFocus() == panel, hadFocus);
    EXPECT_EQ(ControlText(), L"");
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(memo->ViewAtEnd());
    memo->AppendLine("{\\rtf1 CQ}");  // text, whatever it looks like
    memo->AppendLine("DE X");
    EXPECT_EQ(ControlText(), L"{\\rtf1 CQ}\r\nDE X");
    std::printf("Clear of 3000 lines: %.2f ms\n", ms);
}

// Counts the panel's WM_PAINT messages.
struct Paints {
    int count = 0;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR self) {
        if (message == WM_PAINT) ++reinterpret_cast<Paints*>(self)->count;
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }
};

TEST_F(MemoTest, ABatchIsDrawnOnceAndNothingIsDrawnWhileNothingArrives) {
    std::string batch;
    for (int i = 0; i < 80; ++i) batch += "CQ CQ DE DL1ABC K\r\n";
    app::AddText(*memo, batch);
    toolkit->ProcessMessages();
    UpdateWindow(Panel());

    Paints paints;
    SetWindowSubclass(Panel(), &Paints::Proc, 77, reinterpret_cast<DWORD_PTR>(&paints));
    app::AddText(*memo, batch);
    toolkit->ProcessMessages();
    UpdateWindow(Panel());
    EXPECT_EQ(paints.count, 1) << "a batch of 80 lines";

    // What the poll asks of the panel on a tick without text draws nothing.
    paints.count = 0;
    for (int tick = 0; tick < 5; ++tick) {
        app::AddText(*memo, "");
        memo->SetStrongCall("DL1ABC");
        HideCaret(Panel());
        toolkit->ProcessMessages();
        UpdateWindow(Panel());
    }
    EXPECT_EQ(paints.count, 1) << "once, for the strong call; never again while it stays";
    RemoveWindowSubclass(Panel(), &Paints::Proc, 77);
}

}  // namespace
