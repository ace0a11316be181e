// The key to the panel's looks on the Setting page shows each status as the panel draws a
// call of it, Fldigi's call too, in the standard and the high-contrast colours, and says
// every name to a screen reader.
#include "panel/call_legend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "panel/row_runs.h"
#include "panel_view_fixture.h"

namespace {

using platform::ui::CallStatus;

TEST(CallLegend, EachEntryLooksAsThePanelDrawsACallOfItsStatus) {
    // One call of each status, in the key's order; Fldigi's call last, a new call.
    const std::pair<const char*, CallStatus> calls[] = {
        {"VP8AB", CallStatus::kNewOne},  {"G4XYZ", CallStatus::kNewBand},
        {"F5ABC", CallStatus::kNewMode}, {"K1AB", CallStatus::kNewCall},
        {"SP5AB", CallStatus::kWorked},  {"OK2SL", CallStatus::kDupe},
        {"DL1ABC", CallStatus::kNewCall}};
    std::string line;
    for (const auto& [call, status] : calls) line += std::string(call) + " ";
    panel_test::ViewRig rig(80, 5, {line});
    rig.view.SetStrongCall("DL1ABC");
    rig.view.SetCallStanding(
        [&](const std::string& call) -> std::optional<platform::ui::CallStanding> {
            for (const auto& [known, status] : calls) {
                if (call == known) return platform::ui::CallStanding{status, call};
            }
            return std::nullopt;
        });
    const panel::Palette palettes[] = {
        panel::kStandardPalette,
        panel::HighContrastPalette({0, 0, 0}, {255, 255, 255}, {0, 255, 255}, {0, 0, 0})};
    const auto& entries = panel::LegendEntries();
    ASSERT_EQ(entries.size(), std::size(calls));
    for (const panel::Palette& palette : palettes) {
        const std::vector<panel::Run> runs = panel::RowRuns(rig.view, 0, 0, false, palette);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(entries[i].name);
            const std::size_t start = line.find(calls[i].first);
            const auto run = std::find_if(runs.begin(), runs.end(),
                                          [&](const panel::Run& r) { return r.start == start; });
            ASSERT_NE(run, runs.end());
            EXPECT_EQ(run->look, entries[i].look);
            EXPECT_EQ(run->colours, panel::ColoursOf(entries[i].look, palette));
        }
    }
}

TEST(CallLegend, NamesEachStatusInItsOrderAndSaysThemAll) {
    const auto& entries = panel::LegendEntries();
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(entries[i].name, panel::StatusName(static_cast<CallStatus>(i)));
    }
    EXPECT_EQ(panel::LegendInWords(),
              "Calls: new one, new band, new mode, new call, worked, dupe; Fldigi's call in bold");
}

}  // namespace
