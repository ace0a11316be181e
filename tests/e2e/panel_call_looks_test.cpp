// One call of each status in the receive panel, from a Fldigi logbook that makes each for
// fldigi-sim's band and mode (20 m, BPSK31), and the key to their looks on the Setting page,
// at 96 and 192 DPI: each call carries its status's colours and its cue (an underline, a
// dotted one for a call worked before, bold for Fldigi's call), and the key shows every
// status's colours in the order it names them. The screenshots are kept in the build folder
// (e2e-screens/call-looks-<dpi>.png and call-key-<dpi>.png) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/keyboard_session.h"
#include "e2e/support/screen_capture.h"
#include "e2e/support/windows_probe.h"
#include "panel/call_legend.h"

namespace e2e {
namespace {

using platform::ui::CallStatus;

COLORREF Colour(panel::Rgb rgb) { return RGB(rgb.r, rgb.g, rgb.b); }

// A QSO in Fldigi's logbook before the bridge starts.
struct LoggedQso {
    const char* call;
    const char* khz;
    const char* modem;
};

// What the log must make of each call heard on 20 m in BPSK31, in the key's order.
struct HeardCall {
    const wchar_t* call;
    CallStatus status;
};

// England worked on 20 m in RTTY only, France on 40 m only, the Czech Republic and Poland on
// 20 m in BPSK31 (SP5ABC on 40 m), DL1ABC on 20 m in BPSK31.
const LoggedQso kLogbook[] = {
    {"F6XYZ", "7040", "BPSK31"},   {"G4XYZ", "14080", "RTTY"},   {"OK1XYZ", "14070", "BPSK31"},
    {"SP9XYZ", "14070", "BPSK31"}, {"SP5ABC", "7040", "BPSK31"}, {"DL1ABC", "14070", "BPSK31"},
};
const HeardCall kHeard[] = {
    {L"VP8ABC", CallStatus::kNewOne}, {L"F5ABC", CallStatus::kNewBand},
    {L"G3ABC", CallStatus::kNewMode}, {L"OK2ABC", CallStatus::kNewCall},
    {L"SP5ABC", CallStatus::kWorked}, {L"DL1ABC", CallStatus::kDupe},
    {L"ON4ABC", CallStatus::kNewOne},  // Fldigi's call
};
constexpr const wchar_t* kFldigiCall = L"ON4ABC";

class PanelCallLooks : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!desktop_.Ready()) GTEST_SKIP() << "no virtual desktop";
        InstallWin32Backends();
        CloseWindowsOf(L"fldigi", L"");
        std::filesystem::create_directories(shots_);
    }
    void TearDown() override { CloseWindowsOf(L"fldigi", L""); }

    // fldigi-sim on the bridge's desktop (the bridge finds Fldigi's window there), with the
    // logbook filled, back on 20 m in BPSK31 with Fldigi's call entered.
    Process StartFldigiWithLogbook(const std::wstring& logbook) {
        Process fldigi(BinDir() + L"\\fldigi-sim.exe", {L"--logbook", logbook}, L"",
                       KeyboardDesktop::Name());
        EXPECT_TRUE(sim_.WaitAnswering(15000)) << "fldigi-sim did not answer";
        for (const LoggedQso& qso : kLogbook) {
            sim_.Call("sim.set_frequency", qso.khz);
            sim_.Call("modem.set_by_name", qso.modem);
            sim_.Call("log.set_call", qso.call);
            sim_.Call("sim.log_qso");
        }
        sim_.Call("sim.set_frequency", "14070");
        sim_.Call("modem.set_by_name", "BPSK31");
        sim_.Call("log.set_call", Utf8(kFldigiCall));
        return fldigi;
    }

    std::filesystem::path Shot(const std::string& name, DWORD dpi) const {
        return shots_ / (name + "-" + std::to_string(dpi) + ".png");
    }

    KeyboardDesktop desktop_;
    FldigiSimControl sim_;
    const std::filesystem::path shots_ = std::filesystem::path(BinDir()) / ".." / "e2e-screens";
};

// The screen rectangle of a word in the panel: from its first character to the one after
// it, as high as a row (the panel's lines, one row each, lie a row apart).
RECT WordBox(HWND panel, const std::wstring& shown, const std::wstring& word) {
    const auto place = [&](std::size_t index) {
        const LRESULT at = SendMessageW(panel, EM_POSFROMCHAR, index, 0);
        POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
        ClientToScreen(panel, &p);
        return p;
    };
    const std::size_t start = shown.find(word);
    const POINT from = place(start), to = place(start + word.size());
    const POINT below = place(shown.find(L"\r\n", start) + 2);
    return {from.x, from.y, to.x, below.y};
}

TEST_F(PanelCallLooks, EachCallShowsItsStatusAndTheKeyShowsThemAllAt96And192Dpi) {
    const panel::Palette& palette = panel::kStandardPalette;
    for (const DWORD dpi : {96u, 192u}) {
        SCOPED_TRACE(std::to_string(dpi) + " DPI");
        ScreenDpiSetting setting(dpi);
        TempDir dir(L"calllooks");
        const std::wstring logbook = dir.File(L"logbook.adi");
        Process fldigi = StartFldigiWithLogbook(logbook);
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"),
                                   ConfigWith(FldigiLogbookKey(logbook) +
                                              "<Freq Value=\"True\"/><Mode Value=\"True\"/>")));
        auto bridge = std::make_unique<Bridge>(dir, KeyboardDesktop::Name());
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
        SetWindowPos(bridge->Window(), HWND_TOP, 10, 10, 0, 0, SWP_NOSIZE);
        ASSERT_TRUE(Activate(bridge->Window()));
        HWND panel = bridge->Panel();
        ASSERT_NE(panel, nullptr);
        // A few ticks: the bridge has polled the band and mode and read the logbook.
        Sleep(2000);
        sim_.Call("sim.queue_rx", "CQ DE VP8ABC F5ABC G3ABC OK2ABC\nSP5ABC DL1ABC ON4ABC K\nTNX\n");
        ASSERT_TRUE(
            WaitFor([&] { return TextOf(panel).find(L"TNX") != std::wstring::npos; }, 10000))
            << Utf8(TextOf(panel));
        Sleep(1000);

        RECT window{};
        GetWindowRect(bridge->Window(), &window);
        const ScreenCapture looks(window);
        EXPECT_TRUE(looks.SavePng(Shot("call-looks", dpi).wstring()));
        const std::wstring shown = TextOf(panel);
        const int thickness = std::max(1, MulDiv(1, static_cast<int>(dpi), 96));
        int newOneInk = 0, fldigiCallInk = 0;
        for (const HeardCall& heard : kHeard) {
            SCOPED_TRACE(Utf8(heard.call));
            const bool strong = std::wstring(heard.call) == kFldigiCall;
            const bool worked =
                heard.status == CallStatus::kWorked || heard.status == CallStatus::kDupe;
            const panel::Colours colours =
                panel::ColoursOf({.call = strong   ? panel::CallLook::kFldigiCall
                                          : worked ? panel::CallLook::kWorkedBefore
                                                   : panel::CallLook::kCall,
                                  .status = heard.status},
                                 palette);
            const RECT box = WordBox(panel, shown, heard.call);
            const int area = (box.right - box.left) * (box.bottom - box.top);
            ASSERT_GT(area, 0);
            // The status's background under most of the word; the text in its colour.
            EXPECT_GT(looks.CountOf(Colour(colours.back), box), area / 2)
                << panel::StatusName(heard.status);
            const RECT above{box.left, box.top, box.right, box.bottom - thickness};
            const int ink = looks.CountOf(Colour(colours.text), above);
            EXPECT_GT(ink, area / 20);
            // The cue along the row's foot: a whole line, or one of dots.
            const RECT foot{box.left, box.bottom - thickness, box.right, box.bottom};
            const int cue = looks.CountOf(Colour(colours.text), foot);
            const int length = (foot.right - foot.left) * thickness;
            if (worked) {
                EXPECT_GT(cue, length / 3) << "dotted underline";
                EXPECT_LT(cue, length * 2 / 3) << "dotted underline";
            } else {
                EXPECT_GE(cue, length * 9 / 10) << "underline";
            }
            if (heard.status == CallStatus::kNewOne) (strong ? fldigiCallInk : newOneInk) = ink;
        }
        // Two new ones of six letters each: Fldigi's in bold has more ink.
        EXPECT_GT(fldigiCallInk * 10, newOneInk * 12) << "Fldigi's call in bold";

        // The key on the Setting page: every status's colours, left to right in its order,
        // its words naming each.
        PressKeys({VK_CONTROL, VK_TAB});
        const std::wstring words = platform::win32::Utf8ToUtf16(panel::LegendInWords());
        HWND key = bridge->Control(L"Static", words);
        ASSERT_NE(key, nullptr) << "no key to the calls' looks";
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(key) != FALSE; }, 3000));
        Sleep(500);
        const ScreenCapture page(window);
        EXPECT_TRUE(page.SavePng(Shot("call-key", dpi).wstring()));
        RECT keyBox{}, pageBox{};
        GetWindowRect(key, &keyBox);
        GetWindowRect(GetParent(key), &pageBox);
        EXPECT_TRUE(keyBox.left >= pageBox.left && keyBox.right <= pageBox.right &&
                    keyBox.bottom <= pageBox.bottom)
            << "the key lies whole on its page";
        int previousLeft = keyBox.left;
        for (const panel::LegendEntry& entry : panel::LegendEntries()) {
            SCOPED_TRACE(entry.name);
            if (entry.look.call == panel::CallLook::kFldigiCall) continue;  // a new call's colour
            const COLORREF back = Colour(panel::ColoursOf(entry.look, palette).back);
            int left = keyBox.right;
            for (int y = keyBox.top; y < keyBox.bottom; ++y) {
                for (int x = keyBox.left; x < left; ++x) {
                    if (page.At(x, y) == back) left = x;
                }
            }
            EXPECT_GT(page.CountOf(back, keyBox), 20 * static_cast<int>(dpi / 96))
                << "the key shows the colour";
            EXPECT_GT(left, previousLeft) << "in the key's order";
            previousLeft = left;
            EXPECT_NE(words.find(platform::win32::Utf8ToUtf16(entry.name)), std::wstring::npos);
        }

        // At the window's narrowest every name stays whole: nothing is drawn up to the key's
        // right edge.
        SetWindowPos(bridge->Window(), nullptr, 0, 0, 100, window.bottom - window.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        RECT narrow{};
        EXPECT_TRUE(WaitFor(
            [&] {
                GetWindowRect(key, &narrow);
                return narrow.right - narrow.left < keyBox.right - keyBox.left;
            },
            3000));
        Sleep(500);
        GetWindowRect(key, &narrow);
        const ScreenCapture narrowKey(narrow);
        EXPECT_TRUE(narrowKey.SavePng(Shot("call-key-narrow", dpi).wstring()));
        const RECT edge{narrow.right - 1, narrow.top, narrow.right, narrow.bottom};
        EXPECT_EQ(narrowKey.CountOf(GetSysColor(COLOR_BTNFACE), edge), narrow.bottom - narrow.top)
            << "the key's last name is cut";

        EXPECT_TRUE(bridge->CloseAndWait(5000));
        fldigi.Kill();
    }
}

}  // namespace
}  // namespace e2e
