// The receive panel read back and kept short, on the in-memory panel of the main window:
// new text leaves a scrolled-back view and its selection alone, a view at the end follows
// the text, and past the scrollback the oldest lines go.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app_fixture.h"
#include "main/rx_text.h"

namespace {

using app_testing::AppTest;

// Lines "L<from>" to "L<from + count - 1>", each closed by a line break.
std::string Numbered(int from, int count) {
    std::string text;
    for (int i = from; i < from + count; ++i) text += "L" + std::to_string(i) + "\r\n";
    return text;
}

class Scrollback : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
    }
    void Add(const std::string& text) { app::AddText(Panel(), text); }
    // Selects the first occurrence of word in the panel.
    void SelectWord(const std::string& word) {
        Panel().SetSelection(Panel().Text().find(word), word.size());
    }
    std::string TopLineText() { return Panel().Line(Panel().TopLine()); }
};

TEST_F(Scrollback, AtTheEndThePanelFollowsTheText) {
    Add(Numbered(0, 40) + "OPEN");
    EXPECT_TRUE(Panel().ViewAtEnd());
    Add(Numbered(40, 40));
    EXPECT_TRUE(Panel().ViewAtEnd());
    // The caret rules are those of a panel at the end: before the last character.
    EXPECT_EQ(Panel().SelStart(), Panel().TextLength() - 1);
    EXPECT_EQ(Panel().SelLength(), 0u);
}

TEST_F(Scrollback, AScrolledBackViewStaysUntilTheOperatorReturnsToTheEnd) {
    struct Case {
        const char* how;
        std::function<void(platform::memory::MemoryMemo&)> backToEnd;
    };
    const Case cases[] = {
        {"wheel or scroll bar", [](auto& panel) { panel.ScrollTo(panel.LineCount()); }},
        {"Ctrl+End", [](auto& panel) { panel.CtrlEnd(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Panel().Clear();
        Add(Numbered(0, 50));
        Panel().ScrollTo(10);
        SelectWord("L12");
        ASSERT_EQ(TopLineText(), "L10");
        ASSERT_FALSE(Panel().ViewAtEnd());

        for (int batch = 0; batch < 3; ++batch) Add(Numbered(50 + batch * 20, 20));
        EXPECT_EQ(TopLineText(), "L10");
        EXPECT_EQ(Panel().SelText(), "L12") << "the operator's selection is kept";
        EXPECT_FALSE(Panel().ViewAtEnd());

        c.backToEnd(Panel());
        ASSERT_TRUE(Panel().ViewAtEnd());
        Add(Numbered(110, 20));
        EXPECT_TRUE(Panel().ViewAtEnd()) << "following again";
        EXPECT_EQ(Panel().Line(Panel().LineCount() - 2), "L129");
        EXPECT_EQ(Panel().SelStart(), Panel().TextLength() - 1);
    }
}

TEST_F(Scrollback, PastTheLineLimitTheOldestLinesGo) {
    constexpr int kLimit = app::kScrollbackLines;
    Add(Numbered(0, kLimit - 1));  // and the empty open line: a full panel
    ASSERT_EQ(Panel().LineCount(), kLimit);
    EXPECT_EQ(Panel().Line(0), "L0");

    Add(Numbered(kLimit - 1, 5) + "OPEN");
    EXPECT_EQ(Panel().LineCount(), kLimit);
    EXPECT_EQ(Panel().Line(0), "L5");
    EXPECT_EQ(Panel().Line(kLimit - 2), "L" + std::to_string(kLimit + 3));
    EXPECT_EQ(Panel().Line(kLimit - 1), "OPEN");
    EXPECT_TRUE(Panel().ViewAtEnd());

    // A batch larger than the whole scrollback leaves its own newest lines.
    Panel().Clear();
    Add(Numbered(100000, kLimit + 500));
    EXPECT_EQ(Panel().LineCount(), kLimit);
    EXPECT_EQ(Panel().Line(0), "L" + std::to_string(100000 + 501));
}

TEST_F(Scrollback, PastTheByteLimitTheOldestLinesGo) {
    const std::string longLine(150, 'X');  // no space, but under the hard break
    std::string text;
    for (int i = 0; i < 2000; ++i) text += std::to_string(i) + longLine + "\r\n";
    Add(text);
    const std::size_t length = Panel().TextLength();
    EXPECT_LE(length, app::kScrollbackBytes);
    EXPECT_GT(length, app::kScrollbackBytes - longLine.size() - 6);
    EXPECT_LT(Panel().LineCount(), app::kScrollbackLines);
    EXPECT_EQ(Panel().Line(Panel().LineCount() - 2), "1999" + longLine);

    // A run without a space longer than the whole scrollback is broken into lines like any
    // other text, and its newest lines stay.
    const std::string huge(app::kScrollbackBytes + 1000, 'Y');
    Add(huge);
    EXPECT_LE(Panel().TextLength(), app::kScrollbackBytes);
    for (const std::string& line : Panel().Lines()) EXPECT_LE(line.size(), app::kHardBreakBytes);
    EXPECT_EQ(Panel().Line(Panel().LineCount() - 1),
              std::string(huge.size() % app::kHardBreakBytes, 'Y'));
    Add("\r\nNEXT");
    EXPECT_EQ(Panel().Line(Panel().LineCount() - 1), "NEXT");
}

TEST_F(Scrollback, DroppedLinesLeaveTheViewAndSelectionOnTheSameText) {
    constexpr int kLimit = app::kScrollbackLines;
    Add(Numbered(0, kLimit - 1));
    Panel().ScrollTo(100);
    SelectWord("L104");
    Add(Numbered(kLimit - 1, 7));
    EXPECT_EQ(TopLineText(), "L100");
    EXPECT_EQ(Panel().TopLine(), 93);
    EXPECT_EQ(Panel().SelText(), "L104");

    // The lines in view themselves go: the view shows the oldest line kept.
    Panel().ScrollTo(2);
    Add(Numbered(kLimit + 6, 5));
    EXPECT_EQ(Panel().TopLine(), 0);
    EXPECT_EQ(TopLineText(), "L12");
    EXPECT_FALSE(Panel().ViewAtEnd());
}

TEST_F(Scrollback, ClearEmptiesAFullPanelAndTheViewFollowsAgain) {
    Add(Numbered(0, app::kScrollbackLines + 10));
    Panel().ScrollTo(0);
    Button("btnClear").Click();
    EXPECT_EQ(Panel().LineCount(), 0);
    EXPECT_TRUE(Panel().ViewAtEnd());
    Add(Numbered(0, 40));
    EXPECT_TRUE(Panel().ViewAtEnd());
}

}  // namespace
