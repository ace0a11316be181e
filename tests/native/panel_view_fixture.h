// A receive panel's view with no window: every cluster as wide as the pitch (two
// pitches for a character outside the Basic Multilingual Plane, as an emoji is drawn),
// 8 by 16 pixels, a view of a given number of columns and rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "panel/panel_view.h"
#include "text/clusters.h"

namespace panel_test {

inline constexpr int kPitch = 8;
inline constexpr int kRowHeight = 16;

class FixedMeasure : public panel::TextMeasure {
  public:
    std::vector<int> ClusterWidths(std::string_view line) const override {
        std::vector<int> widths;
        for (std::size_t at = 0; at < line.size(); at = text::clusters::Next(line, at)) {
            const auto lead = static_cast<unsigned char>(line[at]);
            widths.push_back(lead >= 0xF0 ? 2 * kPitch : kPitch);
        }
        return widths;
    }
};

struct ViewRig {
    FixedMeasure measure;
    panel::PanelView view{measure};

    ViewRig(int columns, int rows, const std::vector<std::string>& lines, std::uint8_t source = 0) {
        view.SetMetrics({kPitch, kRowHeight});
        view.SetSize(columns * kPitch, rows * kRowHeight);
        for (const std::string& line : lines) view.AppendLine(line, source);
    }
    panel::Place At(std::size_t line, std::size_t column) const {
        return view.NumberPlace({line, column});
    }
    // The place of the first occurrence of a part of the text, and the text selected.
    panel::Place Find(const std::string& part) const {
        const text::LineStore& lines = view.Lines();
        for (std::size_t i = 0; i < lines.Count(); ++i) {
            const std::size_t at = lines.Text(i).find(part);
            if (at != std::string::npos) return At(i, at);
        }
        return {};
    }
    std::string Selected() const { return view.TextBetween(view.Anchor(), view.Caret()); }
};

}  // namespace panel_test
