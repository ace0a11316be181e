/*
 * Fits a window rectangle into an area, shortening each axis before shifting it. A window already
 * inside is returned unchanged, as is any window when the area is empty.
 */
#include "platform/screen_fit.h"

#include <algorithm>

namespace platform::ui {

namespace {

// One axis: the start and length of the window along an area.
void FitAxis(int& start, int& length, int areaStart, int areaLength) {
    // Shortening first keeps the clamp's upper bound from falling below areaStart.
    length = std::min(length, areaLength);
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

Rect FitInside(const Rect& window, const Rect& area) {
    const bool inside = window.left >= area.left && window.top >= area.top &&
                        window.left + window.width <= area.left + area.width &&
                        window.top + window.height <= area.top + area.height;
    if (inside || area.width <= 0 || area.height <= 0) return window;
    Rect fitted = window;
    FitAxis(fitted.left, fitted.width, area.left, area.width);
    FitAxis(fitted.top, fitted.height, area.top, area.height);
    return fitted;
}

}  // namespace platform::ui
