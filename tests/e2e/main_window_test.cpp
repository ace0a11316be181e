// The real program, started in a fresh folder and driven from this process.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/support/bridge.h"
#include "e2e/support/windows_probe.h"

namespace e2e {
namespace {

// Checks the bridge's main window from outside its process: what a first start shows, what a
// restart brings back, and how the program ends when Config.conf cannot be read or written. Each
// test works in a TempDir of its own, and files the program is to find are put in place before
// Bridge starts it. What the program leaves on disk is read only once its process has ended. The
// restart tests run two Bridge objects in turn on the same folder. The captions listed here are
// the check boxes that a first start must show unticked.
const wchar_t* const kCheckBoxes[] = {
    L"Freq from Fldigi", L"Mode from Fldigi", L"Start Fldigi - Waterfall Only (SWL only)",
    L"Keep on top",      L"SWL Mode",         L"Control OmniRig",
    L"Autostart Fldigi",
};

// Whether a message box shows a text holding part.
bool BoxSays(HWND box, const std::wstring& part) {
    for (HWND child : Descendants(box)) {
        // A part is enough, because a message can go on after the text looked for, as the one
        // about a damaged Config.conf does with a second line of advice.
        if (TextOf(child).find(part) != std::wstring::npos) return true;
    }
    return false;
}

TEST(MainWindow, FirstStartShowsEmptyPathsAndUncheckedBoxes) {
    TempDir dir(L"first");
    Bridge bridge(dir);
    ASSERT_TRUE(bridge.WaitMainWindow());
    EXPECT_EQ(TextOf(bridge.PathEdit(0)), L"");
    EXPECT_EQ(TextOf(bridge.PathEdit(1)), L"");
    for (const wchar_t* caption : kCheckBoxes) {
        HWND box = bridge.Control(L"Button", caption);
        ASSERT_NE(box, nullptr) << caption;
        EXPECT_FALSE(IsChecked(box)) << caption;
    }
    // Starts at 1 so that an exit code that was never filled in cannot pass for the expected 0.
    DWORD code = 1;
    ASSERT_TRUE(bridge.CloseAndWait(10000, &code));
    EXPECT_EQ(code, 0u);
    // Nothing was saved, so nothing is written.
    EXPECT_FALSE(std::filesystem::exists(dir.File(L"Config.conf")));
}

TEST(MainWindow, SavedSettingsSurviveARestart) {
    TempDir dir(L"save");
    const std::wstring fldigiPath = L"C:\\Radio\\Zürich\\fldigi.exe";
    {
        Bridge bridge(dir);
        ASSERT_TRUE(bridge.WaitMainWindow());
        SetTextOf(bridge.PathEdit(0), fldigiPath);
        SetTextOf(bridge.PathEdit(1), L"C:\\MRP40\\MRP40v61.exe");
        // One click toggles a box, and in a fresh folder both start unticked, so this leaves them
        // ticked.
        Click(bridge.Control(L"Button", L"Freq from Fldigi"));
        Click(bridge.Control(L"Button", L"SWL Mode"));
        Click(bridge.Control(L"Button", L"Save Config"));
        // The process must be gone before the second Bridge starts: a second start beside a
        // running bridge only brings that one forward and ends.
        ASSERT_TRUE(bridge.CloseAndWait());
    }
    const std::string conf = ReadFileBytes(dir.File(L"Config.conf"));
    // With position 0, rfind can match only at the very start, so nothing may stand before the
    // declaration.
    EXPECT_EQ(conf.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << conf;
    EXPECT_NE(conf.find("<CONFIG>"), std::string::npos) << conf;
    EXPECT_NE(conf.find("<Freq Value=\"True\""), std::string::npos) << conf;
    EXPECT_NE(conf.find("<Mode Value=\"False\""), std::string::npos) << conf;
    // The two bytes C3 BC are the letter ü in UTF-8, which ties the path's encoding to the one the
    // declaration names.
    EXPECT_NE(conf.find("Z\xC3\xBCrich"), std::string::npos) << conf;

    Bridge again(dir);
    ASSERT_TRUE(again.WaitMainWindow());
    EXPECT_EQ(TextOf(again.PathEdit(0)), fldigiPath);
    EXPECT_EQ(TextOf(again.PathEdit(1)), L"C:\\MRP40\\MRP40v61.exe");
    EXPECT_TRUE(IsChecked(again.Control(L"Button", L"Freq from Fldigi")));
    EXPECT_TRUE(IsChecked(again.Control(L"Button", L"SWL Mode")));
    EXPECT_FALSE(IsChecked(again.Control(L"Button", L"Mode from Fldigi")));
    EXPECT_TRUE(again.CloseAndWait());
}

TEST(MainWindow, MalformedConfigShowsTheMessageAndEndsWithZero) {
    TempDir dir(L"malformed");
    // Neither element is closed, so this is not well-formed XML.
    ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"), "<CONFIG><Settings>"));
    Bridge bridge(dir);
    // #32770 is the window class Windows gives its dialogs, message boxes included.
    HWND box = WaitTopLevel(bridge.Proc().Id(), L"#32770", L"", 15000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), L"FldigiTorvel");
    const std::wstring message = L"Unable to open configuration file " + dir.File(L"Config.conf");
    EXPECT_TRUE(WaitFor([&] { return BoxSays(box, message); }, 5000));
    HWND main = FindTopLevel(bridge.Proc().Id(), L"", kBridgeTitle);
    // Either is accepted: no main window made yet, or one made but not shown.
    EXPECT_TRUE(main == nullptr || !IsWindowVisible(main));
    Click(FindDescendant(box, L"Button", L"OK"));
    DWORD code = 1;
    ASSERT_TRUE(bridge.Proc().WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);
}

TEST(MainWindow, GeometrySurvivesARestart) {
    TempDir dir(L"geometry");
    RECT before{};
    {
        Bridge bridge(dir);
        ASSERT_TRUE(bridge.WaitMainWindow());
        SetWindowPos(bridge.Window(), nullptr, 100, 120, 640, 420, SWP_NOZORDER);
        Sleep(200);
        // The rectangle is read back instead of taken from the numbers above, since a window may
        // adjust the size it is asked for.
        GetWindowRect(bridge.Window(), &before);
        ASSERT_TRUE(bridge.CloseAndWait());
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File(L"FldigiTorvel.xml")));
    Bridge again(dir);
    ASSERT_TRUE(again.WaitMainWindow());
    RECT after{};
    GetWindowRect(again.Window(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    // Sizes are compared as differences: a left edge of 100 and a right edge of 740 give a width
    // of 640.
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_TRUE(again.CloseAndWait());
}

// The operator's logbook is theirs: Fldigi's worked-before and dupe check live in it.
TEST(MainWindow, FldigisLogbookStaysAsItIs) {
    const std::filesystem::path logs =
        std::filesystem::path(ProfileFolder()) / "fldigi.files" / "logs";
    std::filesystem::create_directories(logs);
    const std::filesystem::path logbook = logs / "logbook.adi";
    // The number in each tag is the length of its value: 4 for TEST, 5 for OK1AA.
    const std::string records = "<CALL:4>TEST<EOR>\n<CALL:5>OK1AA<EOR>\n";
    ASSERT_TRUE(WriteFileBytes(logbook.wstring(), records));
    TempDir dir(L"logbook");
    Bridge bridge(dir);
    ASSERT_TRUE(bridge.WaitMainWindow());
    Sleep(1500);  // three ticks
    EXPECT_TRUE(bridge.CloseAndWait());
    // Compared byte for byte, so even a rewrite with the same records but other line ends would
    // fail.
    EXPECT_EQ(ReadFileBytes(logbook.wstring()), records);
}

TEST(MainWindow, ReadOnlyConfigAtExitGivesTheMessageAndLosesNothingElse) {
    TempDir dir(L"readonly");
    const std::string old =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CONFIG><Settings><Freq Value=\"False\"/>"
        "</Settings></CONFIG>\n";
    const std::wstring conf = dir.File(L"Config.conf");
    ASSERT_TRUE(WriteFileBytes(conf, old));
    // Set after the file is written, because the attribute would refuse this process's own write
    // too.
    SetFileAttributesW(conf.c_str(), FILE_ATTRIBUTE_READONLY);
    Bridge bridge(dir);
    ASSERT_TRUE(bridge.WaitMainWindow());
    Click(bridge.Control(L"Button", L"Freq from Fldigi"));
    Click(bridge.Control(L"Button", L"Save Config"));
    // Posted, so that this process is free to answer the box that comes up while the window
    // closes.
    PostMessageW(bridge.Window(), WM_CLOSE, 0, 0);
    HWND box = WaitTopLevel(bridge.Proc().Id(), L"#32770", L"", 10000);
    ASSERT_NE(box, nullptr) << "no message about the unwritable Config.conf";
    // The box may be found before its text is in place.
    EXPECT_TRUE(WaitFor([&] { return BoxSays(box, L"Config.conf"); }, 5000));
    Click(FindDescendant(box, L"Button", L"OK"));
    DWORD code = 1;
    ASSERT_TRUE(bridge.Proc().WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);
    // The old file says False and the click made it True, so a write that got through would show
    // here.
    EXPECT_EQ(ReadFileBytes(conf), old);
    EXPECT_TRUE(std::filesystem::exists(dir.File(L"FldigiTorvel.xml")));
    // Windows does not delete a file while it is read-only, so the attribute is cleared before the
    // folder is done with.
    SetFileAttributesW(conf.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace e2e
