// Keeping a window on screen: a rectangle fitted into a monitor's work area.
#pragma once

#include "platform/ui_rect.h"

namespace ui_rules {

using platform::ui::Rect;

// The window as it is when it lies wholly inside the area. Otherwise it is made no
// larger than the area (each side that fits keeps its length) and moved, as little as
// it takes, to lie inside it. Both in the same pixels.
Rect FitInside(const Rect& window, const Rect& area);

}  // namespace ui_rules
