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
    app::TimerTimer();  // Fldigi answers: the button works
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

// Opened with nothing selected, the copy menu has nothing to copy: its copy items are
// greyed and write nothing, where an empty word would empty the field.
TEST_F(AppPanel, TheCopyMenuWithNothingSelectedOffersNoCopy) {
    const auto torvel = AddTorvel();
    const platform::WindowHandle name = torvel.Field("TdxEdit", 9);
    windows.SetText(name, "Hans");
    app::AddText(*app::MainWindow().RxPanel, "QTH BERLIN");
    const char* const copyItems[] = {"MenuItem1", "MenuItem7",  "MenuItem2",  "MenuItem3",
                                     "MenuItem4", "MenuItem8",  "MenuItem9",  "MenuItem5",
                                     "MenuItem6", "MenuItem10", "MenuItem11", "MenuItem12"};
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "BERLIN selected" : "nothing selected");
        Panel().SetSelection(4, selected ? 6 : 0);
        ui().Popup("PopupMenu1").QueueChoice("MenuItem2");  // "Copy to Name"
        Panel().RightClick();
        for (const char* item : copyItems) EXPECT_EQ(Item(item).Enabled(), selected) << item;
        EXPECT_TRUE(Item("mnuRxEnable").Enabled());
        EXPECT_EQ(windows.Text(name), selected ? "BERLIN" : "Hans");
    }
}

// The button does nothing while Fldigi does not answer, so it is greyed then.
TEST_F(AppPanel, ReverseIsGreyedWhileFldigiDoesNotAnswer) {
    AddFldigiWindow();
    companions::SetFldigiPort(app_testing::NothingListening());
    app::TimerTimer();
    EXPECT_FALSE(Button("btnReverse").Click());
    EXPECT_EQ(Button("btnReverse").Caption(), "Reverse");
    EXPECT_TRUE(fldigi.Requests().empty());
    EXPECT_TRUE(ui().Messages().empty());
}

}  // namespace
