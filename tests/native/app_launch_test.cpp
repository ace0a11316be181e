// "Start Fldigi" and "Start MRP40", from the menu and from Autostart, and what a start
// means for the poll timer.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "main/launch_handlers.h"

namespace {

using app_testing::AppTest;
using app_testing::ScriptedFldigi;

class AppLaunch : public AppTest {
  protected:
    bool PollTimerOn() { return ui().GetTimer("Timer").Enabled(); }
};

TEST_F(AppLaunch, StartFldigiHandsTheStoredPathToTheShellAndSwitchesThePollTimerOn) {
    struct Case {
        const char* name;
        std::string stored;  // the saved path, UTF-8; empty: none
        bool waterfallOnly;
        std::string file, parameters, folder;  // as the shell gets them (ANSI)
    };
    const Case cases[] = {
        {"in a folder", "D:\\Radio\\Fldigi\\fldigi.exe", false, "D:\\Radio\\Fldigi\\fldigi.exe", "",
         "D:\\Radio\\Fldigi"},
        {"in a root, waterfall only", "D:\\fldigi.exe", true, "D:\\fldigi.exe", "--wo", "D:\\"},
        {"non-ASCII", "C:\\Z\xC3\xBCrich\\fldigi.exe", false, "C:\\Z\xFCrich\\fldigi.exe", "",
         "C:\\Z\xFCrich"},
        {"nothing stored", "", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ignored;
        settings::SettingsClose(ignored);
        std::filesystem::remove(ConfigPath());
        if (!c.stored.empty()) WriteConfig("<Fldigi Value=\"" + c.stored + "\"/>");
        ResetModules();
        NewToolkit();
        shell.starts.clear();
        Start();
        // Typed but not saved: not used.
        Edit("edFldigiPath").Type("E:\\typed\\fldigi.exe");
        Box("cbWOnly").SetChecked(c.waterfallOnly);

        Item("mnuFldigi").Click();
        ASSERT_EQ(shell.starts.size(), 1u);
        EXPECT_EQ(shell.starts[0].file, c.file);
        EXPECT_EQ(shell.starts[0].parameters, c.parameters);
        EXPECT_EQ(shell.starts[0].directory, c.folder);
        EXPECT_EQ(companions::Launcher().WaterfallOnlyStarted, c.waterfallOnly);
        EXPECT_TRUE(PollTimerOn());
        EXPECT_TRUE(ui().Messages().empty());
    }
}

TEST_F(AppLaunch, StartFldigiDoesNothingWhileEitherDecoderRuns) {
    WriteConfig("<Fldigi Value=\"C:\\Fldigi\\fldigi.exe\"/>");
    Start();
    Box("cbWOnly").SetChecked(true);
    for (const char* running : {"MRP40", "Fldigi"}) {
        SCOPED_TRACE(running);
        const platform::WindowHandle window =
            std::string(running) == "MRP40" ? AddMrp40().window : AddFldigiWindow();
        Item("mnuFldigi").Click();
        EXPECT_TRUE(shell.starts.empty());
        EXPECT_FALSE(PollTimerOn());
        EXPECT_FALSE(companions::Launcher().WaterfallOnlyStarted);
        windows.Remove(window);
    }
}

TEST_F(AppLaunch, AFailedStartIsRaisedAndShownLeavingThePollTimerOff) {
    shell.answer = {false, 2, "The system cannot find the file specified."};
    WriteConfig("<Fldigi Value=\"C:\\gone\\fldigi.exe\"/><WO Value=\"True\"/>");
    Start();
    EXPECT_THROW(app::mnuFldigiClick(), companions::SystemError);

    // From the menu the application-wide handler shows it.
    Item("mnuFldigi").Click();
    ASSERT_EQ(ui().Messages().size(), 1u);
    EXPECT_EQ(ui().Messages()[0].text,
              "System error. Code: 2.\r\nThe system cannot find the file specified.");
    EXPECT_EQ(ui().Messages()[0].caption, "bridge");
    EXPECT_EQ(ui().Messages()[0].icon, platform::ui::MessageIcon::kError);
    EXPECT_FALSE(PollTimerOn());
    // The attempt's choice is kept.
    EXPECT_TRUE(companions::Launcher().WaterfallOnlyStarted);
}

TEST_F(AppLaunch, AutostartStartsFldigiWhenTheWindowIsShown) {
    WriteConfig("<Fldigi Value=\"C:\\Fldigi\\fldigi.exe\"/><AutoFldigi Value=\"True\"/>");
    Start();
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].file, "C:\\Fldigi\\fldigi.exe");
    EXPECT_TRUE(PollTimerOn());

    // Fldigi already running at the next start: nothing starts, no tick will run.
    AddFldigiWindow();
    Restart();
    EXPECT_EQ(shell.starts.size(), 1u);
    EXPECT_FALSE(PollTimerOn());

    // A failing start at show is reported and the window still opens.
    shell.answer = {false, 5, "Access is denied."};
    windows.Remove(windows.FindWindowA("fldigi", nullptr));
    Restart();
    ASSERT_EQ(ui().Messages().size(), 1u);
    EXPECT_EQ(ui().Messages()[0].text, "System error. Code: 5.\r\nAccess is denied.");
    EXPECT_TRUE(Form().Visible());
    EXPECT_FALSE(PollTimerOn());
}

TEST_F(AppLaunch, WithoutAStartOfOursNoTickEverRuns) {
    ScriptedFldigi fldigi;
    AddFldigiWindow();
    AddTorvel();
    Start();
    ui().AdvanceTime(5000);
    EXPECT_EQ(fldigi.Requests().size(), 0u);
    EXPECT_EQ(TxRx().Caption(), "");
    EXPECT_FALSE(ui().GetTimer("Timer1").Enabled());
}

TEST_F(AppLaunch, StartMrp40UsesThePathReadAtShowAndNeverThePollTimer) {
    WriteConfig("<MRP40 Value=\"C:\\MRP40\\MRP40v61.exe\"/>");
    Start();
    // Saving another path takes effect only at the next program start.
    Edit("edMRP40Path").Type("D:\\other\\MRP40.exe");
    Button("btnSave").Click();
    shell.onStart = [this] { AddMrp40(); };

    Item("mnuMRP").Click();
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].file, "C:\\MRP40\\MRP40v61.exe");
    EXPECT_EQ(shell.starts[0].parameters, "");
    EXPECT_EQ(shell.starts[0].directory, "");
    EXPECT_FALSE(PollTimerOn());
    EXPECT_TRUE(ui().Messages().empty());
}

TEST_F(AppLaunch, StartMrp40DoesNothingWhileFldigiRuns) {
    WriteConfig("<MRP40 Value=\"C:\\MRP40\\MRP40v61.exe\"/>");
    Start();
    AddFldigiWindow();
    Item("mnuMRP").Click();
    EXPECT_TRUE(shell.starts.empty());
}

}  // namespace
