#include "companions/mrp40_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/launcher.h"
#include "logger_test_backends.h"
#include "main/program_reset.h"

namespace {

using testing_support::TestBackends;

// The decoder's window: three other children above the text control.
struct Decoder {
    platform::WindowHandle window = 0;
    platform::WindowHandle text = 0;
};

Decoder AddDecoder(platform::memory::MemoryWindowSystem& ws, int childrenAbove = 3) {
    Decoder d;
    d.window = ws.AddTopLevel({"ThunderRT6FormDC", "MRP40 Morse Decoder", 9, false, std::nullopt});
    for (int i = 0; i < childrenAbove; ++i) ws.AddChild(d.window, "Button", "b");
    if (childrenAbove == 3) d.text = ws.AddChild(d.window, "Edit");
    ws.AddChild(d.window, "Edit", "not this one");
    return d;
}

class Mrp40 : public ::testing::Test {
  protected:
    void SetUp() override { app::ResetProgramState(); }
    void TearDown() override { app::ResetProgramState(); }

    // Shows text in the control, then reads as the poll cycle does.
    std::string ReadWith(const std::string& text) {
        b.windows.SetText(decoder.text, text);
        companions::Mrp40Running();
        return companions::Mrp40ReadNewText();
    }

    TestBackends b;
    Decoder decoder = AddDecoder(b.windows);
};

std::string Letters(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// A sequence of readings: the control's text before each and what that reading hands out.
struct Reading {
    std::string shown;
    std::string handedOut;
    std::uint32_t lengthAfter;
};
struct ReadingCase {
    const char* name;
    std::vector<Reading> readings;
};

void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }

class Mrp40Readings : public Mrp40, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(Mrp40Readings, HandOutEachNewCharacterOnceHoldingTheNewestBack) {
    int i = 0;
    for (const Reading& r : GetParam().readings) {
        EXPECT_EQ(ReadWith(r.shown), r.handedOut) << "reading " << i;
        EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, r.lengthAfter) << "reading " << i;
        ++i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Mrp40Readings,
    ::testing::Values(
        ReadingCase{"FirstReadingHoldsTheLastBack", {{Letters(100), Letters(99), 100}}},
        ReadingCase{"GrowthHandsOutFromTheHeldBackOne",
                    {{Letters(10), Letters(9), 10}, {Letters(15), Letters(14).substr(9), 15}}},
        ReadingCase{"NoChangeHandsOutNothing",
                    {{"CQ CQ", "CQ C", 5}, {"CQ CQ", "", 5}, {"CQ CQ ", "Q", 6}}},
        ReadingCase{"ShrinkHandsOutAllButTheLast",
                    {{Letters(500), Letters(499), 500}, {Letters(20), Letters(19), 20}}},
        ReadingCase{"EmptyControlRestartsFromTheFirst",
                    {{"abc", "ab", 3}, {"", "", 0}, {"xyz", "xy", 3}}},
        ReadingCase{"DecodedZeroBecomesDigit", {{"R \xD8\xD8\xD8 5NN", "R 000 5N", 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Text that grew by more than one reading takes is handed out over the next readings, each
// character once, the newest held back.
TEST_F(Mrp40, TextLongerThanOneReadingTakesIsHandedOutOverTheNextReadings) {
    const std::string shown = Letters(3 * companions::kMrp40ReadRoom + 7);
    b.windows.SetText(decoder.text, shown);
    companions::Mrp40Running();
    std::string handedOut;
    for (int i = 0; i < 5; ++i) handedOut += companions::Mrp40ReadNewText();
    EXPECT_EQ(handedOut, shown.substr(0, shown.size() - 1));
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, shown.size());
}

TEST_F(Mrp40, ClearLeavesASpaceThatIsHandedOutFirst) {
    ReadWith("hello");
    companions::Mrp40ClearText();
    EXPECT_EQ(b.windows.Text(decoder.text), " ");
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, 1u);
    EXPECT_EQ(ReadWith(" ABC"), " AB");
}

TEST_F(Mrp40, IsFullFrom8192Characters) {
    ReadWith(Letters(8191));
    EXPECT_FALSE(companions::Mrp40TextFull());
    ReadWith(Letters(8192));
    EXPECT_TRUE(companions::Mrp40TextFull());
}

TEST_F(Mrp40, WithoutTheDecoderNothingIsReadOrCleared) {
    b.windows.Remove(decoder.window);
    EXPECT_FALSE(companions::Mrp40Running());
    b.windows.ClearLog();
    EXPECT_EQ(companions::Mrp40ReadNewText(), "");
    companions::Mrp40ClearText();
    EXPECT_TRUE(b.windows.Calls().empty());
}

// The window closed after Mrp40Running: the control reads as length 0, and a clearing
// still counts the space it could not leave.
TEST_F(Mrp40, AWindowGoneSinceTheLookReadsAsEmpty) {
    ReadWith("abc");
    b.windows.Remove(decoder.window);
    b.windows.ClearLog();
    EXPECT_EQ(companions::Mrp40ReadNewText(), "");
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, 0u);
    companions::Mrp40ClearText();
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, 1u);
    EXPECT_TRUE(b.windows.Sent().empty());
}

// A decoder closed and started again shows text of its own; measured against the old
// window's length, its first characters would never be handed out.
TEST_F(Mrp40, AReopenedDecoderIsReadFromItsFirstCharacter) {
    ReadWith("MMMMM NNNNN ");
    b.windows.Remove(decoder.window);
    EXPECT_FALSE(companions::Mrp40Running());
    decoder = AddDecoder(b.windows);
    EXPECT_EQ(ReadWith("PPPPP QQQQQ "), "PPPPP QQQQQ");
    EXPECT_EQ(ReadWith("PPPPP QQQQQ K"), " ");
}

TEST_F(Mrp40, AWindowWithFewerThanFourChildrenReadsAsEmpty) {
    b.windows.Remove(decoder.window);
    AddDecoder(b.windows, 2);  // the fourth child does not exist
    companions::Mrp40Running();
    EXPECT_EQ(companions::Mrp40ReadNewText(), "");
    EXPECT_TRUE(b.windows.Sent().empty());
}

// A decoder whose window thread stops answering: each message waits at most its time
// limit, then the decoder is left alone for a pause; nothing it showed meanwhile is lost.
TEST_F(Mrp40, AHungDecoderIsLeftAloneForAPauseAndNoTextIsLost) {
    constexpr platform::ThreadId kDecoderThread = 9;
    EXPECT_EQ(ReadWith("CQ CQ "), "CQ CQ");
    b.windows.SetAnswering(kDecoderThread, false);
    b.windows.ClearLog();
    EXPECT_EQ(ReadWith("CQ CQ DE DL1"), "");
    EXPECT_EQ(companions::Mrp40Link().Mrp40TextLength, 6u) << "nothing learnt";
    const auto sends = b.windows.CallsTo("SendMessageTimeoutA");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].message, platform::msg::kGetText) << "one message: the text, whole";
    EXPECT_EQ(sends[0].number, static_cast<int>(companions::kMrp40AnswerLimitMs));
    EXPECT_EQ(sends[0].flags, platform::kSmtoNormal | platform::kSmtoAbortIfHung);
    EXPECT_EQ(b.windows.CountCalls("SendMessageA"), 0u);

    // Answering again, but within the pause: nothing is asked.
    b.windows.SetAnswering(kDecoderThread, true);
    b.windows.ClearLog();
    b.clock.Advance(companions::kMrp40PauseMs - 1);
    EXPECT_EQ(ReadWith("CQ CQ DE DL1A"), "");
    companions::Mrp40ClearText();
    EXPECT_EQ(b.windows.Text(decoder.text), "CQ CQ DE DL1A") << "not cleared meanwhile";
    EXPECT_EQ(b.windows.CountCalls("SendMessageTimeoutA"), 0u);

    b.clock.Advance(1);
    EXPECT_EQ(ReadWith("CQ CQ DE DL1ABC K"), " DE DL1ABC ");
}

class StartMrp40 : public Mrp40 {
  protected:
    void SetUp() override {
        Mrp40::SetUp();
        b.windows.Remove(decoder.window);
        companions::Mrp40Link().Mrp40Path = "C:\\MRP40\\MRP40.exe";
    }
};

TEST_F(StartMrp40, StartsNothingWithAnEmptyPathOrWhenRunning) {
    companions::Mrp40Link().Mrp40Path.clear();
    companions::StartMrp40AndWait();
    companions::Mrp40Link().Mrp40Path = "C:\\MRP40\\MRP40.exe";
    AddDecoder(b.windows);
    companions::StartMrp40AndWait();
    EXPECT_TRUE(b.shell.starts.empty());
    EXPECT_EQ(b.toolkit.processCalls, 0);
}

TEST_F(StartMrp40, StartsThePathAsStoredAndWaitsForTheWindow) {
    companions::Mrp40Link().Mrp40Path = "C:\\Funk\\MRP40\xE9\\MRP40.exe";
    b.shell.onStart = [&] {
        // The decoder opens its window 1.2 s after the start.
        const std::uint32_t opensAt = b.clock.TickCount() + 1200;
        b.toolkit.onProcessMessages = [&, opensAt] {
            if (b.clock.TickCount() >= opensAt && !companions::Mrp40Link().Mrp40Window &&
                b.windows.FindWindowA(nullptr, "MRP40 Morse Decoder") == 0) {
                AddDecoder(b.windows);
            }
        };
    };
    companions::StartMrp40AndWait();
    ASSERT_EQ(b.shell.starts.size(), 1u);
    EXPECT_EQ(b.shell.starts[0].file, "C:\\Funk\\MRP40\xE9\\MRP40.exe");
    EXPECT_EQ(b.shell.starts[0].parameters, "");
    EXPECT_EQ(b.shell.starts[0].directory, "");
    EXPECT_NE(companions::Mrp40Link().Mrp40Window, 0u);
    EXPECT_EQ(b.clock.TickCount(), 1500u);  // three looks, 500 ms apart
}

TEST_F(StartMrp40, AFailedStartRaisesTheErrorAndDoesNotWait) {
    b.shell.answer = {false, 2, "The system cannot find the file specified."};
    EXPECT_THROW(companions::StartMrp40AndWait(), companions::SystemError);
    EXPECT_EQ(b.toolkit.processCalls, 0);
}

TEST_F(StartMrp40, GivesUpAfterSixtySeconds) {
    companions::StartMrp40AndWait();
    EXPECT_GE(b.clock.TickCount(), 60000u);
    EXPECT_LT(b.clock.TickCount(), 60500u);
}

TEST_F(StartMrp40, StopsWaitingWhenTheProgramCloses) {
    b.toolkit.onProcessMessages = [&] { b.toolkit.terminated = b.clock.TickCount() >= 700; };
    companions::StartMrp40AndWait();
    EXPECT_EQ(b.clock.TickCount(), 1000u);
}

// "Start MRP40" chosen again while the first start waits: the nested call starts nothing.
TEST_F(StartMrp40, AStartDuringTheWaitStartsNothing) {
    bool nested = false;
    b.toolkit.onProcessMessages = [&] {
        if (!nested) {
            nested = true;
            companions::StartMrp40AndWait();
        }
        if (b.clock.TickCount() >= 1000 &&
            b.windows.FindWindowA(nullptr, companions::kMrp40Title) == 0) {
            AddDecoder(b.windows);
        }
    };
    companions::StartMrp40AndWait();
    EXPECT_EQ(b.shell.starts.size(), 1u);
    // Once the first wait has ended, a new start is possible again.
    b.windows.Remove(b.windows.FindWindowA(nullptr, companions::kMrp40Title));
    b.toolkit.onProcessMessages = [&] {
        if (b.windows.FindWindowA(nullptr, companions::kMrp40Title) == 0) AddDecoder(b.windows);
    };
    companions::StartMrp40AndWait();
    EXPECT_EQ(b.shell.starts.size(), 2u);
}

}  // namespace
