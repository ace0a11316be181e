// The in-memory receive panel: logical lines, byte-offset selection, mouse sequences.
#include <string>
#include <vector>

#include "backspace_cases.h"
#include "memo_cases.h"
#include "memory_toolkit_fixture.h"
#include "platform/memory/memory_window_system.h"

using platform::memory::MemoryMemo;
using platform::memory::MemoryPopupMenu;

namespace {

class MemoTest : public MemoryToolkitTest {
  protected:
    void SetUp() override {
        MemoryToolkitTest::SetUp();
        auto* form = toolkit.CreateForm(MakeSpec("frm", {0, 0, 200, 100}));
        memo =
            static_cast<MemoryMemo*>(toolkit.CreateMemo(form, MakeSpec("memo", {0, 0, 100, 50})));
    }
    void Fill(const std::vector<std::string>& lines) {
        memo->Clear();
        for (const auto& line : lines) memo->AppendLine(line);
    }
    MemoryMemo* memo = nullptr;
};

TEST_F(MemoTest, KeepsWhatEveryMemoPromises) { memo_cases::RunMemoCases(*memo); }

// Where the in-memory memo has its own answer: behind an empty last line, and on bytes
// that are no UTF-8.
TEST_F(MemoTest, CaretBeforeLastCharacterOnATrailingBreakAndBrokenSequences) {
    struct Case {
        std::vector<std::string> lines;
        std::size_t caret;
    };
    const std::vector<Case> cases = {
        {{"AB", ""}, 3},              // between CR and LF of the last break
        {{"x\xC3"}, 1},               // a cut-off sequence is one character
        {{"x\xE2\x82", "y\x80"}, 6},  // stray continuation byte
    };
    for (const auto& c : cases) {
        Fill(c.lines);
        memo->SetCaretBeforeLastChar();
        EXPECT_EQ(memo->SelStart(), c.caret) << ::testing::PrintToString(c.lines);
        EXPECT_EQ(memo->SelLength(), 0u);
    }
}

TEST_F(MemoTest, BackspaceAndCaretAgreeOnWhatACharacterIs) {
    platform::memory::MemoryWindowSystem windows;
    platform::Current().windows = &windows;
    for (const auto& c : backspace_cases::Cases()) backspace_cases::Run(*memo, c);
}

TEST_F(MemoTest, SelectionStaysInsideTextAndOnCharacterStarts) {
    Fill({"K\xC3\xA9 DE", "TEST"});
    memo->SetSelection(2, 4);  // inside the two-byte character
    EXPECT_EQ(memo->SelStart(), 1u);
    EXPECT_EQ(memo->SelText(), "\xC3\xA9 D");
    memo->SetSelection(8, 100);
    EXPECT_EQ(memo->SelText(), "TEST");
    memo->SetSelStart(1000);
    EXPECT_EQ(memo->SelStart(), memo->Text().size());
    EXPECT_EQ(memo->SelText(), "");

    // Shortening the text pulls the selection back into it.
    memo->SetSelection(8, 4);
    memo->SetLine(1, "TE");
    EXPECT_EQ(memo->SelStart(), 8u);
    EXPECT_EQ(memo->SelText(), "TE");
}

// The word rule's word, as the Win32 panel selects it: the comma stays out.
TEST_F(MemoTest, DoubleClickSelectsTheWordThenReportsEvents) {
    Fill({"CQ DE TEST1/P, K"});
    std::vector<std::string> events;
    memo->onMouseDown = [&] { events.push_back("down"); };
    memo->onMouseUp = [&] { events.push_back("up:" + memo->SelText()); };
    memo->onDblClick = [&] { events.push_back("dbl:" + std::to_string(memo->SelStart())); };
    memo->DoubleClickAt(8);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up:", "dbl:6", "down", "up:TEST1/P"}));
}

TEST_F(MemoTest, RightClickOpensItsPopupAsContextMenuAfterTheRelease) {
    auto* menu = static_cast<MemoryPopupMenu*>(toolkit.CreatePopupMenu("menu"));
    memo->SetPopupMenu(menu);
    std::vector<std::string> events;
    memo->onMouseUp = [&] { events.push_back("up"); };
    menu->onPopup = [&] { events.push_back("popup"); };
    toolkit.MoveCursor({300, 400});
    memo->RightClick();
    EXPECT_EQ(events, (std::vector<std::string>{"up", "popup"}));
    ASSERT_EQ(menu->Openings().size(), 1u);
    EXPECT_TRUE(menu->Openings()[0].asContextMenu);
    EXPECT_EQ(menu->Openings()[0].at.x, 300);
    EXPECT_EQ(menu->Openings()[0].at.y, 400);
}

}  // namespace
