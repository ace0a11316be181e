/*
 * Cuts one row of a line into pieces at each place where its look may change. The callsigns, the
 * selection and the decoder's source runs each add cut points to one sorted set. The look of a
 * piece is then taken at its first byte, which holds for the whole piece because no cut lies
 * inside it. Neighbours that turn out alike are joined again.
 */
#include "panel/row_runs.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "text/callsign_shape.h"

namespace panel {

namespace {

struct CallSpan {
    std::size_t start;
    std::size_t end;
    CallLook look;
    std::optional<platform::ui::CallStatus> status;
};

}  // namespace

std::vector<Run> RowRuns(const PanelView& view, std::size_t line, std::size_t row, bool focused,
                         const Palette& palette) {
    const text::LineStore& lines = view.Lines();
    const PanelLayout& layout = view.Layout();
    const std::string& text = lines.Text(line);
    const std::size_t begin = layout.RowStart(line, row), end = layout.RowEnd(line, row);

    std::vector<CallSpan> calls;
    for (const text::WordRange& word : text::FindCallsigns(text)) {
        // Callsigns are sought in the whole line, so one that wraps keeps its look on both rows.
        // With a row of [10, 20), a callsign at [8, 13) stays and one ending at 10 is dropped.
        if (word.start + word.length <= begin || word.start >= end) continue;
        const std::string call = text.substr(word.start, word.length);
        calls.push_back(
            {word.start, word.start + word.length, view.LookOfCall(call), view.StatusOfCall(call)});
    }
    // The selection's columns on this line.
    const text::LinePlace from = view.IndexPlace(std::min(view.Anchor(), view.Caret()));
    const text::LinePlace to = view.IndexPlace(std::max(view.Anchor(), view.Caret()));
    std::size_t selBegin = 0, selEnd = 0;
    // Without a selection here both bounds stay 0, an empty range that no byte falls in.
    if (from.line <= line && line <= to.line && from != to) {
        // A selection that began on an earlier line covers this one from its first byte.
        selBegin = from.line == line ? from.column : 0;
        selEnd = to.line == line ? to.column : text.size();
    }
    const auto lookAt = [&](std::size_t at) {
        RunLook look{.source = static_cast<platform::ui::TextSource>(lines.SourceAt(line, at))};
        for (const CallSpan& call : calls) {
            if (at >= call.start && at < call.end) {
                look.call = call.look;
                look.status = call.status;
            }
        }
        if (at >= selBegin && at < selEnd) {
            look.selected = focused ? Selected::kFocused : Selected::kUnfocused;
        }
        return look;
    };

    std::set<std::size_t> edges{begin, end};
    for (const text::SourceRun& run : lines.Runs(line)) edges.insert(run.start);
    for (const CallSpan& call : calls) edges.insert({call.start, call.end});
    edges.insert({selBegin, selEnd});

    std::vector<Run> runs;
    // Cuts before the row are skipped. Since end is itself in the set, a cut below it has a
    // successor.
    for (auto edge = edges.lower_bound(begin); edge != edges.end() && *edge < end; ++edge) {
        const std::size_t a = *edge;
        const std::size_t b = std::min(*std::next(edge), end);
        const RunLook look = lookAt(a);
        // A cut need not change the look, so equal neighbours become one run.
        if (!runs.empty() && runs.back().look == look) {
            runs.back().end = b;
        } else {
            runs.push_back({a, b, look, ColoursOf(look, palette)});
        }
    }
    return runs;
}

}  // namespace panel
