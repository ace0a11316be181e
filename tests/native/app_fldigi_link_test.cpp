// Fldigi in any start order, and what the window says about the link: the ticks run from
// the start and poll Fldigi whenever its window is there; the status bar's first part
// names the link's state, its second the QSO saved last.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "main/poll_cycle.h"

namespace {

using app_testing::AppTest;
using app_testing::ScriptedFldigi;

class AppFldigiLink : public AppTest {
  protected:
    platform::memory::MemoryStatusBar& Bar() {
        return ui().Get<platform::memory::MemoryStatusBar>("StatusBar1");
    }
    std::string LinkText() { return Bar().PartText(0); }
    std::string ReverseCaption() { return Button("btnReverse").Caption(); }
    std::string LoggerCall() { return windows.Text(torvel.Field("TdxButtonEdit", 1)); }

    ScriptedFldigi fldigi;
    testing_support::NewQsoWindow torvel = AddTorvel();
};

TEST_F(AppFldigiLink, AFldigiRunningBeforeTheBridgeIsPolledFromTheFirstTick) {
    AddFldigiWindow();
    fldigi.SetText("log.get_call", "DL1ABC");
    Start();
    EXPECT_EQ(LinkText(), "Fldigi: not running");  // before the first tick looked

    ui().AdvanceTime(500);
    EXPECT_EQ(fldigi.Count("main.get_trx_status"), 1);
    EXPECT_EQ(LoggerCall(), "DL1ABC");
    EXPECT_EQ(LinkText(), "Fldigi: connected");
    EXPECT_EQ(TxRx().Caption(), "RX");
    EXPECT_TRUE(shell.starts.empty());
    EXPECT_TRUE(ui().GetTimer("Timer1").Enabled());
}

TEST_F(AppFldigiLink, AFldigiStartedByHandLaterIsPolledWithinASecondAndItsOldTextShown) {
    Start();
    ui().AdvanceTime(3000);
    EXPECT_TRUE(fldigi.Requests().empty());
    EXPECT_EQ(LinkText(), "Fldigi: not running");
    EXPECT_EQ(TxRx().Caption(), "--");
    EXPECT_EQ(ReverseCaption(), "Reverse");
    EXPECT_FALSE(ui().GetTimer("Timer1").Enabled());
    EXPECT_FALSE(Form().Closed());

    // Fldigi hands out what it decoded before the bridge looked, up to 4 KB at once.
    const std::string earlier(4096, 'e');
    fldigi.QueueRx(earlier);
    AddFldigiWindow();
    ui().AdvanceTime(1000);
    EXPECT_GE(fldigi.Count("main.get_trx_status"), 1);
    EXPECT_EQ(LinkText(), "Fldigi: connected");
    EXPECT_EQ(ReverseCaption(), "USB");
    std::string shown = Panel().Text();
    std::erase(shown, '\r');
    std::erase(shown, '\n');
    EXPECT_EQ(shown, earlier);
}

TEST_F(AppFldigiLink, OncePolledFldigiClosingClosesTheBridgeNeverBefore) {
    const auto window = AddFldigiWindow();
    companions::SetFldigiPort(app_testing::NothingListening());
    Start();
    windows.Remove(window);  // gone before any tick saw it
    ui().AdvanceTime(3000);
    EXPECT_FALSE(Form().Closed());

    AddFldigiWindow();
    ui().AdvanceTime(500);
    const auto again = windows.FindWindowA("fldigi", nullptr);
    windows.Remove(again);
    ui().AdvanceTime(1000);
    EXPECT_TRUE(Form().Closed());
}

TEST_F(AppFldigiLink, TheStatusBarFollowsTheLinkFromTickToTick) {
    Start();
    const std::uint16_t answering = companions::FldigiPort();
    const std::uint16_t nobody = app_testing::NothingListening();
    platform::WindowHandle window = 0;
    struct Step {
        const char* name;
        bool window;
        bool answers;  // else nothing listens on the port
        bool faults;   // every method answers with a fault
        std::string link, txRx, reverse;
    };
    const std::string noAnswer = "Fldigi: no answer on port " + std::to_string(nobody);
    // Until the first answer the box and the button show that nothing is known; after it
    // they keep what the ticks write (a failed reverse read gives "USB").
    const Step steps[] = {
        {"no window", false, true, false, "Fldigi: not running", "--", "Reverse"},
        {"window, refused", true, false, false, noAnswer, "--", "Reverse"},
        {"window, answers", true, true, false, "Fldigi: connected", "RX", "USB"},
        {"window, refused again", true, false, false, noAnswer, "RX", "USB"},
        {"window, answers again", true, true, false, "Fldigi: connected", "RX", "USB"},
        // A fault is an answer: Fldigi is there and talks.
        {"window, faults", true, true, true, "Fldigi: connected", "RX", "USB"},
        {"window gone", false, true, false, "Fldigi: not running", "", "USB"},
    };
    const char* const methods[] = {"main.get_trx_status", "main.get_reverse", "log.get_frequency",
                                   "modem.get_name",      "log.get_call",     "log.get_name",
                                   "log.get_qth",         "log.get_locator",  "log.get_rst_in",
                                   "log.get_rst_out"};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.window && window == 0) window = AddFldigiWindow();
        if (!step.window && window != 0) {
            windows.Remove(window);
            window = 0;
        }
        companions::SetFldigiPort(step.answers ? answering : nobody);
        if (step.faults) {
            for (const char* method : methods) fldigi.Fail(method);
        }
        app::TimerTimer();
        EXPECT_EQ(LinkText(), step.link);
        EXPECT_EQ(TxRx().Caption(), step.txRx);
        EXPECT_EQ(ReverseCaption(), step.reverse);
    }
    EXPECT_TRUE(ui().Messages().empty());
}

}  // namespace
