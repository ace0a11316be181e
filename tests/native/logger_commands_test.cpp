/*
 * Drives the logger's save click and its rig menu commands against an in-memory window system and
 * checks which messages reach which window. Each test installs fake backends through TestBackends,
 * runs a command and reads the result from the log of window calls. The after-save step and the
 * rig-control query are global hooks that outlast a single call, so AfterSaveCounter and the
 * RigMenu fixture clear them again.
 */
#include "logger/logger_commands.h"

#include <gtest/gtest.h>

#include "logger_fixture.h"
#include "logger_test_backends.h"

namespace {

using testing_support::AddNewQsoWindow;
using testing_support::TestBackends;

// The hook captures this object and the backends without copying them, so it must be cleared
// before either dies. Declare the counter after its TestBackends, as locals are destroyed in
// reverse order.
struct AfterSaveCounter {
    int runs = 0;
    std::size_t callsBefore = 0;
    AfterSaveCounter(TestBackends& b) {
        logger::SetAfterLoggerSave([this, &b] {
            ++runs;
            callsBefore = b.windows.Calls().size();
        });
    }
    ~AfterSaveCounter() { logger::SetAfterLoggerSave(nullptr); }
};

TEST(SaveLoggerQso, ClicksTheToolbarAfterThePanelThenRunsTheAfterSaveStep) {
    TestBackends b;
    const auto torvel = AddNewQsoWindow(b.windows);
    AfterSaveCounter after(b);

    logger::SaveLoggerQso();

    const auto sent = b.windows.Sent();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& m : sent) EXPECT_EQ(m.window, torvel.toolbar);
    EXPECT_EQ(sent[0].message, platform::msg::kTbButtonCount);
    EXPECT_EQ(sent[0].wParam, 0u);
    EXPECT_EQ(sent[1].message, platform::msg::kLButtonDown);
    EXPECT_EQ(sent[1].wParam, 1u);
    EXPECT_EQ(sent[2].message, platform::msg::kLButtonUp);
    EXPECT_EQ(sent[2].wParam, 1u);
    for (const auto& m : sent) EXPECT_EQ(m.lParam, 0);
    EXPECT_EQ(after.runs, 1);
    EXPECT_EQ(after.callsBefore, b.windows.Calls().size());  // the step came last
}

// Nothing reached Torvel: no step runs, and the caller learns why.
TEST(SaveLoggerQso, WithoutTheWindowOrAnAnswerRunsNoAfterSaveStep) {
    TestBackends b;
    AfterSaveCounter after(b);
    EXPECT_EQ(logger::SaveLoggerQso(), logger::SaveOutcome::kNoWindow);
    EXPECT_EQ(b.windows.CountCalls("SendMessageTimeoutA"), 0u);
    EXPECT_TRUE(b.windows.Sent().empty());
    EXPECT_EQ(after.runs, 0);
    const auto torvel = AddNewQsoWindow(b.windows);
    // Stopped before the release went out: no click; stopped at the release: maybe one.
    b.windows.SetAnswering(7, false);
    EXPECT_EQ(logger::SaveLoggerQso(), logger::SaveOutcome::kNotPressed);
    // An unanswered message holds back further sends for a time limit, and the fake clock stands
    // still here, so without this reset the next save would send nothing.
    logger::ResetLoggerLink();
    b.windows.SetAnswering(7, true);
    // The thread stops answering only as the release is sent, so the count query and the press
    // still get through first.
    b.windows.SetCallObserver([&](const platform::memory::WindowCall& call) {
        if (call.message == platform::msg::kLButtonUp) b.windows.SetAnswering(7, false);
    });
    EXPECT_EQ(logger::SaveLoggerQso(), logger::SaveOutcome::kNoAnswer);
    EXPECT_EQ(after.runs, 0);
    b.windows.SetCallObserver(nullptr);
    logger::ResetLoggerLink();
    b.windows.SetAnswering(7, true);
    // Drops the messages delivered by the attempts above, so that the three counted below belong
    // to the last save alone.
    b.windows.ClearLog();
    EXPECT_EQ(logger::SaveLoggerQso(), logger::SaveOutcome::kSaved);
    EXPECT_EQ(after.runs, 1);
    EXPECT_EQ(b.windows.SentTo(torvel.toolbar).size(), 3u);
}

TEST(SaveLoggerQso, WithNoStepSetOnlyClicks) {
    TestBackends b;
    AddNewQsoWindow(b.windows);
    logger::SetAfterLoggerSave(nullptr);
    logger::SaveLoggerQso();
    EXPECT_EQ(b.windows.Sent().size(), 3u);
}

class RigMenu : public ::testing::Test {
  protected:
    void Tick(bool ticked) {
        logger::SetRigControlWanted([ticked] { return ticked; });
    }
    void TearDown() override { logger::SetRigControlWanted(nullptr); }
};

TEST_F(RigMenu, PostsTheLowWordOfTheItemsCommandToTheWindow) {
    struct Case {
        void (*operation)();
        unsigned id;
    };
    for (const Case& c : {Case{logger::LoggerRigMenuOn, testing_support::kRigOnId},
                          Case{logger::LoggerRigMenuOff, testing_support::kRigOffId}}) {
        TestBackends b;
        const auto torvel = AddNewQsoWindow(b.windows);
        Tick(true);
        c.operation();
        ASSERT_EQ(b.windows.Posted().size(), 1u);
        const auto posted = b.windows.Posted()[0];
        EXPECT_EQ(posted.window, torvel.window);
        EXPECT_EQ(posted.message, platform::msg::kCommand);
        // 0x1ABC5 is cut to 0xABC5, while 0x0BC4 fits in 16 bits and stays as it is.
        EXPECT_EQ(posted.wParam, c.id & 0xFFFFu);
        EXPECT_EQ(posted.lParam, 0);
    }
}

// A missing query counts as unticked. The call log stays empty, so the tick is checked before even
// the search for the window.
TEST_F(RigMenu, UntickedOrWithoutTheBoxMakesNoWindowCall) {
    TestBackends b;
    AddNewQsoWindow(b.windows);
    logger::SetRigControlWanted(nullptr);
    logger::LoggerRigMenuOn();
    Tick(false);
    logger::LoggerRigMenuOn();
    logger::LoggerRigMenuOff();
    EXPECT_TRUE(b.windows.Calls().empty());
}

// Win32 reports a missing menu item as id -1, whose low word is 0xFFFF, and that is still posted.
TEST_F(RigMenu, AMenuWithoutTheItemPostsCommand65535) {
    TestBackends b;
    testing_support::NewQsoOptions options;
    options.withMenu = false;
    const auto torvel = AddNewQsoWindow(b.windows, options);
    Tick(true);
    logger::LoggerRigMenuOn();
    ASSERT_EQ(b.windows.Posted().size(), 1u);
    EXPECT_EQ(b.windows.Posted()[0].window, torvel.window);
    EXPECT_EQ(b.windows.Posted()[0].wParam, 0xFFFFu);
}

}  // namespace
