// "Start Fldigi" and "Start MRP40", from the menu and from Autostart, and what the
// operator is told when nothing could be started.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "main/launch_handlers.h"

namespace {

using app_testing::AppTest;
using app_testing::ScriptedFldigi;

// Drives the start menu items and the start at show against an in-memory window system and a shell
// that only records. Config.conf is written before Start(), because the launch path comes from the
// saved settings and not from the path boxes; the tests then compare shell.starts and the
// operator's messages with what is expected. A running decoder is just a window added to the
// fixture's window system. That window system and the shell outlive a rebuilt toolkit, so a test
// that runs the program several times must clear or replace their state itself, while messages
// start empty with each new toolkit.
class AppLaunch : public AppTest {
  protected:
    // This is the timer named "Timer", not the "Timer1" whose state the link tests check.
    bool PollTimerOn() { return ui().GetTimer("Timer").Enabled(); }
};

TEST_F(AppLaunch, StartFldigiHandsTheStoredPathToTheShell) {
    struct Case {
        const char* name;
        std::string stored;  // the saved path, UTF-8
        bool waterfallOnly;
        std::string file, parameters, folder;  // as the shell gets them (ANSI)
    };
    const Case cases[] = {
        {"in a folder", "D:\\Radio\\Fldigi\\fldigi.exe", false, "D:\\Radio\\Fldigi\\fldigi.exe", "",
         "D:\\Radio\\Fldigi"},
        {"in a root, waterfall only", "D:\\fldigi.exe", true, "D:\\fldigi.exe", "--wo", "D:\\"},
        {"non-ASCII", "C:\\Z\xC3\xBCrich\\fldigi.exe", false, "C:\\Z\xFCrich\\fldigi.exe", "",
         "C:\\Z\xFCrich"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ignored;
        // Ends the previous row's settings before the new Config.conf is written; closing writes
        // the settings, so the other order could put the old ones over this row's file. The first
        // row has no earlier run, hence the ignored result.
        settings::SettingsClose(ignored);
        WriteConfig("<Fldigi Value=\"" + c.stored + "\"/>");
        ResetModules();
        NewToolkit();
        shell.starts.clear();
        Start();
        // Typed but not saved: not used.
        Edit("edFldigiPath").Type("E:\\typed\\fldigi.exe");
        // Unlike the path, the tick counts without being saved: the click reads the box as it
        // stands and passes --wo.
        Box("cbWOnly").SetChecked(c.waterfallOnly);

        Item("mnuFldigi").Click();
        // An ASSERT, since the lines below index the first start; a failure leaves the whole test,
        // so later rows do not run.
        ASSERT_EQ(shell.starts.size(), 1u);
        EXPECT_EQ(shell.starts[0].file, c.file);
        EXPECT_EQ(shell.starts[0].parameters, c.parameters);
        EXPECT_EQ(shell.starts[0].directory, c.folder);
        EXPECT_EQ(companions::Launcher().WaterfallOnlyStarted, c.waterfallOnly);
        EXPECT_TRUE(PollTimerOn());
        EXPECT_TRUE(ui().Messages().empty());
    }
}

// What the operator is told when a start cannot be made, and that nothing else happens.
TEST_F(AppLaunch, AStartThatCannotBeMadeSaysWhyAndWhereToFixIt) {
    struct Case {
        const char* name;
        std::string config;
        bool mrp40Runs;
        // Success flag, system error code and system text. Rows with a successful answer are those
        // where the shell must not be asked at all.
        platform::ExecuteResult shellAnswer;
        const char* item;
        std::string message;
        platform::ui::MessageIcon icon;
    };
    using platform::ui::MessageIcon;
    const std::string fldigi = "<Fldigi Value=\"C:\\gone\\fldigi.exe\"/>";
    const std::string mrp40 = "<MRP40 Value=\"C:\\MRP40\\MRP40v61.exe\"/>";
    // Codes 2 and 3 both become "was not found" and drop the system's text; code 5 shows the
    // number and the text. A path never saved, or the other decoder running, is information and
    // not an error.
    const Case cases[] = {
        {"Fldigi's file not found",
         fldigi,
         false,
         {false, 2, "The system cannot find the file specified.\r\n"},
         "mnuFldigi",
         "Cannot start Fldigi: C:\\gone\\fldigi.exe was not found. Check \"Path to Fldigi\" on "
         "the Setting page and press Save Config.",
         MessageIcon::kError},
        {"Fldigi's folder not found",
         fldigi,
         false,
         {false, 3, "Path not found."},
         "mnuFldigi",
         "Cannot start Fldigi: C:\\gone\\fldigi.exe was not found. Check \"Path to Fldigi\" on "
         "the Setting page and press Save Config.",
         MessageIcon::kError},
        {"Fldigi refused",
         fldigi,
         false,
         {false, 5, "Access is denied.\r\n"},
         "mnuFldigi",
         "Cannot start Fldigi: C:\\gone\\fldigi.exe could not be started.\r\nSystem error 5: "
         "Access is denied.\r\nCheck \"Path to Fldigi\" on the Setting page and press Save "
         "Config.",
         MessageIcon::kError},
        {"Fldigi never saved",
         "",
         false,
         {true, 0, ""},
         "mnuFldigi",
         "Cannot start Fldigi: its path has not been saved yet. Press Save Config on the Setting "
         "page first, then Start Fldigi again.",
         MessageIcon::kInformation},
        {"MRP40 runs",
         fldigi,
         true,
         {true, 0, ""},
         "mnuFldigi",
         "Fldigi was not started: MRP40 is running, and the bridge reads one decoder at a time. "
         "Close MRP40 first, then Start Fldigi again.",
         MessageIcon::kInformation},
        {"MRP40's file not found",
         mrp40,
         false,
         {false, 2, "The system cannot find the file."},
         "mnuMRP",
         "Cannot start MRP40: C:\\MRP40\\MRP40v61.exe was not found. Check \"Path to MRP40\" "
         "on the Setting page and press Save Config.",
         MessageIcon::kError},
        {"MRP40 never saved",
         "",
         false,
         {true, 0, ""},
         "mnuMRP",
         "Cannot start MRP40: its path has not been saved yet. Press Save Config on the Setting "
         "page first, then Start MRP40 again.",
         MessageIcon::kInformation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ignored;
        settings::SettingsClose(ignored);
        WriteConfig(c.config);
        ResetModules();
        NewToolkit();
        shell.starts.clear();
        // The shell keeps its answer from row to row, so every row sets its own.
        shell.answer = c.shellAnswer;
        Start();
        // The menu item is enabled by the path box alone, saved or not.
        Edit("edFldigiPath").Type("E:\\typed\\fldigi.exe");
        // The typed paths also differ from the stored ones, so a message naming C:\gone or
        // C:\MRP40 shows that the saved path was tried.
        Edit("edMRP40Path").Type("E:\\typed\\MRP40.exe");
        // The window appears after Start() and no tick follows, so the click itself has to notice
        // MRP40.
        const platform::WindowHandle decoder = c.mrp40Runs ? AddMrp40().window : 0;

        Item(c.item).Click();
        ASSERT_EQ(ui().Messages().size(), 1u);
        EXPECT_EQ(ui().Messages()[0].text, c.message);
        EXPECT_EQ(ui().Messages()[0].caption, "Fldigi-->Torvel v1.1.3.3");
        EXPECT_EQ(ui().Messages()[0].icon, c.icon);
        // A refused start is still recorded, so failing rows count one; the others stop before the
        // shell and count none.
        EXPECT_EQ(shell.starts.size(), c.shellAnswer.ok ? 0u : 1u);
        // Left in place, the window would make MRP40 seem to run in the next row too.
        if (decoder != 0) windows.Remove(decoder);
    }
}

TEST_F(AppLaunch, StartFldigiStartsNothingWhileFldigiRunsAndSaysNothing) {
    WriteConfig("<Fldigi Value=\"C:\\Fldigi\\fldigi.exe\"/>");
    Start();
    Box("cbWOnly").SetChecked(true);
    // Added without a tick afterwards, so the item is not greyed yet and the click reaches the
    // handler's own check.
    AddFldigiWindow();
    Item("mnuFldigi").Click();
    EXPECT_TRUE(shell.starts.empty());
    // The box is ticked, but the flag tells of a start that was made, and here there was none.
    EXPECT_FALSE(companions::Launcher().WaterfallOnlyStarted);
    EXPECT_TRUE(ui().Messages().empty());
}

TEST_F(AppLaunch, AutostartStartsFldigiWhenTheWindowIsShown) {
    WriteConfig("<Fldigi Value=\"C:\\Fldigi\\fldigi.exe\"/><AutoFldigi Value=\"True\"/>");
    Start();
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].file, "C:\\Fldigi\\fldigi.exe");

    // Fldigi already running at the next start: nothing starts.
    AddFldigiWindow();
    // The restart saves and reloads the settings, so Autostart stays on. The recorded starts are
    // kept, so a count still at one means that nothing was added.
    Restart();
    EXPECT_EQ(shell.starts.size(), 1u);
    EXPECT_TRUE(ui().Messages().empty());

    // A failing start at show is reported and the window still opens.
    shell.answer = {false, 5, "Access is denied."};
    // With the window gone Autostart tries again, and this time meets the failing answer.
    windows.Remove(windows.FindWindowA("fldigi", nullptr));
    Restart();
    ASSERT_EQ(ui().Messages().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(ui().Messages()[0].text.rfind("Cannot start Fldigi: C:\\Fldigi\\fldigi.exe", 0), 0u);
    EXPECT_TRUE(Form().Visible());
}

// As with Fldigi, the path saved is the one used: typed alone it is not, saved it is, in
// the same run.
TEST_F(AppLaunch, StartMrp40UsesThePathSavedInThisRun) {
    WriteConfig("<MRP40 Value=\"C:\\MRP40\\MRP40v61.exe\"/>");
    Start();
    Edit("edMRP40Path").Type("D:\\other\\MRP40.exe");
    Item("mnuMRP").Click();
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].file, "C:\\MRP40\\MRP40v61.exe");

    Button("btnSave").Click();
    // The first start brought up no MRP40 window, which leaves the item usable for a second click;
    // from here on a start puts the window up.
    shell.onStart = [this] { AddMrp40(); };
    Item("mnuMRP").Click();
    ASSERT_EQ(shell.starts.size(), 2u);
    EXPECT_EQ(shell.starts[1].file, "D:\\other\\MRP40.exe");
    EXPECT_EQ(shell.starts[1].parameters, "");
    // MRP40 is started without a working folder, whereas Fldigi gets the folder of its executable.
    EXPECT_EQ(shell.starts[1].directory, "");
    EXPECT_TRUE(ui().Messages().empty());
}

// The advice works with the setting in force: with "Close with Fldigi" ticked, closing
// Fldigi would close the bridge and its menu with it.
TEST_F(AppLaunch, StartMrp40StartsNothingWhileFldigiRunsAndSaysWhy) {
    const std::string why =
        "MRP40 was not started: Fldigi is running, and the bridge reads one decoder at a time. ";
    struct Case {
        bool closeWithFldigi;
        std::string advice;
    };
    const Case cases[] = {
        {true,
         "Close Fldigi first. The bridge closes with Fldigi: untick \"Close with Fldigi\" on the "
         "Setting page to keep it open, then Start MRP40 again."},
        {false, "Close Fldigi first, then Start MRP40 again."},
    };
    WriteConfig("<MRP40 Value=\"C:\\MRP40\\MRP40v61.exe\"/>");
    Start();
    AddFldigiWindow();
    for (const Case& c : cases) {
        // The box is read at the click, saved or not, so one run can serve both rows.
        Box("cbCloseWithFldigi").SetChecked(c.closeWithFldigi);
        Item("mnuMRP").Click();
        EXPECT_TRUE(shell.starts.empty());
        ASSERT_FALSE(ui().Messages().empty());
        // Messages pile up over the two rows, so the latest is compared; as the advice differs, a
        // message left from the first row cannot pass for the second.
        EXPECT_EQ(ui().Messages().back().text, why + c.advice);
    }
}

}  // namespace
