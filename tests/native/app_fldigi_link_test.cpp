// Fldigi in any start order, and what the window says about the link: the ticks run from
// the start and poll Fldigi whenever its window is there; the status bar's first part
// names the link's state, its second the QSO saved last.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "main/poll_cycle.h"
#include "main/status_bar.h"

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

// The rule from what the tick knows to what the bar says.
TEST(FldigiLinkState, FollowsTheWindowAndTheLatestAnswer) {
    using companions::FldigiAnswer;
    using State = app::FldigiLinkState;
    struct Case {
        bool window;
        FldigiAnswer last;
        bool mrp40;
        State state;
        std::string text;
    };
    const Case cases[] = {
        {false, FldigiAnswer::kAnswered, false, State::kNotRunning, "Fldigi: not running"},
        {false, FldigiAnswer::kNone, true, State::kNotRunning, "MRP40: reading"},
        {true, FldigiAnswer::kNone, false, State::kNoAnswer, "Fldigi: no answer on port 7400"},
        {true, FldigiAnswer::kAnswered, false, State::kConnected, "Fldigi: connected"},
        // A fault in an answer that held values: Fldigi talks, one method failed.
        {true, FldigiAnswer::kFault, false, State::kConnected, "Fldigi: connected"},
        {true, FldigiAnswer::kNotFldigi, false, State::kNotFldigi,
         "Fldigi: port 7400 answers, but not as Fldigi"},
        {true, FldigiAnswer::kRefused, false, State::kNoAnswer, "Fldigi: no answer on port 7400"},
        {true, FldigiAnswer::kNoAnswer, true, State::kNoAnswer, "Fldigi: no answer on port 7400"},
    };
    for (const Case& c : cases) {
        companions::FldigiLinkRecord record;
        record.last = c.last;
        const State state = app::FldigiLinkStateOf(c.window, record);
        EXPECT_EQ(state, c.state) << c.text;
        EXPECT_EQ(app::LinkPartText(state, 7400, c.mrp40), c.text);
    }
}

// What the window shows on the tick after each change: the bar, the status box, the reverse
// button. Only an answer as Fldigi gives shows a state and makes the button work.
TEST_F(AppFldigiLink, TheWindowFollowsTheLinkFromTickToTick) {
    Start();
    const std::uint16_t answering = companions::FldigiPort();
    const std::uint16_t nobody = app_testing::NothingListening();
    const std::string html = "<html><body>Not Found</body></html>";
    loopback::LoopbackHttpServer webServer([&](const loopback::Request&) {
        return loopback::Reply{loopback::Reply::Kind::kSend,
                               "HTTP/1.1 404 Not Found\r\nContent-Length: " +
                                   std::to_string(html.size()) + "\r\n\r\n" + html};
    });
    loopback::LoopbackHttpServer faultsAll(
        [](const loopback::Request&) { return loopback::fldigi::Fault("unknown method"); });
    platform::WindowHandle window = 0;
    app_testing::Mrp40Window mrp40;
    struct Step {
        const char* name;
        bool window;
        std::uint16_t port;
        bool mrp40;
        std::string link, txRx, reverse;
        bool reverseWorks;
    };
    const auto port = [](std::uint16_t p) { return std::to_string(p); };
    const std::string noAnswer = "Fldigi: no answer on port " + port(nobody);
    // The box shows that nothing is known whenever Fldigi does not answer as Fldigi: before
    // the first answer, after one, and with its window gone, MRP40 read instead or not.
    const Step steps[] = {
        {"no window", false, answering, false, "Fldigi: not running", "--", "Reverse", false},
        {"MRP40 instead", false, answering, true, "MRP40: reading", "--", "Reverse", false},
        {"window, refused", true, nobody, false, noAnswer, "--", "Reverse", false},
        {"window, answers", true, answering, false, "Fldigi: connected", "RX", "USB", true},
        {"window, refused again", true, nobody, false, noAnswer, "--", "Reverse", false},
        {"window, answers again", true, answering, false, "Fldigi: connected", "RX", "USB", true},
        {"window, HTTP 404", true, webServer.Port(), false,
         "Fldigi: port " + port(webServer.Port()) + " answers, but not as Fldigi", "--", "Reverse",
         false},
        {"window, every method a fault", true, faultsAll.Port(), false,
         "Fldigi: port " + port(faultsAll.Port()) + " answers, but not as Fldigi", "--", "Reverse",
         false},
        {"window gone", false, answering, false, "Fldigi: not running", "--", "Reverse", false},
        {"MRP40 after Fldigi", false, answering, true, "MRP40: reading", "--", "Reverse", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.window && window == 0) window = AddFldigiWindow();
        if (!step.window && window != 0) {
            windows.Remove(window);
            window = 0;
        }
        if (step.mrp40 && mrp40.window == 0) mrp40 = AddMrp40();
        if (!step.mrp40 && mrp40.window != 0) {
            windows.Remove(mrp40.window);
            mrp40 = {};
        }
        companions::SetFldigiPort(step.port);
        // A decoder that starts is seen within the ticks that look for it.
        for (unsigned t = 0; t < (step.mrp40 ? app::kMrp40LookEveryTicks : 1); ++t) {
            app::TimerTimer();
        }
        EXPECT_EQ(LinkText(), step.link);
        EXPECT_EQ(TxRx().Caption(), step.txRx);
        EXPECT_EQ(ReverseCaption(), step.reverse);
        EXPECT_EQ(Button("btnReverse").Enabled(), step.reverseWorks);
    }
    EXPECT_TRUE(ui().Messages().empty());
}

// A start item does nothing while its program runs: it is greyed then.
TEST_F(AppFldigiLink, StartItemsAreGreyedWhileTheirProgramRuns) {
    WriteConfig(
        "<Fldigi Value=\"C:\\Fldigi\\fldigi.exe\"/><MRP40 Value=\"C:\\MRP40\\MRP40.exe\"/>");
    Start();
    EXPECT_TRUE(Item("mnuFldigi").Enabled());
    EXPECT_TRUE(Item("mnuMRP").Enabled());
    const auto mrp40 = AddMrp40();
    app::TimerTimer();
    EXPECT_TRUE(Item("mnuFldigi").Enabled()) << "it says why it starts nothing";
    EXPECT_FALSE(Item("mnuMRP").Enabled());
    windows.Remove(mrp40.window);
    const auto fldigiWindow = AddFldigiWindow();
    app::TimerTimer();
    EXPECT_FALSE(Item("mnuFldigi").Enabled());
    EXPECT_TRUE(Item("mnuMRP").Enabled());
    windows.Remove(fldigiWindow);
    app::TimerTimer();
    EXPECT_TRUE(Item("mnuFldigi").Enabled());
    // An empty path box greys its item, running or not.
    Edit("edFldigiPath").Type("");
    EXPECT_FALSE(Item("mnuFldigi").Enabled());
}

}  // namespace
