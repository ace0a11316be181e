// The main window on screen and its layout, for a table of saved rectangles and DPIs.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/support/bridge.h"
#include "e2e/support/keyboard_session.h"
#include "e2e/support/main_window_parts.h"
#include "e2e/support/windows_probe.h"
#include "ui_rules/access_key.h"

namespace e2e {
namespace {

// --- on screen ---

RECT WorkArea() {
    RECT r{};
    // The work area is the primary monitor less the taskbar and docked bars, in screen
    // coordinates.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

// Prints the four members as they are: for a window these are its edges, but for a saved rectangle
// the pair after the dash is width and height.
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// Each case gets its own folder and its own bridge. The DPI and the saved file are set up before
// the bridge is created, so that it starts with both in place.
TEST(WindowOnScreen, EverySavedRectangleAndDpiShowsTheWholeWindow) {
    struct Case {
        DWORD dpi;
        std::optional<RECT> saved;  // Left, Top, Width, Height in design pixels; none: first start
        // False where the saved size cannot fit the work area: the window must then still be
        // wholly visible, but its width is not compared.
        bool sizeKept;
    };
    const Case cases[] = {
        {96, std::nullopt, true},
        {144, std::nullopt, true},
        {192, std::nullopt, true},
        {96, RECT{2500, 1200, 522, 199}, true},  // a second screen gone
        {144, RECT{2500, 1200, 522, 199}, true},
        {96, RECT{-3000, -2000, 600, 300}, true},  // left of and above every screen
        {96, RECT{1000, 900, 600, 300}, true},     // half off the right and bottom edges
        {96, RECT{0, 0, 3000, 2500}, false},       // larger than the screen
    };
    const RECT work = WorkArea();
    for (const Case& c : cases) {
        ScreenDpiSetting dpi(c.dpi);
        TempDir dir(L"onscreen");
        if (c.saved) {
            // Here right and bottom are not edges: RECT{2500, 1200, 522, 199} is written as Width
            // 522 and Height 199, unscaled at every DPI.
            const RECT& s = *c.saved;
            ASSERT_TRUE(WriteFileBytes(dir.File(L"FldigiTorvel.xml"),
                                       "<CONFIG><frmMain Left=\"" + std::to_string(s.left) +
                                           "\" Top=\"" + std::to_string(s.top) + "\" Height=\"" +
                                           std::to_string(s.bottom) + "\" Width=\"" +
                                           std::to_string(s.right) + "\"/></CONFIG>"));
        }
        Bridge bridge(dir);
        ASSERT_TRUE(bridge.WaitMainWindow());
        RECT r{}, client{};
        GetWindowRect(bridge.Window(), &r);
        GetClientRect(bridge.Window(), &client);
        const std::string where = std::to_string(c.dpi) + " DPI, saved " +
                                  (c.saved ? Text(*c.saved) : std::string("none")) + ": window " +
                                  Text(r) + ", work area " + Text(work);
        // Right and bottom edges are exclusive, so a window that ends exactly on the work area's
        // edge still passes.
        EXPECT_TRUE(r.left >= work.left && r.top >= work.top && r.right <= work.right &&
                    r.bottom <= work.bottom)
            << where;
        // A first start whose design place (for 96 DPI) is scaled off the screen opens in
        // the middle, not pushed against the right edge.
        if (!c.saved && c.dpi > 96) {
            // Centred means equal margins. The tolerance of 1 covers an odd remainder: 101 free
            // pixels split into 50 and 51.
            EXPECT_NEAR(r.left - work.left, work.right - r.right, 1) << where;
            EXPECT_NEAR(r.top - work.top, work.bottom - r.bottom, 1) << where;
        }
        const int designWidth = c.saved ? c.saved->right : 522;
        if (c.sizeKept) {
            // The width counts the client area without the frame, scaled from 96 DPI: 522 design
            // pixels become 783 at 144 DPI and 1044 at 192.
            EXPECT_EQ(client.right, MulDiv(designWidth, static_cast<int>(c.dpi), 96)) << where;
        }
        EXPECT_TRUE(bridge.CloseAndWait());
    }
}

// --- layout ---

// Pairs of sibling controls whose rectangles share a pixel.
std::vector<std::string> Overlaps(const Bridge& bridge, HWND page) {
    std::vector<HWND> controls;
    // Walks the page's direct children only, hidden ones included; controls nested deeper are not
    // compared.
    for (HWND c = GetWindow(page, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        controls.push_back(c);
    }
    std::vector<std::string> found;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Starting after i compares each pair once and no control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            RECT a{}, b{}, both{};
            GetWindowRect(controls[i], &a);
            GetWindowRect(controls[j], &b);
            // Touching edges do not count: a control that ends at x = 100 and one that starts
            // there share no pixel.
            if (IntersectRect(&both, &a, &b)) {
                found.push_back(Describe(bridge, controls[i]) + " " + Text(a) + " and " +
                                Describe(bridge, controls[j]) + " " + Text(b));
            }
        }
    }
    return found;
}

int WidthOf(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r.right - r.left;
}

TEST(WindowLayout, NoControlOverlapsAnotherAndThePathBoxesWiden) {
    for (DWORD value : {96u, 144u, 192u}) {
        ScreenDpiSetting dpi(value);
        TempDir dir(L"layout");
        Bridge bridge(dir);
        ASSERT_TRUE(bridge.WaitMainWindow());
        // Rectangles can be read from hidden windows too, so no page has to be brought to the
        // front.
        for (HWND page : Pages(bridge)) {
            EXPECT_EQ(Overlaps(bridge, page), std::vector<std::string>{}) << value << " DPI";
        }
        const int fldigi = WidthOf(bridge.PathEdit(0)), mrp40 = WidthOf(bridge.PathEdit(1));
        RECT r{};
        GetWindowRect(bridge.Window(), &r);
        // The window gains 100 design pixels: 100, 150 or 200 real ones at the three DPIs.
        const int wider = MulDiv(100, static_cast<int>(value), 96);
        SetWindowPos(bridge.Window(), nullptr, 0, 0, r.right - r.left + wider, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOMOVE);
        EXPECT_TRUE(WaitFor([&] { return WidthOf(bridge.PathEdit(0)) > fldigi; }, 2000));
        // The two path boxes share the gain equally, 75 pixels each out of 150 at 144 DPI; the
        // tolerance of 2 leaves room for rounding.
        EXPECT_NEAR(WidthOf(bridge.PathEdit(0)) - fldigi, wider / 2, 2) << value << " DPI";
        EXPECT_NEAR(WidthOf(bridge.PathEdit(1)) - mrp40, wider / 2, 2) << value << " DPI";
        // Checked again because a box that widens could run into its neighbour.
        for (HWND page : Pages(bridge)) {
            EXPECT_EQ(Overlaps(bridge, page), std::vector<std::string>{}) << value << " DPI, wider";
        }
        EXPECT_TRUE(bridge.CloseAndWait());
    }
}

}  // namespace
}  // namespace e2e
