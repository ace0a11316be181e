// Keeping a window on screen: a rectangle fitted into a monitor's work area.
#pragma once

#include "platform/ui_rect.h"

namespace ui_rules {

using platform::ui::Rect;

// The window as it is when it lies wholly inside the area. Otherwise it is made no
// larger than the area (each side that fits keeps its length) and moved, as little as
// it takes, to lie inside it. Both in the same pixels.
Rect FitInside(const Rect& window, const Rect& area);
// A window whose place nobody chose (the design's, at a first start) when it does not lie
// wholly inside the area: made no larger than the area and put in its middle. The design
// place is for a 96-DPI screen; at a higher DPI it is scaled beyond most screens' right
// edge, and moving it as little as it takes would leave it there.
Rect PlaceInside(const Rect& window, const Rect& area);

}  // namespace ui_rules
