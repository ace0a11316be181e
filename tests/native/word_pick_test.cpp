/*
 * Follows a double-click in the receive panel from the caret position to the word offered in the
 * pop-up menu. The first tests check the pure text rules for finding and trimming a word. The rest
 * send mouse and menu events to the handlers with a fake panel and look at the shared application
 * state. A hold counter there keeps the display still while the user selects, and an armed mark
 * tells the menu handler that a word has already been picked.
 */
#include "main/word_pick.h"

#include <gtest/gtest.h>

#include <string>

#include "main/app_state.h"
#include "main/panel_commands.h"
#include "native/fake_panel.h"
#include "text/word_rule.h"

namespace {

using platform::ui::Point;

// The caret is a byte offset, not a character count, and may lie at or beyond the end of the text.
struct PickCase {
    const char* text;
    std::size_t caret;
    const char* word;
};

TEST(PickWordAt, PicksTheRunOfWordCharactersAtTheCaret) {
    // A word touching the caret from the left wins over one that starts a byte later: at 7 in "RST
    // 599-001" the caret is on the hyphen and gives 599, not 001. With no word there, the one
    // starting right behind the caret's byte is taken, as for "A  B" at 2. A slash belongs to a
    // word, while a hyphen and bytes outside ASCII end it. An offset past the end counts as the
    // end.
    const PickCase cases[] = {
        {"CQ DE TEST1/P K", 6, "TEST1/P"},   // at the word's start
        {"CQ DE TEST1/P K", 10, "TEST1/P"},  // inside it
        {"CQ DE TEST1/P K", 13, "TEST1/P"},  // just behind it
        {"QTH BERLIN, OK", 4, "BERLIN"},
        {"QTH BERLIN, OK", 10, "BERLIN"},  // on the comma
        {"RST 599-001", 4, "599"},
        {"RST 599-001", 7, "599"},  // on the hyphen
        {"RST 599-001", 8, "001"},
        {"CAF\xc3\x89 BAR", 0, "CAF"},
        {"\xc3\x89LAN", 2, "LAN"},
        {"DL1ABC DE DK2XY", 0, "DL1ABC"},  // first word of the text
        {"DL1ABC DE DK2XY", 10, "DK2XY"},
        {"DL1ABC DE DK2XY", 14, "DK2XY"},   // last word, on its last character
        {"DL1ABC DE DK2XY", 15, "DK2XY"},   // caret at the end of the text
        {"DL1ABC DE DK2XY", 999, "DK2XY"},  // caret beyond the end
        {"DE K ", 5, ""},                   // at the end, behind a space
        {"K", 0, "K"},
        {"K", 1, "K"},
        {"", 0, ""},
        {"   ", 1, ""},
        {"ABC\r\nDEF", 3, "ABC"},  // on the CR
        {"ABC\r\nDEF", 4, "DEF"},  // on the LF
        {"name op\r\nhans", 9, "hans"},
        {"A  B", 2, "B"},           // on a space before a word
        {"(DL1ABC)", 0, "DL1ABC"},  // a bracket before the word stays out of it
        {"-001", 0, "001"},
        {"., ;", 1, ""},
    };
    for (const PickCase& c : cases) {
        EXPECT_EQ(text::PickWordAt(c.text, c.caret), c.word) << "'" << c.text << "' at " << c.caret;
    }
}

TEST(TrimControl, RemovesControlBytesAndSpacesAtBothEndsOnly) {
    EXPECT_EQ(text::TrimControl(" \t\r\n K. \x01"), "K.");
    EXPECT_EQ(text::TrimControl("a b"), "a b");
    // Bytes from 80 upwards belong to UTF-8 characters and must stay. Where char is signed they
    // are negative, so a plain comparison with the space would trim them.
    EXPECT_EQ(text::TrimControl(" \x80 "), "\x80");
    EXPECT_EQ(text::TrimControl("\r\n "), "");
}

class WordPick : public ::testing::Test {
  protected:
    void Show(const std::string& line, std::size_t caret, std::size_t selection) {
        // The text goes in before the selection, whose byte positions refer to it.
        rig.panel.lines = {line};
        rig.panel.Select(caret, selection);
    }
    // Double-click as the text box delivers it: down, double-click, up.
    void DoubleClick() {
        app::RxPanelMouseDown();
        app::RxPanelDblClick();
        app::RxPanelMouseUp();
    }
    fakes::PanelRig rig;
    std::string seenInMenu;
};

TEST_F(WordPick, DoubleClickPicksTheWordAndOpensTheMenuBesideThePointer) {
    // Connects the real menu handler, so that opening the menu runs it as it would in the program.
    rig.menu.onPopup = app::PopupMenu1Popup;
    // Records the word while the menu is open, because a menu command would read it then and not
    // after the gesture.
    rig.menu.whileOpen = [this] { seenInMenu = app::State().SelectedWord; };
    rig.toolkit.cursor = {300, 120};
    // Byte 6 is the T of TEST1/P. The word has 7 bytes, so a selection of 8 includes the space
    // behind it.
    Show("CQ DE TEST1/P K", 6, 8);  // the text box's selection takes the space in

    DoubleClick();

    ASSERT_EQ(rig.menu.openedAt.size(), 1u);
    // The menu opens 5 to the right of and 5 below the pointer, which is at 300, 120.
    EXPECT_EQ(rig.menu.openedAt[0].x, 305);
    EXPECT_EQ(rig.menu.openedAt[0].y, 125);
    EXPECT_EQ(seenInMenu, "TEST1/P");
    EXPECT_EQ(app::State().SelectedWord, "TEST1/P");
    EXPECT_FALSE(app::State().WordPickArmed);
    EXPECT_EQ(app::State().RxHoldTicks, 0);
}

// A picked word of one character is too little to trust, so the selection is used instead. At 13
// the word rule finds only "K", while the selection "K. " trims to "K.". In the last row the caret
// is on a comma between blanks, where no word is found at all.
TEST_F(WordPick, ShortWordFallsBackToTheTrimmedSelection) {
    const struct {
        const char* line;
        std::size_t caret, selection;
        const char* selected;
    } cases[] = {
        {"TNX FER CALL K. ", 13, 3, "K."},
        {"UR RST R R", 7, 1, "R"},
        {"599 , OK", 4, 2, ","},
    };
    for (const auto& c : cases) {
        Show(c.line, c.caret, c.selection);
        DoubleClick();
        EXPECT_EQ(app::State().SelectedWord, c.selected) << c.line;
    }
}

TEST_F(WordPick, EmptyPanelOpensNoMenu) {
    // A value from before, to show that a double-click that picks nothing leaves it alone.
    app::State().SelectedWord = "EARLIER";
    DoubleClick();
    EXPECT_TRUE(rig.menu.openedAt.empty());
    EXPECT_EQ(app::State().SelectedWord, "EARLIER");
    EXPECT_FALSE(app::State().WordPickArmed);
    EXPECT_EQ(app::State().RxHoldTicks, 0);
}

// Blanks around the caret and a selection of blanks only: nothing to copy, so no menu
// that could empty a field.
TEST_F(WordPick, ADoubleClickWhereNoWordIsOpensNoMenu) {
    const struct {
        const char* line;
        std::size_t caret, selection;
    } cases[] = {
        {"DE K    ", 6, 2},
        {"      ", 2, 0},
        {"CQ\r\n\r\n  ", 5, 1},
    };
    for (const auto& c : cases) {
        Show(c.line, c.caret, c.selection);
        // Starts each case without a hold, so that the 0 checked below comes from this gesture.
        app::State().RxHoldTicks = 0;
        DoubleClick();
        EXPECT_TRUE(rig.menu.openedAt.empty()) << c.line;
        EXPECT_FALSE(app::State().WordPickArmed);
        EXPECT_EQ(app::State().RxHoldTicks, 0);
    }
}

TEST_F(WordPick, MouseDownHoldsTheDisplayForTenDecreases) {
    const struct {
        // Pressing the button raises the hold to at least 10 and never lowers it: 9 becomes 10,
        // but 15 stays. The value that marks reception as switched off must not be replaced by an
        // ordinary hold.
        std::int32_t before, after;
    } cases[] = {{0, 10}, {9, 10}, {10, 10}, {15, 15}, {app::kReceivingOff, app::kReceivingOff}};
    for (const auto& c : cases) {
        app::State().RxHoldTicks = c.before;
        app::RxPanelMouseDown();
        EXPECT_EQ(app::State().RxHoldTicks, c.after) << c.before;
    }
}

TEST_F(WordPick, MouseUpHoldsTheDisplayOnlyOverASelection) {
    const struct {
        // Below 20, releasing the button sets the hold to 4 if the selection has something besides
        // blanks, and to 0 otherwise. From byte 3, two bytes are just the spaces, and five reach
        // into BERLIN. A hold of 20 or more is left as it is.
        std::int32_t before;
        std::size_t selection;  // of "QTH  BERLIN" from byte 3
        std::int32_t after;
    } cases[] = {
        {10, 0, 0}, {10, 2, 0},  // nothing, or only spaces, selected
        {10, 5, 4}, {19, 5, 4}, {20, 5, 20}, {app::kReceivingOff, 0, app::kReceivingOff},
    };
    for (const auto& c : cases) {
        Show("QTH  BERLIN", 3, c.selection);
        app::State().RxHoldTicks = c.before;
        // Releasing the button without a double-click before it must not pick a word.
        app::State().SelectedWord = "KEPT";
        app::RxPanelMouseUp();
        EXPECT_EQ(app::State().RxHoldTicks, c.after) << c.before << "/" << c.selection;
        EXPECT_EQ(app::State().SelectedWord, "KEPT");
    }
}

TEST_F(WordPick, WordPickReleasesTheHoldBelowTwenty) {
    const struct {
        // The selection is TEST1/P, for which a plain release would leave a hold of 4. After a
        // double-click the hold drops to 0 instead, but again only from below 20.
        std::int32_t before, after;
    } cases[] = {{10, 0}, {19, 0}, {20, 20}, {app::kReceivingOff, app::kReceivingOff}};
    for (const auto& c : cases) {
        Show("CQ DE TEST1/P K", 6, 7);
        app::State().RxHoldTicks = c.before;
        app::RxPanelDblClick();
        app::RxPanelMouseUp();
        EXPECT_EQ(app::State().RxHoldTicks, c.after) << c.before;
    }
}

TEST_F(WordPick, PressAndReleaseWithoutSelectionEndsTheHold) {
    Show("CQ DE TEST1/P K", 3, 0);
    app::RxPanelMouseDown();
    EXPECT_EQ(app::State().RxHoldTicks, 10);
    app::RxPanelMouseUp();
    EXPECT_EQ(app::State().RxHoldTicks, 0);
    EXPECT_TRUE(rig.menu.openedAt.empty());
}

TEST_F(WordPick, ContextMenuCopiesTheTrimmedSelection) {
    // Selects the whole text, 13 bytes with a blank at each end. Unlike the word rule, the menu
    // keeps the inner space and the comma.
    Show(" QTH BERLIN, ", 0, 13);
    app::PopupMenu1Popup();
    EXPECT_EQ(app::State().SelectedWord, "QTH BERLIN,");

    // With nothing selected, the word is cleared, so the menu cannot act on the previous one.
    rig.panel.Select(4, 0);
    app::PopupMenu1Popup();
    EXPECT_EQ(app::State().SelectedWord, "");
}

TEST_F(WordPick, MenuOpenedByTheWordPickKeepsThePickedWord) {
    // The selection is "BERLIN," with its comma. Copying it would spoil the picked word, which has
    // none.
    Show(" QTH BERLIN, ", 5, 7);
    // Set by hand to put the handler in the state it finds when a double-click opened the menu.
    app::State().WordPickArmed = true;
    app::State().SelectedWord = "BERLIN";
    app::PopupMenu1Popup();
    EXPECT_EQ(app::State().SelectedWord, "BERLIN");
}

TEST(RxEnable, SwitchesTheDisplayOffAndOnAndKeepsThePendingText) {
    // This test does not use the fixture, so it needs a panel of its own before the handlers run.
    fakes::PanelRig rig;
    app::State().PendingRxText = "WAITING";

    app::mnuRxEnableClick();
    EXPECT_FALSE(rig.rxEnable->Checked());
    EXPECT_EQ(app::State().RxHoldTicks, app::kReceivingOff);

    // Switching on again sets the hold to 0, so display can resume at once. The text that arrived
    // in between is still pending.
    app::mnuRxEnableClick();
    EXPECT_TRUE(rig.rxEnable->Checked());
    EXPECT_EQ(app::State().RxHoldTicks, 0);
    EXPECT_EQ(app::State().PendingRxText, "WAITING");
}

}  // namespace
