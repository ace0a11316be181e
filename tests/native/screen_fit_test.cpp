// Fitting the window into a monitor's work area.
#include "ui_rules/screen_fit.h"

#include <gtest/gtest.h>

using platform::ui::Rect;
using ui_rules::FitInside;

namespace {

// Compares field by field, so the tests need no equality operator on Rect.
bool Same(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(ScreenFit, TheWindowEndsInsideTheWorkAreaKeepingTheSizeThatFits) {
    const Rect work{0, 0, 1600, 860};  // a taskbar under it
    struct Case {
        const char* what;
        Rect window;
        Rect expected;
    };
    // A window past the right or bottom edge is moved back just far enough: 1101 + 799 is 1900, so
    // left becomes 1600 - 799 = 801. Its size is cut only where it exceeds the area.
    const Case cases[] = {
        {"inside stays", {100, 120, 640, 420}, {100, 120, 640, 420}},
        {"touching the edges stays", {0, 0, 1600, 860}, {0, 0, 1600, 860}},
        {"first start at 144 DPI", {1101, 223, 799, 330}, {801, 223, 799, 330}},
        {"a screen gone to the right", {2500, 1200, 538, 238}, {1062, 622, 538, 238}},
        {"left of and above", {-3000, -2000, 600, 300}, {0, 0, 600, 300}},
        {"over the bottom edge only", {200, 700, 600, 300}, {200, 560, 600, 300}},
        {"wider than the area", {-50, 100, 2000, 300}, {0, 100, 1600, 300}},
        {"larger both ways", {10, 10, 3000, 2500}, {0, 0, 1600, 860}},
    };
    for (const Case& c : cases) {
        const Rect got = FitInside(c.window, work);
        EXPECT_TRUE(Same(got, c.expected)) << c.what << ": " << got.left << "," << got.top << " "
                                           << got.width << "x" << got.height;
    }
}

TEST(ScreenFit, AWorkAreaOnASecondMonitorCountsFromItsOwnCorner) {
    // The area runs from -1280 to 0 across and starts at 200 down, so negative positions inside it
    // are valid.
    const Rect second{-1280, 200, 1280, 984};
    const Rect got = FitInside({-2000, 100, 500, 200}, second);
    EXPECT_TRUE(Same(got, {-1280, 200, 500, 200}));
}

TEST(ScreenFit, AFirstStartThatDoesNotFitOpensInTheMiddle) {
    const Rect work{0, 0, 1280, 984};
    struct Case {
        const char* what;
        Rect window;
        Rect expected;
    };
    // Unlike FitInside, a window that does not fit as placed is centred both ways, even if only
    // one edge is crossed. At 144 DPI, 1101 + 799 passes 1280, so left is (1280 - 799) / 2 = 240,
    // rounded down, and top is (984 - 406) / 2 = 289.
    const Case cases[] = {
        {"96 DPI fits: the design place", {734, 149, 538, 276}, {734, 149, 538, 276}},
        {"144 DPI", {1101, 223, 799, 406}, {240, 289, 799, 406}},
        {"192 DPI", {1468, 298, 1060, 536}, {110, 224, 1060, 536}},
        {"larger than the area", {0, 0, 3000, 2500}, {0, 0, 1280, 984}},
    };
    for (const Case& c : cases) {
        const Rect got = ui_rules::PlaceInside(c.window, work);
        EXPECT_TRUE(Same(got, c.expected)) << c.what << ": " << got.left << "," << got.top << " "
                                           << got.width << "x" << got.height;
    }
    const Rect second{-1280, 200, 1280, 984};  // its own corner counts
    // Left is -1280 + (1280 - 400) / 2 = -840 and top is 200 + (984 - 200) / 2 = 592.
    EXPECT_TRUE(Same(ui_rules::PlaceInside({-100, 100, 400, 200}, second), {-840, 592, 400, 200}));
}

TEST(ScreenFit, AnEmptyAreaLeavesTheWindowAlone) {
    const Rect window{2500, 1200, 538, 238};
    // Cutting to an area of no size would leave a window of no size, so an empty area changes
    // nothing.
    EXPECT_TRUE(Same(FitInside(window, {0, 0, 0, 0}), window));
}

}  // namespace
