// Messages to a Torvel whose window thread stops answering: each gives up, and after one
// went unanswered nothing is sent for the time limit, so a busy Torvel costs the caller
// one time limit, not one per message.
#include <gtest/gtest.h>

#include "logger/logger_bridge.h"
#include "logger_fixture.h"
#include "logger_test_backends.h"

namespace {

using testing_support::AddNewQsoWindow;
using testing_support::TestBackends;

constexpr platform::ThreadId kTorvelThread = 7;  // the fixture's Torvel windows

TEST(TimedSends, AfterAnUnansweredMessageTorvelIsLeftAloneForTheLimit) {
    TestBackends b;
    const auto torvel = AddNewQsoWindow(b.windows);
    const auto name = torvel.Field("TdxEdit", 9);
    b.windows.SetText(torvel.Field("TdxButtonEdit", 1), "DL1ABC");
    b.clock.Set(0xFFFFF000u);  // the pause runs across the wrap of the tick counter

    b.windows.SetAnswering(kTorvelThread, false);
    EXPECT_FALSE(logger::SetLoggerName("Ann"));
    EXPECT_EQ(b.windows.CountCalls("SendMessageTimeoutA"), 1u);

    // Torvel answers again at once, but within the limit nothing is sent: writes fail,
    // reads are empty, the save click is not sent.
    b.windows.SetAnswering(kTorvelThread, true);
    b.clock.Advance(1999);
    EXPECT_FALSE(logger::SetLoggerQth("Oslo"));
    EXPECT_EQ(logger::GetLoggerCall(), "");
    logger::SaveLoggerQso();
    EXPECT_EQ(b.windows.CountCalls("SendMessageTimeoutA"), 1u);
    EXPECT_TRUE(b.windows.Sent().empty());
    EXPECT_EQ(b.windows.Text(name), "TdxEdit#9");

    b.clock.Advance(1);
    EXPECT_TRUE(logger::SetLoggerName("Ann"));
    EXPECT_EQ(b.windows.Text(name), "Ann");
    EXPECT_EQ(logger::GetLoggerCall(), "DL1ABC");
}

// A window that went away between the walk and the message is no Torvel that hangs: the
// next message goes out at once.
TEST(TimedSends, AWindowGoneBeforeItsMessageDoesNotPauseTheSends) {
    TestBackends b;
    const auto closing = AddNewQsoWindow(b.windows);
    b.windows.SetCallObserver([&](const platform::memory::WindowCall& call) {
        if (call.function == "SendMessageTimeoutA") b.windows.Remove(closing.window);
    });
    EXPECT_FALSE(logger::SetLoggerGrid("JO62"));
    b.windows.SetCallObserver(nullptr);

    const auto reopened = AddNewQsoWindow(b.windows);
    EXPECT_TRUE(logger::SetLoggerGrid("JO62"));
    EXPECT_EQ(b.windows.Text(reopened.Field("TdxEdit", 6)), "JO62");
}

}  // namespace
