// The main window under real keyboard input, at several DPIs and saved positions: keys
// never break it, Tab and Ctrl+Tab go where an operator expects, and the window is on
// screen. Keyboard cases run on a virtual desktop of their own, where windows are
// activated and focused as under a window manager.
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

constexpr WORD kKeyW = 'W';

struct KeyboardBridge {
    explicit KeyboardBridge(const wchar_t* tag) : dir(tag), bridge(dir, KeyboardDesktop::Name()) {}
    TempDir dir;
    Bridge bridge;
    bool Start() { return bridge.WaitMainWindow() != nullptr && Activate(bridge.Window()); }
    std::string Focus() { return Describe(bridge, FocusOf(bridge.Window())); }
};

class WindowKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!desktop_.Ready()) GTEST_SKIP() << "no virtual desktop";
    }
    KeyboardDesktop desktop_;
};

// No Fldigi answers here, so the reverse button is greyed and Tab passes it by.
const std::vector<std::string> kReceivingOrder = {"panel", "Clear", "Save QSO"};
const std::vector<std::string> kSettingOrder = {
    "Fldigi path",
    "...",
    "MRP40 path",
    "...",
    "Fldigi port",
    "Fldigi logbook",
    "...",
    "Freq from Fldigi",
    "Mode from Fldigi",
    "Start Fldigi - Waterfall Only (SWL only)",
    "Keep on top",
    "SWL Mode",
    "Control OmniRig",
    "Autostart Fldigi",
    "Speak new lines",
    "Close with Fldigi",
    "Save Config",
};
// With no QSO that waits for the operator's word, both of its buttons are greyed.
const std::vector<std::string> kQsosOrder = {"SysListView32 QSOs", "Torvel export", "..."};

// Tab from the first control round to it again, then Shift+Tab back round.
void ExpectTabOrder(KeyboardBridge& k, const std::vector<std::string>& order) {
    ASSERT_EQ(k.Focus(), order.front());
    std::vector<std::string> forward, backward;
    for (std::size_t i = 0; i < order.size(); ++i) {
        PressKeys({VK_TAB});
        forward.push_back(k.Focus());
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        PressKeys({VK_SHIFT, VK_TAB});
        backward.push_back(k.Focus());
    }
    std::vector<std::string> expectForward(order.begin() + 1, order.end());
    expectForward.push_back(order.front());
    const std::vector<std::string> expectBackward(order.rbegin(), order.rend());
    EXPECT_EQ(forward, expectForward);
    EXPECT_EQ(backward, expectBackward);
}

TEST_F(WindowKeys, TabGoesThroughEveryControlOfEachPageInOrder) {
    KeyboardBridge k(L"taborder");
    ASSERT_TRUE(k.Start());
    EXPECT_EQ(ActivePage(k.bridge), 0);
    ExpectTabOrder(k, kReceivingOrder);
    PressKeys({VK_CONTROL, VK_TAB});
    ASSERT_EQ(ActivePage(k.bridge), 1);
    ExpectTabOrder(k, kSettingOrder);
    PressKeys({VK_CONTROL, VK_TAB});
    ASSERT_EQ(ActivePage(k.bridge), 2);
    ExpectTabOrder(k, kQsosOrder);
    EXPECT_TRUE(k.bridge.CloseAndWait());
}

TEST_F(WindowKeys, PageKeysSwitchPagesAndTakeTheFocusAlong) {
    KeyboardBridge k(L"pagekeys");
    ASSERT_TRUE(k.Start());
    struct Case {
        std::initializer_list<WORD> keys;
        const char* name;
        int page;
        const char* focus;
    };
    const Case cases[] = {
        {{VK_CONTROL, VK_TAB}, "Ctrl+Tab", 1, "Fldigi path"},
        {{VK_CONTROL, VK_TAB}, "Ctrl+Tab", 2, "SysListView32 QSOs"},
        {{VK_CONTROL, VK_TAB}, "Ctrl+Tab round the end", 0, "panel"},
        {{VK_CONTROL, VK_SHIFT, VK_TAB}, "Ctrl+Shift+Tab round the start", 2, "SysListView32 QSOs"},
        {{VK_CONTROL, VK_SHIFT, VK_TAB}, "Ctrl+Shift+Tab", 1, "Fldigi path"},
        {{VK_CONTROL, VK_NEXT}, "Ctrl+PgDn", 2, "SysListView32 QSOs"},
        {{VK_CONTROL, VK_PRIOR}, "Ctrl+PgUp", 1, "Fldigi path"},
        {{VK_MENU, 'R'}, "Alt+R", 0, "panel"},
        {{VK_MENU, 'T'}, "Alt+T", 2, "SysListView32 QSOs"},
        {{VK_MENU, 'S'}, "Alt+S", 1, "Fldigi path"},
        {{VK_MENU, 'R'}, "Alt+R", 0, "panel"},
    };
    for (const Case& c : cases) {
        PressKeys(c.keys);
        EXPECT_EQ(ActivePage(k.bridge), c.page) << c.name;
        EXPECT_EQ(k.Focus(), c.focus) << c.name;
    }
    EXPECT_TRUE(k.bridge.CloseAndWait());
}

TEST_F(WindowKeys, AccessKeysAreUniqueOnEachPageAndWork) {
    KeyboardBridge k(L"accesskeys");
    ASSERT_TRUE(k.Start());
    const std::vector<HWND> pages = Pages(k.bridge);
    ASSERT_EQ(pages.size(), 3u);
    for (HWND page : pages) {
        std::set<char> seen = {'F', 'M', 'R', 'S', 'T'};  // the menu bar's and the tabs'
        for (HWND control : Descendants(page)) {
            const char key = ui_rules::AccessKeyOf(Utf8(TextOf(control)));
            if (key == 0) continue;
            EXPECT_TRUE(seen.insert(key).second)
                << "Alt+" << key << " twice, on " << Describe(k.bridge, control);
        }
    }
    PressKeys({VK_MENU, 'S'});
    HWND onTop = k.bridge.Control(L"Button", L"&Keep on top");
    ASSERT_NE(onTop, nullptr);
    const bool before = IsChecked(onTop);
    PressKeys({VK_MENU, 'K'});
    EXPECT_NE(IsChecked(onTop), before) << "Alt+K";
    PressKeys({VK_MENU, 'H'});
    EXPECT_EQ(k.Focus(), "MRP40 path") << "Alt+H, the label's key";
    EXPECT_TRUE(k.bridge.CloseAndWait());
}

TEST_F(WindowKeys, EscEnterAndCtrlWInEveryControlLeaveEveryControlInPlace) {
    KeyboardBridge k(L"keys");
    ASSERT_TRUE(k.Start());
    const std::set<HWND> before = AllControls(k.bridge);
    for (const auto* order : {&kReceivingOrder, &kSettingOrder, &kQsosOrder}) {
        for (const std::string& name : *order) {
            ASSERT_EQ(k.Focus(), name);
            HWND control = FocusOf(k.bridge.Window());
            PressKeys({VK_ESCAPE});
            // Enter presses a focused push button, as in every Windows dialog.
            const bool pushButton =
                ClassOf(control) == L"Button" &&
                (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
            if (!pushButton) PressKeys({VK_RETURN});
            PressKeys({VK_CONTROL, kKeyW});
            EXPECT_EQ(AllControls(k.bridge), before) << "keys in " << name;
            EXPECT_TRUE(IsWindowVisible(k.bridge.Window())) << name;
            EXPECT_EQ(k.Focus(), name) << "the focus stays";
            PressKeys({VK_TAB});
        }
        PressKeys({VK_CONTROL, VK_TAB});
    }
    // Alt+F4 in a control closes the program the form's way: the geometry is saved.
    ASSERT_EQ(k.Focus(), "panel");
    PressKeys({VK_MENU, VK_F4});
    DWORD code = 1;
    EXPECT_TRUE(k.bridge.Proc().WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(std::filesystem::exists(k.dir.File(L"FldigiTorvel.xml")));
}

// Screenshots of every page at each DPI, with the access keys shown, into the folder
// that BRIDGE_SHOTS names; skipped without it.
TEST_F(WindowKeys, Screenshots) {
    wchar_t folder[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"BRIDGE_SHOTS", folder, MAX_PATH) == 0) GTEST_SKIP();
    // The access keys underlined at all times, as when an operator holds Alt.
    BOOL cues = FALSE;
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0);
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<PVOID>(TRUE), 0);
    for (DWORD value : {96u, 144u, 192u}) {
        ScreenDpiSetting dpi(value);
        KeyboardBridge k(L"shots");
        ASSERT_TRUE(k.Start());
        SetWindowPos(k.bridge.Window(), nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        for (const wchar_t* page : {L"receiving", L"setting", L"qsos"}) {
            Sleep(300);
            EXPECT_TRUE(SaveScreen(std::wstring(folder) + L"\\" + page + L"-" +
                                   std::to_wstring(value) + L".bmp"));
            PressKeys({VK_CONTROL, VK_TAB});
        }
        EXPECT_TRUE(k.bridge.CloseAndWait());
    }
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0,
                          reinterpret_cast<PVOID>(static_cast<INT_PTR>(cues)), 0);
}

}  // namespace
}  // namespace e2e
