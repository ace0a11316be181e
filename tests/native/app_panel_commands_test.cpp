// "Clear" and the reverse button beside the receive panel.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "app_scripted_fldigi.h"
#include "main/rx_text.h"

namespace {

using app_testing::AppTest;
using app_testing::ScriptedFldigi;

class AppPanel : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
    }
    ScriptedFldigi fldigi;
};

TEST_F(AppPanel, ClearEmptiesThePanelSwitchesReceivingOnAndClearsWhatRuns) {
    struct Case {
        bool receiving;
        bool fldigiRuns;
        bool mrp40Runs;
    };
    const Case cases[] = {
        {true, false, false}, {false, false, false}, {true, true, false},
        {false, false, true}, {true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.receiving << c.fldigiRuns << c.mrp40Runs);
        const platform::WindowHandle fldigiWindow = c.fldigiRuns ? AddFldigiWindow() : 0;
        const auto mrp40 = c.mrp40Runs ? AddMrp40() : app_testing::Mrp40Window{};
        if (c.mrp40Runs) windows.SetText(mrp40.text, "CQ CQ");
        app::AddText(*app::MainWindow().RxPanel, "old line\r\nopen");
        Item("mnuRxEnable").SetChecked(c.receiving);
        auto& s = app::State();
        s.RxHoldTicks = c.receiving ? 4 : app::kReceivingOff;
        s.PendingRxText = "pending\xC3\xA9";
        companions::FldigiRxHeld() =
            "\xE2\x82";  // the start of a character Fldigi has not finished
        fldigi.Forget();

        Button("btnClear").Click();
        EXPECT_EQ(Panel().LineCount(), 0);
        EXPECT_TRUE(Item("mnuRxEnable").Checked());
        // Switched on again: what piled up is discarded. Already on: it is kept.
        EXPECT_EQ(s.PendingRxText, c.receiving ? "pending\xC3\xA9" : "");
        EXPECT_EQ(companions::FldigiRxHeld(), c.receiving ? "\xE2\x82" : "");
        EXPECT_EQ(s.RxHoldTicks, c.receiving ? 4 : 0);
        EXPECT_EQ(fldigi.Methods(), c.fldigiRuns ? std::vector<std::string>{"text.clear_rx"}
                                                 : std::vector<std::string>{});
        if (c.mrp40Runs) {
            EXPECT_EQ(windows.Text(mrp40.text), " ");
        }

        if (fldigiWindow != 0) windows.Remove(fldigiWindow);
        if (mrp40.window != 0) windows.Remove(mrp40.window);
    }
}

TEST_F(AppPanel, ReverseSendsTheOppositeOfTheLastReadStateAndShowsIt) {
    AddFldigiWindow();
    AddTorvel();
    Button("btnReverse").Click();
    Button("btnReverse").Click();  // no tick between: the same state again
    EXPECT_EQ(Button("btnReverse").Caption(), "LSB");
    EXPECT_FALSE(app::State().ReverseOn);

    fldigi.Set("main.get_reverse", loopback::fldigi::IntValue(1));
    app::TimerTimer();
    Button("btnReverse").Click();
    EXPECT_EQ(Button("btnReverse").Caption(), "USB");

    std::vector<std::string> sent;
    for (const auto& request : fldigi.Requests()) {
        if (request.method != "main.set_reverse") continue;
        sent.push_back(request.body.find("<boolean>1</boolean>") != std::string::npos ? "on"
                                                                                      : "off");
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"on", "on", "off"}));
}

TEST_F(AppPanel, ReverseCaptionChangesAlsoWithoutFldigi) {
    companions::SetFldigiPort(app_testing::NothingListening());
    Button("btnReverse").Click();
    EXPECT_EQ(Button("btnReverse").Caption(), "LSB");
    app::State().ReverseOn = true;
    Button("btnReverse").Click();
    EXPECT_EQ(Button("btnReverse").Caption(), "USB");
    EXPECT_TRUE(ui().Messages().empty());
}

}  // namespace
