// The receive panel's measure on Windows: the panel's font in a memory DC, its pitch and
// row height, and the width of each cluster of a line that is not plain ASCII as
// Uniscribe lays it out with font fallback. The layout itself is portable
// (panel/panel_layout.h).
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "panel/panel_layout.h"

namespace platform::win32 {

using panel::PanelLayout;
using panel::PanelMetrics;

class UniscribeMeasure : public panel::TextMeasure {
  public:
    UniscribeMeasure();
    ~UniscribeMeasure() override;
    UniscribeMeasure(const UniscribeMeasure&) = delete;
    UniscribeMeasure& operator=(const UniscribeMeasure&) = delete;

    // Measures in this font from now on; its pitch and row height.
    PanelMetrics SetFont(HFONT font);
    std::vector<int> ClusterWidths(std::string_view line) const override;

  private:
    HDC dc_;
    HGDIOBJ oldFont_ = nullptr;
};

}  // namespace platform::win32
