/*
 * Feeds batches of received text to app::AddText on a fake panel and compares the lines, soft
 * breaks, caret and calls that result. A line may begin in one batch and end in another, so the
 * open last line of the panel and the LastWasLineBreak flag in the shared app state carry over
 * between calls. The table tests build a new rig for each case and play its batches in order. The
 * later tests watch side effects: drawing locks, selection, dropped lines and how often the line
 * list is touched.
 */
#include "main/rx_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/app_state.h"
#include "native/fake_panel.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

struct Case {
    const char* what;
    Lines before;  // panel lines before the first batch
    std::vector<std::string> batches;
    Lines after;
};

// The wrap acts on a space that arrives when the line already holds more than 60 bytes. These
// lengths sit on both sides of that edge: after k60 a space is still added, after k61 it becomes
// the break.
const std::string k60(60, 'A');
const std::string k61(61, 'A');
const std::string k70(70, 'A');
const std::string kFull(app::kHardBreakBytes, 'A');  // a line the hard break closes

TEST(AddText, AssemblesLines) {
    // Three rules decide most rows. A run of CR and LF is one break only while nothing stands
    // between them, so even a dropped NUL makes the LF a second break. The hard break is checked
    // before a character begins, so a line may pass the limit by up to three continuation bytes:
    // limit - 1 bytes plus a four-byte sign end at limit + 3. Backspace takes a whole character
    // only if its sequence is complete; otherwise it takes one byte.
    const Case cases[] = {
        {"CR LF in a batch of its own", {}, {"CQ CQ", "\r\n", "DE X"}, {"CQ CQ", "DE X"}},
        {"CR and LF split across batches", {}, {"ABC\r", "\nDEF"}, {"ABC", "DEF"}},
        {"any run of CR and LF is one break", {}, {"A\r\r\n\n\rB"}, {"A", "B"}},
        {"appends to the panel's last line",
         {"OLD", "OPEN"},
         {"ER\r\nNEW"},
         {"OLD", "OPENER", "NEW"}},
        {"empty last line is the open line", {"OLD", ""}, {"X"}, {"OLD", "X"}},
        {"60 bytes take a space, the next one wraps and is dropped",
         {},
         {k60 + "  B"},
         {k60 + " ", "B"}},
        {"wrap counts the bytes already in the panel", {k60 + "B"}, {" C"}, {k60 + "B", "C"}},
        {"no space, no wrap", {}, {k70}, {k70}},
        // Without a space, a line is broken at its limit, before the next character.
        {"no space up to the limit stays one line", {}, {kFull}, {kFull}},
        {"no space past the limit is broken", {}, {kFull + "BC"}, {kFull, "BC"}},
        {"the limit counts across replies",
         {},
         {kFull.substr(0, 150), kFull.substr(150) + "B"},
         {kFull, "B"}},
        {"a two-byte letter at the limit stays whole",
         {},
         {kFull.substr(1) + "\xc3\xa9" + "B"},
         {kFull.substr(1) + "\xc3\xa9", "B"}},
        {"a four-byte sign at the limit stays whole",
         {},
         {kFull.substr(1) + "\xf0\x9f\x98\x80" + "\xc3\xa9"},
         {kFull.substr(1) + "\xf0\x9f\x98\x80", "\xc3\xa9"}},
        {"lone continuation bytes still break",
         {},
         {kFull + std::string(5, '\x80')},
         {kFull + "\x80\x80\x80", "\x80\x80"}},
        {"backspace does not reach back over the hard break", {}, {kFull + "X\b\bY"}, {kFull, "Y"}},
        {"a space after the hard break's line is the next line's",
         {},
         {kFull + " B"},
         {kFull, "B"}},
        {"first space after a long run wraps", {}, {k70 + " B C"}, {k70, "B C"}},
        {"backspace on an empty open line", {}, {"\b"}, {""}},
        {"AB and three backspaces", {}, {"AB\b\b\b"}, {""}},
        {"backspace mid-line", {}, {"AB\bC"}, {"AC"}},
        {"backspace stops at a closed line", {}, {"AB\r\n\b\bC"}, {"AB", "C"}},
        {"tab, NUL and other control bytes dropped", {}, {"A\tB\0C\x01\x1f\x0b\x0c"s}, {"ABC"}},
        {"high bytes and DEL kept", {}, {"\x7f\x80\xc3\xa9\xff"}, {"\x7f\x80\xc3\xa9\xff"}},
        {"only dropped bytes on an empty panel", {}, {"\t\0\x07"s}, {""}},
        {"break first on an empty panel", {}, {"\r\nA"}, {"", "A"}},
        {"dropped byte between CR and LF", {}, {"A\r\0\nB"s}, {"A", "", "B"}},
        {"backspace between CR and LF", {}, {"A\r\b\nB"}, {"A", "", "B"}},
        {"dropped byte between batches", {}, {"A\r", "\t", "\nB"}, {"A", "", "B"}},
        {"break right after a wrap", {}, {k61 + " \r\nB"}, {k61, "", "B"}},
        {"empty batch keeps the pending break", {}, {"A\r", "", "\nB"}, {"A", "B"}},
        // Backspace erases a whole UTF-8 character, never half of one.
        {"backspace after a two-byte letter", {}, {"A\xc3\xa9\b"}, {"A"}},
        {"backspace after a three-byte sign", {}, {"A\xe2\x82\xac\b"}, {"A"}},
        {"backspace after a four-byte sign", {}, {"A\xf0\x9f\x98\x80\b"}, {"A"}},
        {"backspace across batches", {}, {"A\xc3", "\xa9", "\b"}, {"A"}},
        {"stray continuation byte erased alone", {}, {"\xc3\xa9\xa9\b"}, {"\xc3\xa9"}},
        {"incomplete sequence erased byte by byte", {}, {"\xe2\x82\b"}, {"\xe2"}},
        {"lone high byte erased alone", {}, {"A\x80\b"}, {"A"}},
    };
    for (const Case& c : cases) {
        fakes::PanelRig rig;
        rig.panel.lines = c.before;
        // Batches go in one call each, so a split CR LF or a split UTF-8 letter has to be joined
        // across calls.
        for (const std::string& batch : c.batches) app::AddText(rig.panel, batch);
        EXPECT_EQ(rig.panel.lines, c.after) << c.what;
    }
}

// Only the wrap at a space makes a soft break; a sent break, the hard break of a line
// without spaces and a break right after the wrap stay breaks.
TEST(AddText, MarksTheBreaksTheWrapMadeAsSoft) {
    struct SoftCase {
        const char* what;
        std::vector<std::string> batches;
        // Indexes of the lines whose closing break is soft, counted from 0.
        std::vector<int> soft;
    };
    const SoftCase cases[] = {
        {"a wrap at a space", {k61 + " B"}, {0}},
        {"two wraps", {k61 + " " + k61 + " C"}, {0, 1}},
        {"a sent break", {"A\r\nB"}, {}},
        {"the hard break", {kFull + "B"}, {}},
        {"a break right after a wrap", {k61 + " \r\nB"}, {0}},
    };
    for (const SoftCase& c : cases) {
        fakes::PanelRig rig;
        for (const std::string& batch : c.batches) app::AddText(rig.panel, batch);
        EXPECT_EQ(rig.panel.softBreaks, c.soft) << c.what;
    }
}

TEST(AddText, EmptyTextChangesNothing) {
    fakes::PanelRig rig;
    rig.panel.lines = {"A"};
    rig.panel.Select(0, 1);
    // Set to true so that a call which cleared the flag would show; a CR from the batch before
    // must still join an LF in the batch after.
    app::State().LastWasLineBreak = true;
    app::AddText(rig.panel, "");
    EXPECT_EQ(rig.panel.lines, Lines{"A"});
    EXPECT_TRUE(app::State().LastWasLineBreak);
    EXPECT_TRUE(rig.windows.locks.empty());
    EXPECT_EQ(rig.panel.selLength, 1u);
    // Not even the line count is read, so empty text has to return before any work on the panel.
    EXPECT_EQ(rig.panel.touches.lineCount + rig.panel.touches.lineReads, 0);
}

TEST(AddText, EmptyPanelForgetsAnEarlierBreak) {
    fakes::PanelRig rig;
    app::State().LastWasLineBreak = true;  // left over from before the panel was cleared
    // With the old flag still in force, the LF would count as the tail of an earlier break and be
    // swallowed, giving only "A".
    app::AddText(rig.panel, "\nA");
    EXPECT_EQ(rig.panel.lines, (Lines{"", "A"}));
}

TEST(AddText, SuspendsDrawingForTheWholeCallAndMovesTheCaretToTheEnd) {
    fakes::PanelRig rig;
    rig.panel.lines = {"AB"};
    rig.panel.Select(0, 2);
    app::AddText(rig.panel, "\r\nCD");
    // The first entry suspends drawing for the panel and the 0 releases it. Exactly one pair means
    // that no step in between lets the panel redraw.
    EXPECT_EQ(rig.windows.locks, (std::vector<platform::WindowHandle>{rig.panel.handle, 0}));
    // "AB\r\nCD": just before the D, and the selection is gone.
    EXPECT_EQ(rig.panel.selStart, 5u);
    EXPECT_EQ(rig.panel.selLength, 0u);
}

TEST(AddText, ScrolledBackLeavesCaretAndSelectionAlone) {
    fakes::PanelRig rig;
    rig.panel.lines = {"AB"};
    rig.panel.Select(0, 2);
    // The text is still added below the view; only the caret and selection steps are left out, and
    // drawing is suspended as before.
    rig.panel.viewAtEnd = false;
    app::AddText(rig.panel, "\r\nCD");
    EXPECT_EQ(rig.panel.lines, (Lines{"AB", "CD"}));
    EXPECT_EQ(rig.panel.selStart, 0u);
    EXPECT_EQ(rig.panel.selLength, 2u);
    EXPECT_EQ(rig.windows.locks, (std::vector<platform::WindowHandle>{rig.panel.handle, 0}));
}

TEST(AddText, DropsTheOldestLinesInOneChangeOnlyPastTheScrollback) {
    fakes::PanelRig rig;
    // With the empty open line this makes kScrollbackLines - 40 lines. Each of the 40 breaks in
    // the batch adds one, so the first call ends exactly at the limit and must remove nothing.
    rig.panel.lines.assign(app::kScrollbackLines - 41, "OLD");
    rig.panel.lines.push_back("");
    std::string batch;
    for (int i = 0; i < 40; ++i) batch += "CQ DE TEST1/P\r\n";
    app::AddText(rig.panel, batch);  // exactly full
    EXPECT_TRUE(rig.panel.removals.empty());
    app::AddText(rig.panel, batch + batch);
    // One removal of 80 lines, not 80 removals of one: the surplus is dropped in a single change
    // after two batches of 40 breaks.
    EXPECT_EQ(rig.panel.removals, std::vector<int>{80});
    EXPECT_EQ(rig.panel.lines.size(), std::size_t{app::kScrollbackLines});
    EXPECT_EQ(rig.panel.lines.front(), "OLD");
    EXPECT_EQ(rig.panel.lines.back(), "");
}

TEST(AddText, TouchesTheLineListOnlyAtStartPerClosedLineAndAtEnd) {
    std::string batch;
    constexpr int kBreaks = 500;
    for (int i = 0; i < kBreaks; ++i) batch += "CQ CQ DE TEST1/P TEST1/P PSE K\r\n";
    batch += "OPEN";

    // The fullest panel the batch leaves below the scrollback.
    constexpr std::size_t kFull = app::kScrollbackLines - kBreaks - 1;
    for (const std::size_t existing : {std::size_t{0}, kFull}) {
        fakes::PanelRig rig;
        // The first batch line joins the last of these: 20 + 30 bytes stay under the wrap, which
        // would otherwise add a break and upset the counts.
        rig.panel.lines.assign(existing, std::string(20, 'x'));
        app::AddText(rig.panel, batch);
        // The counts must be the same for an empty and a nearly full panel, apart from the opening
        // line, so the cost follows the batch and not the scrollback. Each line is written once
        // when it closes, and the open one once at the end, which makes kBreaks + 1 writes.
        const auto& t = rig.panel.touches;
        const int opening = existing == 0 ? 1 : 0;  // the empty line an empty panel gets
        EXPECT_EQ(t.lineCount, 1) << existing;
        EXPECT_EQ(t.lineReads, existing == 0 ? 0 : 1) << existing;
        EXPECT_EQ(t.append, kBreaks + opening) << existing;
        EXPECT_EQ(t.setLine, kBreaks + 1) << existing;
        EXPECT_EQ(t.setLineNotLast, 0) << existing;
        EXPECT_EQ(t.textReads, 0) << existing;
        EXPECT_EQ(t.badIndex, 0) << existing;
        EXPECT_EQ(rig.panel.lines.back(), "OPEN") << existing;
        EXPECT_EQ(rig.panel.lines.size(), existing + kBreaks + opening) << existing;
    }
}

}  // namespace
