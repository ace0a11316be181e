/*
 * Joins the runs of a line's rows into runs of one format, merging neighbours across soft wraps.
 */
#include "panel/line_formats.h"

namespace panel {

std::vector<Run> LineFormats(const PanelView& view, std::size_t line, const Palette& palette) {
    std::vector<Run> formats;
    for (std::size_t row = 0; row < view.Layout().RowsOf(line); ++row) {
        for (Run run : RowRuns(view, line, row, false, palette)) {
            // Cleared before the comparison, or a selection's edge would split a run; the colours
            // are then worked out anew from the cleared look.
            run.look.selected = Selected::kNo;
            if (!formats.empty() && formats.back().look == run.look &&
                formats.back().end == run.start) {
                formats.back().end = run.end;
                continue;
            }
            run.colours = ColoursOf(run.look, palette);
            formats.push_back(run);
        }
    }
    return formats;
}

}  // namespace panel
