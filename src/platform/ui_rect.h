// A rectangle of the window system's pixels: where a window or control lies and how large it
// is. Apart from the toolkit's interface, so that a rule that only places rectangles needs
// nothing more.
#pragma once

namespace platform::ui {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;  // 0 with a label: sized to its text
    int height = 0;
};

}  // namespace platform::ui
