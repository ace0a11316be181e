/*
 * Describes how stretches of the panel's text look, for the automation ranges that report
 * formatting and move by it. FormatsBetween cuts the runs of each line to a range, and
 * FormatAttribute turns one run into the number UI Automation expects for an attribute.
 * FormatStart and FormatStep treat a run as a unit, and the break between two lines as a unit of
 * its own. The runs are computed afresh from the panel's view and palette on each call, so nothing
 * is kept here between calls.
 */
#include "platform/win32/win32_panel_formats.h"

#include <algorithm>

namespace platform::win32 {

namespace {

using Place = Win32RxPanel::Place;

// RGB puts red in the lowest byte: the colour 0x12, 0x34, 0x56 becomes 0x563412.
long ColorRefOf(panel::Rgb c) { return static_cast<long>(RGB(c.r, c.g, c.b)); }

std::vector<panel::Run> FormatsOfLine(const Win32RxPanel& panel, std::size_t line) {
    return panel::LineFormats(panel.View(), line, panel.Palette());
}

}  // namespace

// The two places may come in either order. Runs belong to single lines, so a range over several
// lines gives at least one span for each line whose runs it covers.
std::vector<FormatSpan> FormatsBetween(const Win32RxPanel& panel, Place start, Place end) {
    std::vector<FormatSpan> spans;
    if (panel.Lines().Empty()) return spans;
    const text::LinePlace a = panel.IndexPlace(std::min(start, end));
    const text::LinePlace b = panel.IndexPlace(std::max(start, end));
    for (std::size_t line = a.line; line <= b.line; ++line) {
        const std::vector<panel::Run> runs = FormatsOfLine(panel, line);
        const std::size_t from = line == a.line ? a.column : 0;
        const std::size_t to = line == b.line ? b.column : panel.Lines().Text(line).size();
        for (const panel::Run& run : runs) {
            // For a range 3-8 over runs 0-5 and 5-10 the spans are 3-5 and 5-8. A bare position
            // takes the run that begins at it, not the one that ends there: 5 gives the second
            // run. At the end of the last run there is no following one, so that run is taken. The
            // address comparison needs the loop to go by reference.
            const bool holds = a == b ? (run.start <= from && from < run.end) ||
                                            (from == run.end && &run == &runs.back())
                                      : run.end > from && run.start < to;
            if (!holds) continue;
            spans.push_back({panel.NumberPlace({line, std::max(run.start, from)}),
                             panel.NumberPlace({line, std::min(run.end, std::max(to, from))}),
                             run});
        }
    }
    return spans;
}

// The format of text without any special look. It covers no text, hence the columns 0, 0.
panel::Run PlainFormat(const panel::Palette& palette) {
    const panel::RunLook plain{};
    return {0, 0, plain, panel::ColoursOf(plain, palette)};
}

// An empty result means that the attribute is not offered; GetAttributeValue relies on that to
// tell it from a real value.
std::optional<long> FormatAttribute(const panel::Run& run, uia::TEXTATTRIBUTEID attribute) {
    switch (attribute) {
        case uia::kForegroundColorAttributeId:
            return ColorRefOf(run.colours.text);
        case uia::kBackgroundColorAttributeId:
            return ColorRefOf(run.colours.back);
        case uia::kUnderlineStyleAttributeId:
            switch (run.colours.cue) {
                case panel::Cue::kNone:
                    return uia::kUnderlineNone;
                case panel::Cue::kDottedUnderline:
                    return uia::kUnderlineDot;
                case panel::Cue::kUnderline:
                case panel::Cue::kBoldUnderline:
                    return uia::kUnderlineSingle;
            }
            return uia::kUnderlineNone;
        case uia::kFontWeightAttributeId:
            // The bold underline cue shows in two attributes: a single underline above and the
            // bold weight here.
            return run.colours.cue == panel::Cue::kBoldUnderline ? uia::kWeightBold
                                                                 : uia::kWeightNormal;
        default:
            return std::nullopt;
    }
}

Place FormatStart(const Win32RxPanel& panel, Place at) {
    if (panel.Lines().Empty()) return at;
    const text::LinePlace place = panel.IndexPlace(at);
    // A line's end is the start of its line break, a unit of its own, but on the last line.
    if (place.column >= panel.Lines().Text(place.line).size() &&
        place.line + 1 < panel.Lines().Count()) {
        return panel.NumberPlace(place);
    }
    const std::vector<panel::Run> runs = FormatsOfLine(panel, place.line);
    for (const panel::Run& run : runs) {
        // The end is exclusive, so a place where two runs meet belongs to the later one.
        if (run.start <= place.column && place.column < run.end) {
            return panel.NumberPlace({place.line, run.start});
        }
    }
    // The end of the last line has no break after it and counts as part of the last run.
    if (!runs.empty() && place.column == runs.back().end) {
        return panel.NumberPlace({place.line, runs.back().start});
    }
    return panel.NumberPlace({place.line, 0});
}

// Goes to the next format boundary, or the one before, and stays put at the text's edge. In a line
// with runs 0-4 and 4-6, steps on from 0 give 4, 6 and then the next line's start; steps back from
// there give 6, 4 and 0.
Place FormatStep(const Win32RxPanel& panel, Place at, int direction) {
    const text::LineStore& lines = panel.Lines();
    if (lines.Empty()) return at;
    const text::LinePlace place = panel.IndexPlace(at);
    const std::size_t size = lines.Text(place.line).size();
    if (direction > 0) {
        if (place.column >= size) {
            if (place.line + 1 < lines.Count()) return panel.NumberPlace({place.line + 1, 0});
            return panel.NumberPlace(place);
        }
        for (const panel::Run& run : FormatsOfLine(panel, place.line)) {
            if (run.start <= place.column && place.column < run.end) {
                return panel.NumberPlace({place.line, run.end});
            }
        }
        return panel.NumberPlace({place.line, size});
    }
    if (place.column == 0) {
        if (place.line == 0) return panel.NumberPlace(place);
        return panel.NumberPlace({place.line - 1, lines.Text(place.line - 1).size()});
    }
    for (const panel::Run& run : FormatsOfLine(panel, place.line)) {
        // The bounds are the reverse of the forward case: a place on a boundary goes back through
        // the run that ends there. With the forward test, 4 would find the run 4-6 and not move.
        if (run.start < place.column && place.column <= run.end) {
            return panel.NumberPlace({place.line, run.start});
        }
    }
    return panel.NumberPlace({place.line, 0});
}

}  // namespace platform::win32
