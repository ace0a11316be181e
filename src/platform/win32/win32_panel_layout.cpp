/*
 * Turns the widths Uniscribe gives for UTF-16 units into one width for each cluster of a UTF-8
 * line. SetFont has to come before ClusterWidths, which measures with whatever font the shared
 * memory DC holds. The DC is owned here, the fonts are not. When Uniscribe fails the result is
 * empty, never partial.
 */
#include "platform/win32/win32_panel_layout.h"

#include <usp10.h>

#include <algorithm>
#include <string>

#include "platform/win32/win32_utf16.h"
#include "text/clusters.h"

namespace platform::win32 {

namespace {

// Widths of the line's UTF-16 units as Uniscribe lays them out with font fallback; empty
// when it cannot.
std::vector<int> UnitWidths(HDC dc, const std::wstring& text) {
    std::vector<int> widths;
    if (text.empty()) return widths;
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    const int length = static_cast<int>(text.size());
    if (FAILED(ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1,
                                   SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, &analysis))) {
        return widths;
    }
    widths.resize(text.size());
    if (FAILED(ScriptStringGetLogicalWidths(analysis, widths.data()))) widths.clear();
    ScriptStringFree(&analysis);
    return widths;
}

}  // namespace

UniscribeMeasure::UniscribeMeasure() : dc_(CreateCompatibleDC(nullptr)) {}

UniscribeMeasure::~UniscribeMeasure() {
    if (oldFont_ != nullptr) SelectObject(dc_, oldFont_);
    DeleteDC(dc_);
}

PanelMetrics UniscribeMeasure::SetFont(HFONT font) {
    HGDIOBJ old = SelectObject(dc_, font);
    // Only the DC's first font is kept, to be put back before the DC is deleted; later calls would
    // return our own earlier fonts.
    if (oldFont_ == nullptr) oldFont_ = old;
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    return {std::max<int>(tm.tmAveCharWidth, 1),
            std::max<int>(tm.tmHeight + tm.tmExternalLeading, 1)};
}

std::vector<int> UniscribeMeasure::ClusterWidths(std::string_view line) const {
    const std::vector<int> units = UnitWidths(dc_, Utf8ToUtf16(line));
    std::vector<int> widths;
    if (units.empty()) return widths;
    std::size_t unit = 0;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t next = text::clusters::Next(line, at);
        const std::size_t count = Utf16Length(line.substr(at, next - at));
        int width = 0;
        // A cluster's units are summed: a letter of width 8 with a combining accent of width 0
        // gives one entry, 8.
        for (std::size_t k = 0; k < count && unit + k < units.size(); ++k) width += units[unit + k];
        widths.push_back(width);
        unit += count;
        at = next;
    }
    return widths;
}

}  // namespace platform::win32
