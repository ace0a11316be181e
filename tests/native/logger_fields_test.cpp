#include "logger/logger_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "logger/logger_commands.h"
#include "logger/logger_contest.h"
#include "logger/logger_walk.h"
#include "logger_fixture.h"
#include "logger_test_backends.h"

namespace {

using testing_support::AddNewQsoWindow;
using testing_support::NewQsoOptions;
using testing_support::TestBackends;

struct WriterCase {
    const char* name;
    bool (*writer)(const std::string&);
    const char* className;
    int position;
};

const WriterCase kWriters[] = {
    {"Call", logger::SetLoggerCall, "TdxButtonEdit", 1},
    {"Name", logger::SetLoggerName, "TdxEdit", 9},
    {"Qth", logger::SetLoggerQth, "TdxEdit", 8},
    {"Grid", logger::SetLoggerGrid, "TdxEdit", 6},
    {"RstRcvd", logger::SetLoggerRstRcvd, "TRzComboBox", 1},
    {"RstSent", logger::SetLoggerRstSent, "TRzComboBox", 2},
    {"State", logger::SetLoggerState, "TEdit", 8},
    {"Iota", logger::SetLoggerIota, "TEdit", 9},
    {"Worked", logger::SetLoggerWorked, "TEdit", 7},
    {"Comment", logger::SetLoggerComment, "TdxMemo", 1},
    {"Frequency", logger::SetLoggerFrequency, "TComboBox", 2},
    {"Mode", logger::SetLoggerMode, "TdxLookupEdit", 1},
};

void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

// Each writer, on both layouts of the outer panel: exactly one WM_SETTEXT, with the time
// limit, it reaches the control of the writer's class and position, and its text is in
// the ANSI code page (here Latin-1), for every writer.
class WriterLandsOnItsControl : public ::testing::TestWithParam<std::tuple<WriterCase, bool>> {};

TEST_P(WriterLandsOnItsControl, WithTextInAnsi) {
    const auto& [c, emptyFirstPanel] = GetParam();
    TestBackends b;
    NewQsoOptions options;
    options.emptyFirstPanel = emptyFirstPanel;
    const auto torvel = AddNewQsoWindow(b.windows, options);
    const auto target = torvel.Field(c.className, c.position);
    ASSERT_NE(target, 0u);

    EXPECT_TRUE(c.writer("Jos\xC3\xA9 \xC3\x98"));  // "José Ø" in UTF-8

    const auto sent = b.windows.CallsTo("SendMessageTimeoutA");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(b.windows.CountCalls("SendMessageA"), 0u);
    EXPECT_EQ(sent[0].window, target);
    EXPECT_EQ(sent[0].message, platform::msg::kSetText);
    EXPECT_EQ(sent[0].wParam, 0u);
    EXPECT_EQ(sent[0].number, 2000);
    EXPECT_EQ(sent[0].flags, platform::kSmtoAbortIfHung);
    EXPECT_EQ(b.windows.Text(target), "Jos\xE9 \xD8");
}

INSTANTIATE_TEST_SUITE_P(AllWriters, WriterLandsOnItsControl,
                         ::testing::Combine(::testing::ValuesIn(kWriters), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_SecondOuterPanel"
                                                             : "_FirstOuterPanel");
                         });

TEST(LocateQsoPanel, IsTheFourthPanelOfTheOuterPanel) {
    for (bool emptyFirst : {false, true}) {
        TestBackends b;
        NewQsoOptions options;
        options.emptyFirstPanel = emptyFirst;
        const auto torvel = AddNewQsoWindow(b.windows, options);
        EXPECT_EQ(logger::LocateQsoPanel(), torvel.fieldPanel)
            << "empty first panel " << emptyFirst;
    }
}

// With seven "TdxEdit" controls the chain runs off the end: search 8 yields null and
// search 9 starts again at the first.
TEST(ChildChain, RestartsAfterANullResult) {
    TestBackends b;
    NewQsoOptions options;
    options.dxEdits = 7;
    const auto torvel = AddNewQsoWindow(b.windows, options);

    logger::SetLoggerName("Ann");
    EXPECT_EQ(b.windows.Text(torvel.Field("TdxEdit", 1)), "Ann");

    b.windows.ClearLog();
    // Position 8: the chain ends on its null result, and nothing is sent.
    EXPECT_FALSE(logger::SetLoggerQth("Oslo"));
    EXPECT_EQ(b.windows.CountCalls("SendMessageTimeoutA"), 0u);
}

TEST(Writers, TheFirstNewQsoWindowInZOrderIsWritten) {
    TestBackends b;
    const auto first = AddNewQsoWindow(b.windows);
    const auto second = AddNewQsoWindow(b.windows);
    logger::SetLoggerCall("DL1ABC");
    EXPECT_EQ(b.windows.Text(first.Field("TdxButtonEdit", 1)), "DL1ABC");
    EXPECT_EQ(b.windows.Text(second.Field("TdxButtonEdit", 1)), "TdxButtonEdit#1");

    b.windows.MoveToTop(second.window);
    logger::SetLoggerCall("OK2XYZ");
    EXPECT_EQ(b.windows.Text(second.Field("TdxButtonEdit", 1)), "OK2XYZ");
}

// Other programs' top-level windows of Torvel's classes, one holding panels and fields as
// the new-QSO window does: a walk that searched the top-level windows under a null
// parent would write into them.
void AddForeignWindows(platform::memory::MemoryWindowSystem& ws) {
    for (const char* cls :
         {"TPanel", "TToolBar", "TdxButtonEdit", "TdxEdit", "TRzComboBox", "TEdit", "TdxMemo",
          "TComboBox", "TdxLookupEdit", "TGroupBox", "TDBEdit", "TTBDock"}) {
        ws.AddTopLevel({cls, "someone else's", 3, false, std::nullopt});
    }
    const auto look = ws.AddTopLevel({"TPanel", "someone else's panels", 3, false, std::nullopt});
    for (int i = 0; i < 5; ++i) {
        const auto panel = ws.AddChild(look, "TPanel");
        for (const char* cls : {"TdxButtonEdit", "TdxEdit", "TRzComboBox", "TEdit", "TdxMemo",
                                "TComboBox", "TdxLookupEdit"}) {
            for (int n = 0; n < 9; ++n) ws.AddChild(panel, cls, "theirs");
        }
    }
}

// With Torvel's windows missing, or a new-QSO window without its panels, no write and no
// save click reaches any window, and no search runs over the top-level windows.
TEST(Writers, WithoutTheWindowNothingIsSentAnywhereAndReadsAreEmpty) {
    for (const bool bareWindow : {false, true}) {
        SCOPED_TRACE(bareWindow ? "a new-QSO window without panels" : "no Torvel");
        TestBackends b;
        AddForeignWindows(b.windows);
        if (bareWindow) {
            b.windows.AddTopLevel({"TfmEditNewQso", "New QSO", 7, false, std::nullopt});
            b.windows.AddTopLevel({"TfmContestNew", "Contest", 7, false, std::nullopt});
        }
        for (const auto& c : kWriters) EXPECT_FALSE(c.writer("x")) << c.name;
        EXPECT_FALSE(logger::SetContestExchHrd("x"));
        EXPECT_FALSE(logger::SetContestExchWkd("x"));
        logger::SaveLoggerQso();
        EXPECT_EQ(logger::GetLoggerCall(), "");
        EXPECT_EQ(logger::GetLoggerMode(), "");

        EXPECT_TRUE(b.windows.Sent().empty());
        EXPECT_EQ(b.windows.CountCalls("SendMessageTimeoutA"), 0u);
        for (const auto& call : b.windows.CallsTo("FindWindowExA")) EXPECT_NE(call.window, 0u);
    }
}

// Closing the window and opening it again between two calls: the second call finds the
// new window, as every call walks again from the top.
TEST(Writers, FindTheWindowAnewOnEveryCall) {
    TestBackends b;
    const auto before = AddNewQsoWindow(b.windows);
    logger::SetLoggerGrid("JO62");
    b.windows.Remove(before.window);
    const auto after = AddNewQsoWindow(b.windows);
    logger::SetLoggerGrid("KO85");
    EXPECT_EQ(b.windows.Text(after.Field("TdxEdit", 6)), "KO85");
}

// An empty text goes as a pointer to "", never as lParam 0, and empties the field.
TEST(Writers, SendAnEmptyTextAsAnEmptyString) {
    TestBackends b;
    const auto torvel = AddNewQsoWindow(b.windows);
    logger::SetLoggerGrid("");
    const auto sent = b.windows.CallsTo("SendMessageTimeoutA");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].lParam, 0);
    EXPECT_EQ(sent[0].text, std::optional<std::string>(""));
    EXPECT_EQ(b.windows.Text(torvel.Field("TdxEdit", 6)), "");
}

TEST(Reads, ReturnAtMostNineCharactersWithALimitOfTen) {
    TestBackends b;
    const auto torvel = AddNewQsoWindow(b.windows);
    b.windows.SetText(torvel.Field("TdxButtonEdit", 1), "VK2ABC/MM/QRP");
    b.windows.SetText(torvel.Field("TdxLookupEdit", 1), "RTTY");

    EXPECT_EQ(logger::GetLoggerCall(), "VK2ABC/MM");
    EXPECT_EQ(logger::GetLoggerMode(), "RTTY");
    const auto sent = b.windows.CallsTo("SendMessageTimeoutA");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].window, torvel.Field("TdxButtonEdit", 1));
    EXPECT_EQ(sent[0].message, platform::msg::kGetText);
    EXPECT_EQ(sent[0].wParam, 10u);
    EXPECT_EQ(sent[1].window, torvel.Field("TdxLookupEdit", 1));
}

// A field of the new-QSO window the caller found is read whole from that window, not from
// the one first in Z order; a contest field from the contest window as ever.
TEST(Reads, AFieldOfTheWindowTheCallerFoundIsReadWhole) {
    TestBackends b;
    const auto first = AddNewQsoWindow(b.windows);
    const auto found = AddNewQsoWindow(b.windows);
    const auto contest = testing_support::AddContestWindow(b.windows);
    b.windows.SetText(found.Field("TComboBox", 2), "14070.50 kHz");
    b.windows.SetText(contest.heardEdit, "599 001");
    using logger::LoggerField;
    EXPECT_EQ(logger::GetLoggerField(found.window, LoggerField::kFrequency), "14070.50 kHz");
    EXPECT_EQ(logger::GetLoggerField(found.window, LoggerField::kMode), "TdxLookupEdit#1");
    EXPECT_EQ(logger::GetLoggerField(found.window, LoggerField::kContestHeard), "599 001");
    EXPECT_EQ(logger::GetLoggerField(first.window, LoggerField::kFrequency), "TComboBox#2");

    b.windows.ClearLog();
    EXPECT_EQ(logger::GetLoggerField(0, LoggerField::kFrequency), std::nullopt);
    EXPECT_TRUE(b.windows.Sent().empty());
}

}  // namespace
