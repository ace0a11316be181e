// How the receive panel draws a row: runs of one look each (the decoder, Fldigi's call,
// worked before, another call, the selection), and no meaning in colour alone: every
// text at least 4.5:1 against what it is drawn on, every callsign marked by a cue of its
// own, also in high-contrast mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "panel/looks.h"
#include "panel/row_runs.h"
#include "panel_view_fixture.h"

namespace {

using panel::CallLook;
using panel::Cue;
using panel::Selected;
using platform::ui::TextSource;

using platform::ui::CallStatus;
const std::optional<CallStatus> kStatuses[] = {
    std::nullopt,         CallStatus::kNewOne, CallStatus::kNewBand, CallStatus::kNewMode,
    CallStatus::kNewCall, CallStatus::kWorked, CallStatus::kDupe};

bool CallsForTheOperator(CallStatus status) {
    return status != CallStatus::kNewCall && status != CallStatus::kWorked;
}

struct Expected {
    std::size_t start;
    std::size_t end;
    TextSource source;
    CallLook call;
    Selected selected;
    std::optional<platform::ui::CallStatus> status = std::nullopt;
};

void ExpectRuns(const std::vector<panel::Run>& runs, const std::vector<Expected>& expected,
                const char* what) {
    ASSERT_EQ(runs.size(), expected.size()) << what;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(runs[i].start, e.start) << what << " run " << i;
        EXPECT_EQ(runs[i].end, e.end) << what << " run " << i;
        EXPECT_EQ(runs[i].look, (panel::RunLook{e.source, e.call, e.selected, e.status}))
            << what << " run " << i;
        EXPECT_EQ(runs[i].colours, panel::ColoursOf(runs[i].look, panel::kStandardPalette))
            << what << " run " << i;
    }
}

TEST(PanelLooks, ARowIsRunsOfOneLookEach) {
    const TextSource f = TextSource::kFldigi, m = TextSource::kMrp40;
    //                              0         1         2
    //                              0123456789012345678901234
    panel_test::ViewRig rig(80, 5, {"DL1ABC DE G4XYZ ES K1A K", "CQ"});
    rig.view.SetStrongCall("DL1ABC");
    rig.view.SetCallStanding([](const std::string& call) {
        using platform::ui::CallStanding;
        return call == "G4XYZ" ? std::optional<CallStanding>(
                                     CallStanding{platform::ui::CallStatus::kWorked, "England"})
                               : std::nullopt;
    });
    ExpectRuns(panel::RowRuns(rig.view, 0, 0, true, panel::kStandardPalette),
               {{0, 6, f, CallLook::kFldigiCall, Selected::kNo},
                {6, 10, f, CallLook::kNone, Selected::kNo},
                {10, 15, f, CallLook::kWorkedBefore, Selected::kNo, CallStatus::kWorked},
                {15, 19, f, CallLook::kNone, Selected::kNo},
                {19, 22, f, CallLook::kCall, Selected::kNo},
                {22, 24, f, CallLook::kNone, Selected::kNo}},
               "three calls");

    // A selection from inside Fldigi's call into the worked one, focused and not.
    rig.view.Select(rig.At(0, 3), rig.At(0, 12), false);
    for (const bool focused : {true, false}) {
        const Selected s = focused ? Selected::kFocused : Selected::kUnfocused;
        ExpectRuns(panel::RowRuns(rig.view, 0, 0, focused, panel::kStandardPalette),
                   {{0, 3, f, CallLook::kFldigiCall, Selected::kNo},
                    {3, 6, f, CallLook::kFldigiCall, s},
                    {6, 10, f, CallLook::kNone, s},
                    {10, 12, f, CallLook::kWorkedBefore, s, CallStatus::kWorked},
                    {12, 15, f, CallLook::kWorkedBefore, Selected::kNo, CallStatus::kWorked},
                    {15, 19, f, CallLook::kNone, Selected::kNo},
                    {19, 22, f, CallLook::kCall, Selected::kNo},
                    {22, 24, f, CallLook::kNone, Selected::kNo}},
                   focused ? "selection, focused" : "selection, unfocused");
    }
    // A selection across the break takes the rest of the line.
    rig.view.Select(rig.At(0, 23), rig.At(1, 1), false);
    ExpectRuns(
        panel::RowRuns(rig.view, 1, 0, true, panel::kStandardPalette),
        {{0, 1, f, CallLook::kNone, Selected::kFocused}, {1, 2, f, CallLook::kNone, Selected::kNo}},
        "the next line's start");

    // Two decoders in one line (as a line the panel was given whole): the call keeps its
    // look across the change of colour.
    panel_test::ViewRig two(80, 5, {"CQ DL"});
    two.view.SetLine(0, "CQ DL1ABC", static_cast<std::uint8_t>(m));
    ExpectRuns(panel::RowRuns(two.view, 0, 0, true, panel::kStandardPalette),
               {{0, 3, f, CallLook::kNone, Selected::kNo},
                {3, 5, f, CallLook::kCall, Selected::kNo},
                {5, 9, m, CallLook::kCall, Selected::kNo}},
               "two decoders");
    // A wrapped row has the runs of its own bytes only.
    panel_test::ViewRig narrow(6, 5, {"QRZ K1A"});
    ExpectRuns(panel::RowRuns(narrow.view, 0, 1, true, panel::kStandardPalette),
               {{4, 7, f, CallLook::kCall, Selected::kNo}}, "second row");
}

// A row of calls, one of each status the log gives, Fldigi's call among them: each run
// carries its call's status and the colours of it.
TEST(PanelLooks, EachCallsRunCarriesItsStatus) {
    const TextSource f = TextSource::kFldigi;
    //                              0         1         2         3
    //                              0123456789012345678901234567890123456
    panel_test::ViewRig rig(80, 5, {"VP8AB G4XYZ F5ABC K1AB DL1ABC OK2SL"});
    rig.view.SetStrongCall("DL1ABC");
    const std::pair<const char*, CallStatus> log[] = {
        {"VP8AB", CallStatus::kNewOne},  {"G4XYZ", CallStatus::kNewBand},
        {"F5ABC", CallStatus::kNewMode}, {"K1AB", CallStatus::kNewCall},
        {"DL1ABC", CallStatus::kWorked}, {"OK2SL", CallStatus::kDupe}};
    rig.view.SetCallStanding(
        [&](const std::string& call) -> std::optional<platform::ui::CallStanding> {
            for (const auto& [known, status] : log) {
                if (call == known) return platform::ui::CallStanding{status, ""};
            }
            return std::nullopt;
        });
    const Selected no = Selected::kNo;
    ExpectRuns(panel::RowRuns(rig.view, 0, 0, true, panel::kStandardPalette),
               {{0, 5, f, CallLook::kCall, no, CallStatus::kNewOne},
                {5, 6, f, CallLook::kNone, no},
                {6, 11, f, CallLook::kCall, no, CallStatus::kNewBand},
                {11, 12, f, CallLook::kNone, no},
                {12, 17, f, CallLook::kCall, no, CallStatus::kNewMode},
                {17, 18, f, CallLook::kNone, no},
                {18, 22, f, CallLook::kCall, no, CallStatus::kNewCall},
                {22, 23, f, CallLook::kNone, no},
                {23, 29, f, CallLook::kFldigiCall, no, CallStatus::kWorked},
                {29, 30, f, CallLook::kNone, no},
                {30, 35, f, CallLook::kWorkedBefore, no, CallStatus::kDupe}},
               "one of each");
}

// Each status has colours of its own, Fldigi's call too (its strength in its cue), told
// apart from the plain call's and from each other.
TEST(PanelLooks, EachStatusHasColoursOfItsOwn) {
    std::vector<panel::Rgb> backs;
    for (const std::optional<CallStatus> status : kStatuses) {
        const panel::Colours plain = panel::ColoursOf(
            {TextSource::kFldigi, CallLook::kCall, Selected::kNo, status}, panel::kStandardPalette);
        const panel::Colours fldigi =
            panel::ColoursOf({TextSource::kMrp40, CallLook::kFldigiCall, Selected::kNo, status},
                             panel::kStandardPalette);
        if (status) {
            EXPECT_EQ(fldigi.back, plain.back) << "Fldigi's call in its status colour";
            EXPECT_EQ(fldigi.cue, Cue::kBoldUnderline) << "and still strong";
            EXPECT_EQ(
                panel::ColoursOf({TextSource::kFldigi, CallLook::kNone, Selected::kNo, status},
                                 panel::kStandardPalette)
                    .highlighted,
                false)
                << "a status shades calls only";
            backs.push_back(plain.back);
        }
    }
    for (std::size_t i = 0; i < backs.size(); ++i) {
        for (std::size_t j = i + 1; j < backs.size(); ++j) {
            EXPECT_FALSE(backs[i] == backs[j]) << i << " and " << j;
        }
    }
}

TEST(PanelLooks, EveryTextIsReadableAndNoCallsignIsMarkedByColourAlone) {
    const panel::Palette highContrastDark =
        panel::HighContrastPalette({0, 0, 0}, {255, 255, 255}, {26, 235, 255}, {0, 0, 0});
    struct Palette {
        const char* name;
        const panel::Palette& colours;
    };
    for (const Palette& p : {Palette{"standard", panel::kStandardPalette},
                             Palette{"high contrast", highContrastDark}}) {
        for (const TextSource source : {TextSource::kFldigi, TextSource::kMrp40}) {
            for (const CallLook call : {CallLook::kNone, CallLook::kCall, CallLook::kFldigiCall,
                                        CallLook::kWorkedBefore}) {
                for (const Selected selected :
                     {Selected::kNo, Selected::kFocused, Selected::kUnfocused}) {
                    for (const std::optional<CallStatus> status : kStatuses) {
                        const panel::RunLook look{source, call, selected, status};
                        const panel::Colours c = panel::ColoursOf(look, p.colours);
                        const std::string what =
                            std::string(p.name) + " source " +
                            std::to_string(static_cast<int>(source)) + " call " +
                            std::to_string(static_cast<int>(call)) + " sel " +
                            std::to_string(static_cast<int>(selected)) + " status " +
                            std::to_string(status ? int(*status) : -1);
                        EXPECT_GE(panel::Contrast(c.text, c.back), 4.5) << what;
                        if (call == CallLook::kNone) {
                            EXPECT_EQ(c.cue, Cue::kNone) << what;
                        } else {
                            EXPECT_NE(c.cue, Cue::kNone) << what << ": a cue besides the colour";
                        }
                        // A selection is a highlight that carries meaning: 3:1 against the page.
                        if (selected != Selected::kNo) {
                            EXPECT_GE(panel::Contrast(c.back, p.colours.page), 3.0) << what;
                        }
                        // So is a status that calls for the operator or warns, where it has a
                        // colour: its cue is the plain call's (or worked before's).
                        if (selected == Selected::kNo && call != CallLook::kNone && status &&
                            CallsForTheOperator(*status) &&
                            &p.colours == &panel::kStandardPalette) {
                            EXPECT_GE(panel::Contrast(c.back, p.colours.page), 3.0) << what;
                        }
                    }
                }
            }
        }
    }
    // Each kind of callsign has a cue of its own, so they are told apart without colour.
    EXPECT_EQ(panel::ColoursOf({TextSource::kFldigi, CallLook::kCall}, highContrastDark).cue,
              Cue::kUnderline);
    EXPECT_EQ(panel::ColoursOf({TextSource::kFldigi, CallLook::kFldigiCall}, highContrastDark).cue,
              Cue::kBoldUnderline);
    EXPECT_EQ(
        panel::ColoursOf({TextSource::kFldigi, CallLook::kWorkedBefore}, highContrastDark).cue,
        Cue::kDottedUnderline);
    // In high-contrast mode only the system's colours are drawn.
    const panel::Colours call =
        panel::ColoursOf({TextSource::kMrp40, CallLook::kCall}, highContrastDark);
    EXPECT_EQ(call.text, (panel::Rgb{255, 255, 255}));
    EXPECT_FALSE(call.highlighted);
}

// What a reader hears at the selected call and what the tooltip of a call shows: every
// status by its name, the country when the call has one, Fldigi's call saying so.
TEST(PanelLooks, ACallInWordsSaysItsCountryAndItsStatus) {
    using platform::ui::CallStanding;
    const struct {
        const char* call;
        bool fldigiCall;
        std::optional<CallStanding> standing;
        const char* words;
    } cases[] = {
        {"VP8ABC", false, CallStanding{CallStatus::kNewOne, "Falkland Islands"},
         "VP8ABC, Falkland Islands, new one"},
        {"g4xyz", false, CallStanding{CallStatus::kNewBand, "England"}, "G4XYZ, England, new band"},
        {"F5ABC", false, CallStanding{CallStatus::kNewMode, "France"}, "F5ABC, France, new mode"},
        {"IT9ABC", false, CallStanding{CallStatus::kNewCall, "Sicily (Italy)"},
         "IT9ABC, Sicily (Italy), new call"},
        {"DL1ABC/MM", false, CallStanding{CallStatus::kWorked, ""}, "DL1ABC/MM, worked"},
        {"K1A/AM", false, CallStanding{CallStatus::kDupe, ""}, "K1A/AM, dupe"},
        {"DL1ABC", true, CallStanding{CallStatus::kDupe, "Fed. Rep. of Germany"},
         "DL1ABC, Fldigi's call, Fed. Rep. of Germany, dupe"},
        {"dl1abc/mm", true, CallStanding{CallStatus::kNewCall, ""},
         "DL1ABC/MM, Fldigi's call, new call"},
        {"DL1ABC", true, std::nullopt, "DL1ABC, Fldigi's call"},
        {"K1A", false, std::nullopt, "K1A, callsign"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(panel::CallInWords(c.call, c.fldigiCall, c.standing), c.words) << c.call;
    }
}

TEST(PanelLooks, ContrastIsWcags) {
    EXPECT_DOUBLE_EQ(panel::Contrast({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(panel::Contrast({90, 90, 90}, {90, 90, 90}), 1.0);
    // The old worked-before look: below 4.5:1.
    EXPECT_NEAR(panel::Contrast({95, 100, 95}, {205, 210, 205}), 3.94, 0.01);
}

}  // namespace
