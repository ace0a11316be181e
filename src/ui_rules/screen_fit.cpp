#include "ui_rules/screen_fit.h"

#include <algorithm>

namespace ui_rules {

namespace {

// One axis: the start and length of the window along an area.
void FitAxis(int& start, int& length, int areaStart, int areaLength) {
    length = std::min(length, areaLength);
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

Rect FitInside(const Rect& window, const Rect& area) {
    if (area.width <= 0 || area.height <= 0) return window;
    // A window wholly inside keeps its place: both axes leave it as it is.
    Rect fitted = window;
    FitAxis(fitted.left, fitted.width, area.left, area.width);
    FitAxis(fitted.top, fitted.height, area.top, area.height);
    return fitted;
}

Rect PlaceInside(const Rect& window, const Rect& area) {
    const Rect fitted = FitInside(window, area);
    if (fitted.left == window.left && fitted.top == window.top && fitted.width == window.width &&
        fitted.height == window.height) {
        return window;
    }
    return {area.left + (area.width - fitted.width) / 2,
            area.top + (area.height - fitted.height) / 2, fitted.width, fitted.height};
}

}  // namespace ui_rules
