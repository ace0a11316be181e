// A line's formats as UI Automation reports them: one run per look, whatever the soft
// wraps and the selection cut the drawn runs into.
#include "panel/line_formats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using panel::CallLook;
using platform::ui::TextSource;

// With no cluster widths given, the rows follow from the cell width set in SetMetrics.
struct FixedWidths : panel::TextMeasure {
    std::vector<int> ClusterWidths(std::string_view) const override { return {}; }
};

// The end is one past the last character: DL1ABC at 6 with six characters is {6, 12}. Colours are
// left out because FormatsOf checks them itself.
struct Format {
    std::size_t start, end;
    TextSource source;
    CallLook call;
    friend bool operator==(const Format&, const Format&) = default;
};

std::vector<Format> FormatsOf(const panel::PanelView& view, std::size_t line) {
    std::vector<Format> out;
    for (const panel::Run& run : LineFormats(view, line, panel::kStandardPalette)) {
        // The colours of the look itself, not of the selection's.
        const panel::Colours own = panel::ColoursOf(run.look, panel::kStandardPalette);
        // Checked for each run, so a selected run with the right span but the selection's colours
        // still fails.
        EXPECT_TRUE(run.colours.text == own.text && run.colours.back == own.back);
        out.push_back({run.start, run.end, run.look.source, run.look.call});
    }
    return out;
}

TEST(LineFormats, OneRunPerLookAcrossWrapsAndSelectionEachDecoderItsOwn) {
    FixedWidths measure;
    panel::PanelView view(measure);
    view.SetMetrics({8, 16});
    view.SetSize(8 * 10, 16 * 5);  // ten characters a row: the first line wraps
    view.SetStrongCall("DL1ABC");
    // K1ABC gets no standing and so keeps the plain kCall look, while G4XYZ turns into
    // kWorkedBefore.
    view.SetCallStanding([](const std::string& call) {
        using platform::ui::CallStanding;
        return call == "G4XYZ" ? std::optional<CallStanding>(
                                     CallStanding{platform::ui::CallStatus::kWorked, "England"})
                               : std::nullopt;
    });
    //               0         1         2
    //               0123456789012345678901234
    view.AppendLine("CQ DE DL1ABC G4XYZ K1ABC K", 0);
    // A line without characters must give no run at all, not one of zero length.
    view.AppendLine("", 0);
    view.AppendLine("TEST DE DL1ABC", 1);
    // Guards the test's premise: if the 26 characters fitted one row, the joining of runs across
    // wraps would go untested.
    ASSERT_GT(view.Layout().RowsOf(0), 1u);
    // Both ends fall inside a run, at 4 within {0, 6} and at 6 within {0, 8}, so a selection that
    // cut runs would add entries to the lists below.
    view.Select({0, 4}, {2, 6}, false);  // across every line

    using F = Format;
    const TextSource fl = TextSource::kFldigi, mrp = TextSource::kMrp40;
    // Each run starts where the one before ended, so the seven cover 0 to 26 without a gap; the
    // spaces between calls are runs of their own.
    EXPECT_EQ(FormatsOf(view, 0), (std::vector<Format>{
                                      F{0, 6, fl, CallLook::kNone},
                                      F{6, 12, fl, CallLook::kFldigiCall},
                                      F{12, 13, fl, CallLook::kNone},
                                      F{13, 18, fl, CallLook::kWorkedBefore},
                                      F{18, 19, fl, CallLook::kNone},
                                      F{19, 24, fl, CallLook::kCall},
                                      F{24, 26, fl, CallLook::kNone},
                                  }));
    EXPECT_EQ(FormatsOf(view, 1), std::vector<Format>{});
    // The strong call belongs to the view, not to a decoder, so DL1ABC gets the same look in a
    // line from source 1: "TEST DE " takes 8 characters and the call ends at 14.
    EXPECT_EQ(FormatsOf(view, 2), (std::vector<Format>{F{0, 8, mrp, CallLook::kNone},
                                                       F{8, 14, mrp, CallLook::kFldigiCall}}));
}

}  // namespace
