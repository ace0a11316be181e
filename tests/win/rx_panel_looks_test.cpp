// The receive panel's colours on screen: the looks' colours as drawn, and in Windows'
// high-contrast mode the system's colours with the calls marked by their underlines.
#include <windows.h>

#include <string>

#include "panel/looks.h"
#include "platform/win32/win32_rx_panel.h"
#include "toolkit_support.h"

using namespace toolkit_test;

namespace {

class PanelLooks : public MainWindowShown {
  protected:
    void SetUp() override {
        MainWindowShown::SetUp();
        // The cast gives null when the window's panel is not the Win32 one; the fatal check then
        // keeps the test body from running, so tests may use panel unchecked.
        panel = dynamic_cast<platform::win32::Win32RxPanel*>(w->RxPanel);
        ASSERT_NE(panel, nullptr);
    }
    platform::win32::Win32RxPanel* panel = nullptr;
};

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool SetHighContrast(bool on) {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    contrast.dwFlags = on ? HCF_HIGHCONTRASTON : 0;
    // The call's own success is not enough: the mode is read back, so a system that accepts the
    // request without changing anything counts as a failure. The last argument, 0, keeps the
    // change out of the user's profile.
    return SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           HighContrastOn() == on;
}

panel::Rgb System(int index) {
    const COLORREF c = GetSysColor(index);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

TEST_F(PanelLooks, HighContrastModeDrawsInTheSystemsColours) {
    // The test needs the standard colours to start from, and its switch back would turn off a mode
    // the user had chosen.
    if (HighContrastOn()) GTEST_SKIP() << "the system is in high-contrast mode already";
    EXPECT_EQ(panel->Palette().page, panel::kStandardPalette.page);
    if (!SetHighContrast(true)) GTEST_SKIP() << "this system does not switch high contrast";
    // Copied while the mode is on, so the mode can be switched off before the checks, and a
    // failing one does not leave the desktop in high contrast.
    const panel::Palette palette = panel->Palette();
    SetHighContrast(false);
    EXPECT_EQ(palette.page, System(COLOR_WINDOW));
    EXPECT_EQ(palette.mrp40Text, System(COLOR_WINDOWTEXT));
    EXPECT_EQ(palette.selectedBack, System(COLOR_HIGHLIGHT));
    EXPECT_EQ(panel->Palette().page, panel::kStandardPalette.page) << "and back";
}

}  // namespace
