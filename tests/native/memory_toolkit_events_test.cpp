// The in-memory toolkit's events, timers, message processing and closing.
#include <stdexcept>
#include <string>
#include <vector>

#include "memory_toolkit_fixture.h"
#include "platform/message_wait.h"

using namespace platform;
using platform::memory::MemoryButton;
using platform::memory::MemoryCheckBox;
using platform::memory::MemoryEdit;
using platform::memory::MemoryForm;
using platform::memory::MemoryPopupMenu;
using platform::memory::MemoryTimer;

namespace {

// Gives each test a form with one group box as the parent for its controls. The toolkit and its
// clock come from the base fixture, so the base SetUp has to run before the form is created.
class EventsTest : public MemoryToolkitTest {
  protected:
    void SetUp() override {
        MemoryToolkitTest::SetUp();
        // The cast is unchecked and relies on the in-memory toolkit making a MemoryForm; the tests
        // need that type for UserResize, which plays the operator.
        form = static_cast<MemoryForm*>(toolkit.CreateForm(MakeSpec("frm", {10, 20, 300, 200})));
        box = toolkit.CreateGroupBox(form, MakeSpec("box", {0, 0, 100, 100}));
    }
    MemoryForm* form = nullptr;
    ui::Container* box = nullptr;
};

TEST_F(EventsTest, ControlsFireOnlyOnOperatorActionsAndRealChanges) {
    auto* edit = toolkit.CreateEdit(box, MakeSpec("ed", {0, 0, 50, 20}));
    auto* check = toolkit.CreateCheckBox(box, MakeSpec("cb", {0, 0, 0, 0}, "Check"));
    auto* button = toolkit.CreateButton(box, MakeSpec("bt", {0, 0, 75, 25}, "Go"));
    int changes = 0, clicks = 0;
    std::vector<bool> checkStates;
    edit->onChange = [&] { ++changes; };
    check->onClick = [&] { checkStates.push_back(check->Checked()); };
    button->onClick = [&] { ++clicks; };

    edit->SetText("a");
    edit->SetText("a");
    toolkit.Get<MemoryEdit>("ed").Type("ab");
    // The first SetText and the typing count one each, and the repeated "a" counts nothing.
    EXPECT_EQ(changes, 2) << "setting the same text is no change";

    check->SetChecked(true);
    EXPECT_TRUE(checkStates.empty()) << "SetChecked does not fire onClick";
    toolkit.Get<MemoryCheckBox>("cb").Click();
    // SetChecked left the mark on, so a handler that ran before the flip would have recorded true.
    EXPECT_EQ(checkStates, std::vector<bool>{false}) << "the click flips the mark first";

    // Only the parent is disabled, yet the button and the edit inside it refuse input and return
    // false; enabling the box again is enough to bring them back.
    box->SetEnabled(false);
    EXPECT_FALSE(toolkit.Get<MemoryButton>("bt").Click());
    EXPECT_FALSE(toolkit.Get<MemoryEdit>("ed").Type("x"));
    box->SetEnabled(true);
    EXPECT_TRUE(toolkit.Get<MemoryButton>("bt").Click());
    EXPECT_EQ(clicks, 1);
    // "ed" names an edit, so asking for it as a button throws instead of returning a wrongly typed
    // control.
    EXPECT_THROW(toolkit.Get<MemoryButton>("ed"), std::logic_error);
}

// The toolkit catches what a handler throws and records it as an error message, so the exception
// does not leave Click and the second click runs its new handler.
TEST_F(EventsTest, HandlerExceptionIsShownAndTheProgramGoesOn) {
    auto* button = toolkit.CreateButton(box, MakeSpec("bt", {0, 0, 75, 25}, "Go"));
    int after = 0;
    button->onClick = [&] { throw std::runtime_error("boom"); };
    toolkit.Get<MemoryButton>("bt").Click();
    button->onClick = [&] { ++after; };
    toolkit.Get<MemoryButton>("bt").Click();
    ASSERT_EQ(toolkit.Messages().size(), 1u);
    EXPECT_EQ(toolkit.Messages()[0].text, "boom");
    EXPECT_EQ(toolkit.Messages()[0].icon, ui::MessageIcon::kError);
    EXPECT_EQ(after, 1);
}

TEST_F(EventsTest, FormShowsOnceResizesOnSizeChangesAndClosesOnce) {
    int shows = 0, closes = 0, resizes = 0;
    form->onShow = [&] {
        ++shows;
        EXPECT_FALSE(form->Visible()) << "onShow runs before the window appears";
    };
    form->onClose = [&] {
        ++closes;
        // The form must count as closed before onClose runs, or this call would recurse without
        // end.
        form->Close();  // closing again from inside changes nothing
    };
    form->onResize = [&] { ++resizes; };
    form->Show();
    form->Show();
    // Position changes from 10, 20 to 50, 60 but the size stays 300 by 200; only the widening to
    // 400 in the next step counts as a resize.
    form->SetBounds({50, 60, 300, 200});
    form->UserResize(400, 200);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(resizes, 1) << "a move alone is no resize";
    EXPECT_FALSE(toolkit.Terminated());
    form->Close();
    form->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(toolkit.Terminated());
    EXPECT_FALSE(form->Visible());
}

TEST_F(EventsTest, TimersStartOffAndFireEachInterval) {
    auto* timer = toolkit.CreateTimer("t", 500);
    int fired = 0;
    timer->onTimer = [&] { ++fired; };
    EXPECT_FALSE(timer->Enabled());
    toolkit.AdvanceTime(2000);
    EXPECT_EQ(fired, 0);

    timer->SetEnabled(true);
    // Enabled at 2000, the timer fires at 2500 and 3000, which leaves 200 of the next interval
    // used up at 3200.
    toolkit.AdvanceTime(1200);
    EXPECT_EQ(fired, 2);
    // The next firing moves to 4200. Had the 200 already elapsed been kept, it would come at 4000,
    // inside the 900 advanced next, and the count there would be 3.
    timer->SetInterval(1000);  // restarts the interval from now (1200)
    toolkit.AdvanceTime(900);
    EXPECT_EQ(fired, 2);
    toolkit.AdvanceTime(100);
    EXPECT_EQ(fired, 3);
    timer->SetInterval(0);
    toolkit.AdvanceTime(5000);
    EXPECT_EQ(fired, 3) << "a timer without interval never fires";
}

// The wait inside the tick handler runs from 500 to 550 and keeps processing messages, so the
// watch timer due at 520 fires in the middle of it. If the wait blocked, "watch" could only appear
// after "tick end". The posted work needs no time to pass and so runs before the first timer.
TEST_F(EventsTest, DelayInsideATimerLetsOtherTimersAndPostedWorkRun) {
    auto* tick = toolkit.CreateTimer("tick", 500);
    auto* watch = toolkit.CreateTimer("watch", 520);
    std::vector<std::string> log;
    tick->onTimer = [&] {
        log.push_back("tick " + std::to_string(clock.TickCount()));
        platform::WaitProcessingMessages(50);
        log.push_back("tick end " + std::to_string(clock.TickCount()));
    };
    watch->onTimer = [&] { log.push_back("watch " + std::to_string(clock.TickCount())); };
    tick->SetEnabled(true);
    watch->SetEnabled(true);
    toolkit.Post([&] { log.push_back("posted"); });
    toolkit.AdvanceTime(560);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "tick 500", "watch 520", "tick end 550"}));
}

TEST_F(EventsTest, ClosingEndsTimeAndTheLoop) {
    auto* watch = toolkit.CreateTimer("watch", 1000);
    watch->onTimer = [&] { form->Close(); };
    watch->SetEnabled(true);
    // Of the 5000 asked for, only the first 1000 pass: the handler closes the form there, so the
    // timer gets no second firing.
    toolkit.AdvanceTime(5000);
    EXPECT_TRUE(toolkit.Terminated());
    EXPECT_EQ(clock.TickCount(), 1000u) << "no time passes once the loop has ended";
    EXPECT_EQ(toolkit.GetTimer("watch").FireCount(), 1);
}

TEST_F(EventsTest, RunEndsWhenIdleOrWhenTheFormClosesWithinTheBudget) {
    auto* watch = toolkit.CreateTimer("watch", 1000);
    int posted = 0;
    toolkit.Post([&] { ++posted; });
    // The timer is still off and no budget is set, so Run handles the posted work and returns
    // without moving the clock.
    toolkit.Run();
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(toolkit.Terminated()) << "without a budget Run returns when idle";

    watch->onTimer = [&] { form->Close(); };
    watch->SetEnabled(true);
    // The budget is the fake time Run may spend waiting for timers. The form closes at 1000, so
    // the remaining 2000 are not used.
    toolkit.SetRunBudget(3000);
    toolkit.Run();
    EXPECT_TRUE(toolkit.Terminated());
    EXPECT_EQ(clock.TickCount(), 1000u);
}

TEST_F(EventsTest, DialogsAnswerFromTheScriptAndPopupsChooseQueuedItems) {
    toolkit.QueueOpenFileAnswer("C:\\fldigi.exe");
    ui::FileDialogOptions options{".exe", "fldigi.exe", "", "C:\\"};
    EXPECT_EQ(toolkit.OpenFileDialog(options), std::optional<std::string>("C:\\fldigi.exe"));
    EXPECT_EQ(toolkit.OpenFileDialog(options), std::nullopt) << "no answer left: cancelled";
    // The cancelled dialog is recorded as well, so the list counts dialogs opened, not answers
    // given.
    ASSERT_EQ(toolkit.OpenFileDialogs().size(), 2u);
    EXPECT_EQ(toolkit.OpenFileDialogs()[0].fileName, "fldigi.exe");

    auto* menu = static_cast<MemoryPopupMenu*>(toolkit.CreatePopupMenu("menu"));
    auto* copy = menu->AddItem("copy", "Copy");
    auto* off = menu->AddItem("off", "Off");
    std::vector<std::string> log;
    menu->onPopup = [&] { log.push_back("popup"); };
    copy->onClick = [&] { log.push_back("copy"); };
    off->onClick = [&] { log.push_back("off"); };
    off->SetEnabled(false);
    // Choices are queued before the menu opens, and each opening takes the next one. The first
    // runs "copy", the second uses up "off" without a click as that item is disabled, and the
    // third finds the queue empty. onPopup still runs all three times, ahead of any item's
    // handler.
    menu->QueueChoice("copy");
    menu->QueueChoice("off");
    menu->PopupAt({5, 6});
    menu->PopupAt({7, 8});
    menu->PopupAt({9, 9});
    EXPECT_EQ(log, (std::vector<std::string>{"popup", "copy", "popup", "popup"}));
    EXPECT_EQ(menu->Openings()[0].chosen, "copy");
    EXPECT_EQ(menu->Openings()[1].chosen, "") << "a disabled item cannot be chosen";
    EXPECT_FALSE(menu->Openings()[0].asContextMenu);
}

}  // namespace
