// The receive panel on Win32: a list of logical lines over a real rich edit control,
// with byte offsets of the UTF-8 text mapped onto the control's positions (UTF-16 units,
// a line break counting as one).
#include <richedit.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "backspace_cases.h"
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
    }
    std::wstring ControlText() const {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Panel())) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(Panel(), text.data(), static_cast<int>(text.size()))));
        return text;
    }
    std::pair<LONG, LONG> ControlSelection() const {
        CHARRANGE range{};
        SendMessageW(Panel(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return {range.cpMin, range.cpMax};
    }
    void ControlSelect(LONG from, LONG to) const {
        CHARRANGE range{from, to};
        SendMessageW(Panel(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    }
    // The control's position at the end of a start of the UTF-8 text.
    static LONG PositionAfter(const std::string& utf8) {
        LONG breaks = 0;
        for (std::size_t at = utf8.find("\r\n"); at != std::string::npos;
             at = utf8.find("\r\n", at + 2)) {
            ++breaks;
        }
        return static_cast<LONG>(Utf16Length(utf8)) - breaks;
    }
    platform::ui::Memo* memo = nullptr;
    // The control's window: Clear makes a new one.
    HWND Panel() const { return Hwnd(memo); }
};

TEST_F(MemoTest, KeepsWhatEveryMemoPromises) { memo_cases::RunMemoCases(*memo); }

TEST_F(MemoTest, LinesAreTheLogicalOnesNotTheWrappedOnes) {
    std::string longLine;
    for (int i = 0; i < 60; ++i) longLine += "CQ ";
    memo->AppendLine("");
    EXPECT_EQ(memo->LineCount(), 1) << "an empty line counts";
    memo->SetLine(0, longLine);
    memo->AppendLine("DE X");
    EXPECT_GT(SendMessageW(Panel(), EM_GETLINECOUNT, 0, 0), 2) << "the control wraps the long line";
    EXPECT_EQ(memo->LineCount(), 2);
    EXPECT_EQ(memo->Line(0), longLine);
    EXPECT_EQ(memo->Line(1), "DE X");
    EXPECT_EQ(ControlText(), Utf8ToUtf16(longLine + "\r\nDE X"));
    EXPECT_THROW(memo->Line(2), std::out_of_range);

    memo->SetLine(0, "first");  // not the last line: the whole text again
    EXPECT_EQ(ControlText(), L"first\r\nDE X");
    memo->Clear();
    EXPECT_EQ(memo->LineCount(), 0);
    EXPECT_EQ(ControlText(), L"");
}

TEST_F(MemoTest, KeepsFarMoreThan32KOfText) {
    const std::string line(400, 'K');
    for (int i = 0; i < 200; ++i) {
        memo->AppendLine(line);
        toolkit->ProcessMessages();  // each line reaches the control on its own
    }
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
    const LONG euro16 = PositionAfter(text.substr(0, euro));
    ControlSelect(euro16, euro16 + 1);
    EXPECT_EQ(memo->SelStart(), euro);
    EXPECT_EQ(memo->SelText(), "\xE2\x82\xAC");

    // Selecting across the line break and the umlauts.
    ControlSelect(10, 19);
    EXPECT_EQ(memo->SelText(), "K\xC3\xB6ln\r\n73 \xE2\x82\xAC");

    // Byte offsets round trip, also the one between the two bytes of the line break
    // (the control has no place there: the caret goes to the next line).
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

TEST_F(MemoTest, CaretBeforeLastCharacterStepsOverWholeCharacters) {
    struct Case {
        std::string lastLine;
        LONG back;  // UTF-16 units before the end
        std::size_t backBytes;
    };
    // Behind an empty last line the caret goes before the line break, a whole "\r\n".
    for (const Case& c : {Case{"DE X", 1, 1}, Case{"", 1, 2}, Case{"Caf\xC3\xA9", 1, 2},
                          Case{"QSL \xF0\x9F\x93\xBB", 2, 4}}) {
        memo->Clear();
        memo->AppendLine("CQ");
        memo->AppendLine(c.lastLine);
        memo->SetCaretBeforeLastChar();
        const LONG total = PositionAfter(memo->Text());
        EXPECT_EQ(ControlSelection(), std::make_pair(total - c.back, total - c.back)) << c.lastLine;
        EXPECT_EQ(memo->SelStart(), memo->Text().size() - c.backBytes) << c.lastLine;
    }
    memo->Clear();
    memo->SetCaretBeforeLastChar();
    EXPECT_EQ(ControlSelection(), std::make_pair(LONG{0}, LONG{0}));
}

TEST_F(MemoTest, BackspaceAndCaretAgreeOnWhatACharacterIs) {
    platform::win32::Win32WindowSystem windows;
    platform::Current().windows = &windows;
    for (const auto& c : backspace_cases::Cases()) {
        backspace_cases::Run(*memo, c);
        // The control shows each malformed byte as one U+FFFD and puts its caret there.
        EXPECT_EQ(ControlText(), Utf8ToUtf16(c.line)) << c.name;
        const LONG caret = PositionAfter(c.line.substr(0, c.caret));
        EXPECT_EQ(ControlSelection(), std::make_pair(caret, caret)) << c.name;
    }
}

TEST_F(MemoTest, AScrolledBackViewStaysWhileLinesArriveAndGo) {
    const auto numbered = [](int from, int count) {
        std::string text;
        for (int i = from; i < from + count; ++i) text += "L" + std::to_string(i) + "\r\n";
        return text;
    };
    const auto firstVisible = [&] { return SendMessageW(Panel(), EM_GETFIRSTVISIBLELINE, 0, 0); };
    platform::win32::Win32WindowSystem windows;  // AddText suspends the drawing through it
    platform::Current().windows = &windows;
    EXPECT_TRUE(memo->ViewAtEnd()) << "empty";
    app::AddText(*memo, numbered(0, 5));
    toolkit->ProcessMessages();
    EXPECT_TRUE(memo->ViewAtEnd()) << "all in view";
    app::AddText(*memo, numbered(5, 195));
    toolkit->ProcessMessages();
    EXPECT_TRUE(memo->ViewAtEnd());
    EXPECT_GT(firstVisible(), 150);

    SendMessageW(Panel(), WM_VSCROLL, SB_TOP, 0);
    for (int i = 0; i < 5; ++i) SendMessageW(Panel(), WM_VSCROLL, SB_LINEDOWN, 0);
    const LRESULT first = firstVisible();
    ASSERT_GE(first, 4);
    EXPECT_FALSE(memo->ViewAtEnd());
    ControlSelect(30, 33);  // "L10"
    ASSERT_EQ(memo->SelText(), "L10");
    app::AddText(*memo, numbered(200, 100));
    toolkit->ProcessMessages();
    EXPECT_EQ(firstVisible(), first);
    EXPECT_EQ(memo->SelText(), "L10");

    memo->RemoveFirstLines(3);  // the view keeps its lines
    toolkit->ProcessMessages();
    EXPECT_EQ(firstVisible(), first - 3);
    EXPECT_EQ(memo->SelText(), "L10");
    EXPECT_EQ(memo->TextLength(), memo->Text().size());
    EXPECT_EQ(ControlText(), Utf8ToUtf16(memo->Text()));
    memo->RemoveFirstLines(20);  // and the lines in view themselves: the text's start
    app::AddText(*memo, numbered(300, 10));
    toolkit->ProcessMessages();
    EXPECT_EQ(firstVisible(), 0);
    EXPECT_EQ(ControlText(), Utf8ToUtf16(memo->Text()));
    EXPECT_EQ(memo->Line(0), "L23");
    EXPECT_FALSE(memo->ViewAtEnd());

    SendMessageW(Panel(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_TRUE(memo->ViewAtEnd());
    const LRESULT before = firstVisible();
    app::AddText(*memo, numbered(310, 20));
    toolkit->ProcessMessages();
    EXPECT_TRUE(memo->ViewAtEnd()) << "following again";
    // Twenty lines on, less the empty last line that the caret leaves below the view.
    EXPECT_GE(firstVisible(), before + 19);
}

TEST_F(MemoTest, PastTheScrollbackTheControlShowsWhatThePanelKeeps) {
    platform::win32::Win32WindowSystem windows;
    platform::Current().windows = &windows;
    std::string text;
    for (int i = 0; i < 3500; ++i) text += "LINE " + std::to_string(1000 + i) + "\r\n";
    for (const std::size_t split : {std::size_t{0}, std::size_t{931 * 11}, text.size()}) {
        memo->Clear();
        if (split > 0) app::AddText(*memo, text.substr(0, split));
        toolkit->ProcessMessages();
        app::AddText(*memo, text.substr(split));
        toolkit->ProcessMessages();
        EXPECT_EQ(memo->LineCount(), app::kScrollbackLines) << split;
        EXPECT_EQ(ControlText(), Utf8ToUtf16(memo->Text())) << split;
    }
}

TEST_F(MemoTest, ClearPutsAFreshControlInThePlaceOfTheFullOne) {
    for (int i = 0; i < 300; ++i) memo->AppendLine("CQ CQ DE TEST1/P TEST1/P PSE K");
    toolkit->ProcessMessages();
    HWND old = Panel();
    SetFocus(old);
    const bool hadFocus = GetFocus() == old;
    RECT before{};
    GetWindowRect(old, &before);
    HWND next = GetWindow(old, GW_HWNDNEXT);  // the Tab order follows this order
    const LONG_PTR style = GetWindowLongPtrW(old, GWL_STYLE);
    const LRESULT mode = SendMessageW(old, EM_GETTEXTMODE, 0, 0);

    memo->Clear();
    EXPECT_FALSE(IsWindow(old));
    ASSERT_TRUE(IsWindow(Panel()));
    RECT after{};
    GetWindowRect(Panel(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(GetWindow(Panel(), GW_HWNDNEXT), next);
    EXPECT_EQ(GetFocus() == Panel(), hadFocus);
    EXPECT_EQ(ControlText(), L"");
    EXPECT_TRUE(memo->ViewAtEnd());

    // Still the panel: the same kind of window, plain text, and the lines reach it.
    // (The scroll bar shows only while the text does not fit.)
    EXPECT_EQ(GetWindowLongPtrW(Panel(), GWL_STYLE) | WS_VSCROLL, style | WS_VSCROLL);
    EXPECT_EQ(SendMessageW(Panel(), EM_GETTEXTMODE, 0, 0), mode);
    memo->AppendLine("{\\rtf1 CQ}");
    memo->AppendLine("DE X");
    EXPECT_EQ(ControlText(), L"{\\rtf1 CQ}\r\nDE X");
}

TEST_F(MemoTest, ReceivedTextThatLooksLikeRtfStaysText) {
    const std::string rtf = "{\\rtf1\\ansi {\\b CQ} DE X}";
    memo->AppendLine(rtf);
    memo->AppendLine(rtf);
    EXPECT_EQ(ControlText(), Utf8ToUtf16(rtf + "\r\n" + rtf));
}

// Records what the control is sent: how often its text is replaced, and how much.
struct Traffic {
    int replacements = 0;
    LONG unitsSent = 0;
    int wholeTexts = 0;
    static LONG Length(HWND hwnd) {
        GETTEXTLENGTHEX how{GTL_NUMCHARS | GTL_PRECISE, 1200};
        return static_cast<LONG>(
            SendMessageW(hwnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0));
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR self) {
        auto* t = reinterpret_cast<Traffic*>(self);
        if (message == WM_SETTEXT) ++t->wholeTexts;
        if (message != EM_STREAMIN) return DefSubclassProc(hwnd, message, wParam, lParam);
        // The text streamed in replaces the selection.
        ++t->replacements;
        CHARRANGE replaced{};
        SendMessageW(hwnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&replaced));
        const LONG before = Length(hwnd);
        const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
        t->unitsSent += Length(hwnd) - before + (replaced.cpMax - replaced.cpMin);
        return result;
    }
};

TEST_F(MemoTest, ABatchOfLinesReachesTheControlAsOneChangeAtTheEnd) {
    const std::string line(58, 'R');
    memo->AppendLine("");
    const auto batch = [&](int lines) {
        for (int i = 0; i < lines; ++i) {
            memo->SetLine(memo->LineCount() - 1, line);
            memo->AppendLine("");
        }
        memo->SetLine(memo->LineCount() - 1, "open");
        memo->SetCaretBeforeLastChar();
    };
    batch(3000);
    toolkit->ProcessMessages();

    Traffic traffic;
    SetWindowSubclass(Panel(), &Traffic::Proc, 77, reinterpret_cast<DWORD_PTR>(&traffic));
    const auto start = std::chrono::steady_clock::now();
    batch(5);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    RemoveWindowSubclass(Panel(), &Traffic::Proc, 77);
    EXPECT_EQ(traffic.replacements, 1);
    EXPECT_EQ(traffic.wholeTexts, 0);
    // The open last line and the five after it, each behind its line break.
    EXPECT_EQ(traffic.unitsSent, 6 * 1 + 5 * 58 + 4);
    EXPECT_EQ(ControlText(), Utf8ToUtf16(memo->Text()));
    std::printf("a batch of 5 lines after %d lines: %.1f ms\n", memo->LineCount() - 6, ms);
}

}  // namespace
