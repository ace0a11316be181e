// The one reset of everything the program keeps. A holder it forgets carries one test
// case, or one simulated program start, into the next.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "fldigi_reads.h"
#include "main/log_moment.h"
#include "main/program_reset.h"
#include "xmlrpc/http_post.h"

namespace {

using app_testing::AppTest;
using app_testing::ScriptedFldigi;

class ProgramReset : public AppTest {};

TEST_F(ProgramReset, OneResetBringsEveryHolderBackToItsStart) {
    ScriptedFldigi fldigi;
    AddFldigiWindow();
    const auto torvel = AddTorvel();
    Start();  // settings open, hooks wired, main window built
    Box("cbOmniRig").SetChecked(true);
    app::State().RxHoldTicks = 5;
    app::State().SelectedWord = "DL1ABC";
    ASSERT_TRUE(companions::FldigiRunning());
    fldigi.Fail("log.get_call");
    fldigi_reads::Call();
    ASSERT_NE(companions::FldigiLink().last, companions::FldigiAnswer::kNone);
    companions::Mrp40Link().Mrp40TextLength = 9;
    companions::Mrp40Link().Mrp40Path = "C:\\MRP40\\MRP40.exe";
    companions::ChooseFldigiParameters(true);
    settings::SettingsWriteString("Settings", "Fldigi", "C:\\typed\\fldigi.exe");
    xmlrpc::SetReplyWaitLimitMsForTests(10);
    const std::uint16_t port = companions::FldigiPort();
    app::SetLogMoment({"20M", "CW", 1});

    app::ResetProgramState();

    EXPECT_EQ(app::State().RxHoldTicks, 0);
    EXPECT_EQ(app::State().SelectedWord, "");
    EXPECT_EQ(app::MainWindow().frmMain, nullptr);
    EXPECT_EQ(companions::FldigiWindow, 0u);
    EXPECT_EQ(companions::FldigiLink().last, companions::FldigiAnswer::kNone);
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, 0u);
    EXPECT_EQ(companions::Mrp40Link().Mrp40Path, "");
    EXPECT_FALSE(companions::Launcher().WaterfallOnlyStarted);
    EXPECT_EQ(xmlrpc::ReplyWaitLimitMs(), xmlrpc::kDefaultReplyWaitLimitMs);
    EXPECT_EQ(app::TheLogMoment(), app::LogMoment{});
    // The settings store is dropped unwritten.
    EXPECT_EQ(settings::SettingsReadString("Settings", "Fldigi", "none"), "none");
    std::string error;
    EXPECT_TRUE(settings::SettingsClose(error)) << error;
    EXPECT_EQ(ReadBytes(ConfigPath()).find("typed"), std::string::npos);
    // No hook is left: the rig menu is not asked, a save runs no step after the click.
    windows.ClearLog();
    fldigi.Forget();
    logger::LoggerRigMenuOn();
    EXPECT_TRUE(windows.Calls().empty());
    logger::SaveLoggerQso();
    EXPECT_EQ(windows.SentTo(torvel.toolbar).size(), 3u);
    EXPECT_TRUE(fldigi.Methods().empty());
    // Where Fldigi listens is not the program's to forget.
    EXPECT_EQ(companions::FldigiPort(), port);
}

}  // namespace
