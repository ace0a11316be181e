// The receive panel's rules, without a window: what a click, a double-click and a
// single click on a callsign do, the view staying while text arrives and following
// again at the end, each key's move, the wheel, F3 to the next callsign, the UTF-16
// positions of the edit messages and UI Automation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "panel_view_fixture.h"

namespace {

using panel::CaretKey;
using panel::Place;
using panel_test::ViewRig;

// What the window reports of the left button, in the order the system sends it: a
// double-click is down, up, the double-click, and a release that is no click.
enum class Mouse { kDown, kUp, kRelease, kDouble };

TEST(PanelView, ASingleClickOnACallsignCopiesItADoubleClickOnlySelects) {
    struct Case {
        const char* what;
        const char* on;  // clicked at the first character of this part
        std::vector<Mouse> events;
        std::string reported;  // the call handed over once the double-click time passed
        std::string selected;
    };
    const Case cases[] = {
        {"single click on a call", "DL1ABC", {Mouse::kDown, Mouse::kUp}, "DL1ABC", ""},
        {"single click inside a call", "1ABC", {Mouse::kDown, Mouse::kUp}, "DL1ABC", ""},
        {"portable call", "G4XYZ/P", {Mouse::kDown, Mouse::kUp}, "G4XYZ/P", ""},
        {"single click on another word", "QTH", {Mouse::kDown, Mouse::kUp}, "", ""},
        {"on the blank behind a call", " DE G4", {Mouse::kDown, Mouse::kUp}, "", ""},
        {"double-click on a call",
         "DL1ABC",
         {Mouse::kDown, Mouse::kUp, Mouse::kDouble, Mouse::kRelease},
         "",
         "DL1ABC"},
        {"double-click on a word",
         "QTH",
         {Mouse::kDown, Mouse::kUp, Mouse::kDouble, Mouse::kRelease},
         "",
         "QTH"},
        {"a drag that ends on a call", "DL1ABC", {Mouse::kDown, Mouse::kRelease}, "", ""},
    };
    for (const Case& c : cases) {
        ViewRig rig(80, 5, {"CQ CQ DE DL1ABC DE G4XYZ/P", "QTH BERLIN"});
        const Place at = rig.Find(c.on);
        for (const Mouse event : c.events) {
            switch (event) {
                case Mouse::kDown:
                    rig.view.LeftButtonDown(at, false);
                    break;
                case Mouse::kUp:
                case Mouse::kRelease:
                    rig.view.LeftButtonUp(at, event == Mouse::kUp);
                    break;
                case Mouse::kDouble:
                    rig.view.DoubleClick(at);
                    break;
            }
        }
        EXPECT_EQ(rig.view.TakeClickedCall(), c.reported) << c.what;
        EXPECT_EQ(rig.view.TakeClickedCall(), "") << c.what << ": handed over once";
        EXPECT_EQ(rig.Selected(), c.selected) << c.what;
    }
}

TEST(PanelView, TheViewStaysWhileTextArrivesAndFollowsAgainAtTheEnd) {
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) lines.push_back("LINE " + std::to_string(i));
    ViewRig rig(20, 4, lines);
    rig.view.SetCaretBeforeLastChar();
    ASSERT_TRUE(rig.view.ViewAtEnd());
    EXPECT_EQ(rig.view.TopRow(), 6u);

    rig.view.Wheel(120, 3);  // three rows back
    ASSERT_FALSE(rig.view.ViewAtEnd());
    const Place top = rig.view.FirstVisiblePlace();
    rig.view.AppendLine("NEW 1", 0);
    rig.view.AppendLine("NEW 2", 0);
    rig.view.RemoveFirstLines(2);  // the scrollback drops the oldest
    EXPECT_EQ(rig.view.FirstVisiblePlace(), top) << "the same line stays at the top";
    EXPECT_EQ(rig.view.Lines().Text(rig.view.TopLineRow().line), "LINE 3");
    EXPECT_FALSE(rig.view.ViewAtEnd());

    rig.view.Key(CaretKey::kEnd, true, false);  // Ctrl+End
    EXPECT_TRUE(rig.view.ViewAtEnd());
    EXPECT_EQ(rig.view.Caret(), rig.view.EndPlace());

    // A narrower panel wraps the lines into more rows and still shows the end.
    rig.view.SetSize(3 * panel_test::kPitch, 4 * panel_test::kRowHeight);
    EXPECT_TRUE(rig.view.ViewAtEnd());
}

TEST(PanelView, EachKeyMovesTheCaretAndShiftExtendsTheSelection) {
    // A view of 10 columns and 3 rows: the first line wraps into "ABCDEFGHIJ " and
    // "KLMNO".
    const std::vector<std::string> lines = {"ABCDEFGHIJ KLMNO", "PQ", "RSTUVWXYZ", "0123", "4567"};
    struct Press {
        CaretKey key;
        bool control = false;
        bool shift = false;
    };
    struct Case {
        const char* what;
        text::LinePlace start;
        std::vector<Press> keys;
        text::LinePlace caret;
        std::optional<text::LinePlace> anchor;  // none: no selection
        std::optional<std::size_t> topRow;
    };
    const Case cases[] = {
        {"right", {0, 0}, {{CaretKey::kRight}}, {0, 1}, {}, {}},
        {"right at a line's end: the next line", {0, 16}, {{CaretKey::kRight}}, {1, 0}, {}, {}},
        {"left at a line's start: the line before's end",
         {1, 0},
         {{CaretKey::kLeft}},
         {0, 16},
         {},
         {}},
        {"left at the text's start stays", {0, 0}, {{CaretKey::kLeft}}, {0, 0}, {}, {}},
        {"home: the row's start", {0, 13}, {{CaretKey::kHome}}, {0, 11}, {}, {}},
        {"end of a wrapped row: before its last blank",
         {0, 3},
         {{CaretKey::kEnd}},
         {0, 10},
         {},
         {}},
        {"end of a line's last row", {0, 12}, {{CaretKey::kEnd}}, {0, 16}, {}, {}},
        {"down keeps the x", {0, 3}, {{CaretKey::kDown}}, {0, 14}, {}, {}},
        {"down to a short line, then on at the goal x",
         {0, 14},
         {{CaretKey::kDown}, {CaretKey::kDown}},
         {2, 3},
         {},
         {}},
        {"up", {2, 3}, {{CaretKey::kUp}}, {1, 2}, {}, {}},
        {"ctrl+home", {3, 2}, {{CaretKey::kHome, true}}, {0, 0}, {}, {0}},
        {"ctrl+end", {0, 2}, {{CaretKey::kEnd, true}}, {4, 4}, {}, {3}},
        {"page down: the caret and the view by a page less a row",
         {0, 0},
         {{CaretKey::kPageDown}},
         {1, 0},
         {},
         {2}},
        {"page up from the end",
         {4, 2},
         {{CaretKey::kEnd, true}, {CaretKey::kPageUp}},
         {2, 4},
         {},
         {1}},
        {"shift+right selects",
         {0, 0},
         {{CaretKey::kRight, false, true}},
         {0, 1},
         text::LinePlace{0, 0},
         {}},
        {"shift+end, shift+down",
         {0, 2},
         {{CaretKey::kEnd, false, true}, {CaretKey::kDown, false, true}},
         {0, 16},
         text::LinePlace{0, 2},
         {}},
        {"shift+ctrl+end selects to the end",
         {1, 1},
         {{CaretKey::kEnd, true, true}},
         {4, 4},
         text::LinePlace{1, 1},
         {}},
        {"a move without shift ends the selection",
         {0, 0},
         {{CaretKey::kRight, false, true}, {CaretKey::kRight}},
         {0, 2},
         {},
         {}},
        {"ctrl+down scrolls the view alone", {0, 0}, {{CaretKey::kDown, true}}, {0, 0}, {}, {1}},
    };
    for (const Case& c : cases) {
        ViewRig rig(10, 3, lines);
        rig.view.Select(rig.view.NumberPlace(c.start), rig.view.NumberPlace(c.start), false);
        for (const Press& press : c.keys) rig.view.Key(press.key, press.control, press.shift);
        EXPECT_EQ(rig.view.IndexPlace(rig.view.Caret()), c.caret) << c.what;
        EXPECT_EQ(rig.view.IndexPlace(rig.view.Anchor()), c.anchor.value_or(c.caret)) << c.what;
        if (c.topRow) {
            EXPECT_EQ(rig.view.TopRow(), *c.topRow) << c.what;
        }
    }
}

TEST(PanelView, TheWheelScrollsTheRowsPerNotchAndAddsUpPartsOfANotch) {
    struct Case {
        const char* what;
        int rowsPerNotch;
        std::vector<int> deltas;
        std::size_t topRow;  // from row 20
    };
    const Case cases[] = {
        {"a notch back", 3, {120}, 17},
        {"a notch on", 3, {-120}, 23},
        {"two notches", 3, {120, 120}, 14},
        {"thirds of a notch make a row each", 3, {40, 40}, 18},
        {"half a notch of one row waits for the other half", 1, {60}, 20},
        {"two halves make the row", 1, {60, 60}, 19},
        {"scrolling off: nothing", 0, {120}, 20},
        {"not past the text's start", 30, {120}, 0},
    };
    std::vector<std::string> lines(40, "X");
    for (const Case& c : cases) {
        ViewRig rig(10, 5, lines);
        rig.view.ScrollToRow(20);
        for (const int delta : c.deltas) rig.view.Wheel(delta, c.rowsPerNotch);
        EXPECT_EQ(rig.view.TopRow(), c.topRow) << c.what;
    }
}

// Each call's standing is asked once for the moment, not again for each repaint or each
// word, and anew once the panel forgets (band or mode changed); worked and dupe calls
// look worked before, and the words give the log's country and status, Fldigi's call
// saying so.
TEST(PanelView, ACallsStandingIsAskedOnceAMomentAndGivesItsLookAndWords) {
    using platform::ui::CallStanding;
    using platform::ui::CallStatus;
    ViewRig rig(80, 5, {"CQ DE DL1ABC K"});
    rig.view.SetStrongCall("DL1ABC");
    int asked = 0;
    CallStatus status = CallStatus::kNewOne;
    rig.view.SetCallStanding([&](const std::string& call) -> std::optional<CallStanding> {
        ++asked;
        if (call == "NOLOG") return std::nullopt;
        return CallStanding{status, call == "G4XYZ" ? "England" : ""};
    });
    struct Case {
        CallStatus status;
        panel::CallLook look;
    };
    const Case cases[] = {
        {CallStatus::kNewOne, panel::CallLook::kCall},
        {CallStatus::kNewBand, panel::CallLook::kCall},
        {CallStatus::kNewMode, panel::CallLook::kCall},
        {CallStatus::kNewCall, panel::CallLook::kCall},
        {CallStatus::kWorked, panel::CallLook::kWorkedBefore},
        {CallStatus::kDupe, panel::CallLook::kWorkedBefore},
    };
    for (const Case& c : cases) {
        status = c.status;
        rig.view.ForgetCallStandings();
        asked = 0;
        const std::string name = panel::StatusName(c.status);
        EXPECT_EQ(rig.view.LookOfCall("G4XYZ"), c.look) << name;
        EXPECT_EQ(rig.view.WordsOfCall("G4XYZ"), "G4XYZ, England, " + name);
        EXPECT_EQ(rig.view.WordsOfCall("DL1ABC"), "DL1ABC, Fldigi's call, " + name);
        EXPECT_EQ(rig.view.LookOfCall("DL1ABC"), panel::CallLook::kFldigiCall);
        EXPECT_EQ(asked, 2) << "once a call for the moment";
    }
    EXPECT_EQ(rig.view.WordsOfCall("NOLOG"), "NOLOG, callsign") << "the log says nothing";
}

TEST(PanelView, F3SelectsTheNextCallsignAndSaysItsStatus) {
    ViewRig rig(80, 5, {"CQ DE DL1ABC K", "G4XYZ DE K1A", "QTH BERLIN"});
    rig.view.SetStrongCall("dl1abc");
    rig.view.SetCallStanding([](const std::string& call) {
        using platform::ui::CallStanding;
        return call == "G4XYZ" ? std::optional<CallStanding>(
                                     CallStanding{platform::ui::CallStatus::kWorked, "England"})
                               : std::nullopt;
    });
    struct Case {
        const char* what;
        std::string from;  // the caret at its first character; empty: the text's start
        int direction;
        std::optional<std::string> selected;  // none: no callsign there, nothing moves
        std::string words;
    };
    const Case cases[] = {
        {"the first from the start", "", 1, "DL1ABC", "DL1ABC, Fldigi's call"},
        {"on to the next line", "K", 1, "G4XYZ", "G4XYZ, England, worked"},
        {"the caret at a call's start picks it", "K1A", 1, "K1A", "K1A, callsign"},
        {"none after the last", "QTH", 1, std::nullopt, ""},
        {"back from the end", "BERLIN", -1, "K1A", "K1A, callsign"},
        {"back over a line", "G4XYZ", -1, "DL1ABC", "DL1ABC, Fldigi's call"},
        {"none before the first", "DL1ABC", -1, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const Place at = c.from.empty() ? rig.view.StartPlace() : rig.Find(c.from);
        rig.view.Select(at, at, false);
        EXPECT_EQ(rig.view.SelectNextCall(c.direction), c.selected.has_value()) << c.what;
        EXPECT_EQ(rig.view.SelectedCall(), c.selected) << c.what;
        EXPECT_EQ(rig.view.SelectedCallInWords().value_or(""), c.words) << c.what;
    }
    // From a selected call, F3 goes on to the next one and Shift+F3 back.
    rig.view.Select(rig.view.StartPlace(), rig.view.StartPlace(), false);
    rig.view.SelectNextCall(1);
    rig.view.SelectNextCall(1);
    EXPECT_EQ(rig.view.SelectedCall(), "G4XYZ");
    rig.view.SelectNextCall(-1);
    EXPECT_EQ(rig.view.SelectedCall(), "DL1ABC");
    // A selection that is more or less than one call is none.
    rig.view.Select(rig.Find("DE DL1ABC"), rig.Find(" K"), false);
    EXPECT_EQ(rig.view.SelectedCall(), std::nullopt);
}

// The call under the pointer, as the tooltip asks for it: only over the call's own
// characters on the row that draws them, never beside the text or beyond a row's end,
// where the nearest place would still lie in a call.
TEST(PanelView, TheCallUnderAPointIsTheOneDrawnThere) {
    //                    0         1
    //                    0123456789012345
    ViewRig rig(10, 4, {"CQ CQ DE DL1ABC K", "G4XYZ/P", "QTH", "73", "TU"});
    ASSERT_EQ(rig.view.Layout().RowsOf(0), 2u) << "DL1ABC starts the second row";
    const auto call = [&](int x, int y) {
        const auto under = rig.view.CallAt({x, y});
        return under ? under->call : std::string();
    };
    const struct {
        const char* what;
        int x, y;
        const char* call;  // empty: none
    } cases[] = {
        {"the call's first pixel", 0, 16, "DL1ABC"},
        {"its last pixel", 6 * 8 - 1, 31, "DL1ABC"},
        {"the blank after it", 6 * 8, 20, ""},
        {"a word that is no call", 1, 1, ""},
        {"right of the wrapped row, whose next column is the call", 9 * 8 + 4, 4, ""},
        {"a call with its suffix", 4 * 8, 2 * 16 + 8, "G4XYZ/P"},
        {"right of a line's end", 7 * 8 + 1, 2 * 16 + 8, ""},
        {"below the last row", 2, 6 * 16 + 2, ""},
        {"above the view", 2, -4, ""},
        {"left of the text", -1, 20, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(call(c.x, c.y), c.call) << c.what;
    const auto under = rig.view.CallAt({8, 20});
    ASSERT_TRUE(under.has_value());
    EXPECT_EQ(under->start, rig.Find("DL1ABC"));
    EXPECT_EQ(under->end, rig.Find(" K"));
    // Scrolled, the rows under the pointer are others.
    rig.view.ScrollToRow(2);
    EXPECT_EQ(call(4 * 8, 4), "G4XYZ/P");
    EXPECT_EQ(call(0, 16), "") << "QTH";
}

TEST(PanelView, Utf16PositionsCountSurrogatePairsAsTwoAndNeverSplitThem) {
    // "a", U+1F600 (four bytes, two units), "b"; then "é" (two bytes, one unit).
    ViewRig rig(80, 5,
                {"a\xF0\x9F\x98\x80"
                 "b",
                 "\xC3\xA9"});
    EXPECT_EQ(rig.view.Utf16Length(), 4u + 2u + 1u);
    struct Case {
        text::LinePlace place;
        std::size_t units;
    };
    for (const Case& c : {Case{{0, 0}, 0}, Case{{0, 1}, 1}, Case{{0, 5}, 3}, Case{{0, 6}, 4},
                          Case{{1, 0}, 6}, Case{{1, 2}, 7}}) {
        EXPECT_EQ(rig.view.Utf16Position(rig.view.NumberPlace(c.place)), c.units)
            << c.place.line << ":" << c.place.column;
        EXPECT_EQ(rig.view.IndexPlace(rig.view.PlaceOfUtf16(c.units)), c.place) << c.units;
    }
    struct Inside {
        std::size_t units;
        text::LinePlace place;
    };
    for (const Inside& c : {Inside{2, {0, 1}},      // between the halves: the pair's start
                            Inside{5, {1, 0}},      // between CR and LF: the next line
                            Inside{99, {1, 2}}}) {  // past the end: the end
        EXPECT_EQ(rig.view.IndexPlace(rig.view.PlaceOfUtf16(c.units)), c.place) << c.units;
    }
    // The wide character takes two pitches, so a click on its right half is on it.
    EXPECT_EQ(rig.view.IndexPlace(rig.view.PlaceAt({panel_test::kPitch * 2 + 2, 3}, true)),
              (text::LinePlace{0, 1}));
    EXPECT_EQ(rig.view.PointOf(rig.view.NumberPlace({0, 5})).x, 3 * panel_test::kPitch);
}

}  // namespace
