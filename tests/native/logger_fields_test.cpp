#include "logger/logger_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "logger/logger_walk.h"
#include "logger_fixture.h"
#include "logger_test_backends.h"

namespace {

using testing_support::AddNewQsoWindow;
using testing_support::NewQsoOptions;
using testing_support::TestBackends;

struct WriterCase {
    const char* name;
    void (*writer)(const std::string&);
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

// Each writer, on both layouts of the outer panel: exactly one WM_SETTEXT, it reaches the
// control of the writer's class and position, and its text is in the ANSI code page
// (here Latin-1), for every writer.
class WriterLandsOnItsControl : public ::testing::TestWithParam<std::tuple<WriterCase, bool>> {};

TEST_P(WriterLandsOnItsControl, WithTextInAnsi) {
    const auto& [c, emptyFirstPanel] = GetParam();
    TestBackends b;
    NewQsoOptions options;
    options.emptyFirstPanel = emptyFirstPanel;
    const auto torvel = AddNewQsoWindow(b.windows, options);
    const auto target = torvel.Field(c.className, c.position);
    ASSERT_NE(target, 0u);

    c.writer("Jos\xC3\xA9 \xC3\x98");  // "José Ø" in UTF-8

    const auto sent = b.windows.CallsTo("SendMessageA");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].window, target);
    EXPECT_EQ(sent[0].message, platform::msg::kSetText);
    EXPECT_EQ(sent[0].wParam, 0u);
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
    logger::SetLoggerQth("Oslo");  // position 8: the chain ends on its null result
    EXPECT_TRUE(b.windows.Sent().empty());
    EXPECT_EQ(b.windows.CallsTo("SendMessageA").at(0).window, 0u);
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

TEST(Writers, WithoutTheWindowNothingIsDeliveredAndReadsAreEmpty) {
    TestBackends b;
    b.windows.AddTopLevel({"TPanel", "someone else's panel", 3, false, std::nullopt});
    for (const auto& c : kWriters) c.writer("x");
    EXPECT_EQ(logger::GetLoggerCall(), "");
    EXPECT_EQ(logger::GetLoggerMode(), "");
    EXPECT_TRUE(b.windows.Sent().empty());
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
    const auto sent = b.windows.CallsTo("SendMessageA");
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
    const auto sent = b.windows.CallsTo("SendMessageA");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].window, torvel.Field("TdxButtonEdit", 1));
    EXPECT_EQ(sent[0].message, platform::msg::kGetText);
    EXPECT_EQ(sent[0].wParam, 10u);
    EXPECT_EQ(sent[1].window, torvel.Field("TdxLookupEdit", 1));
}

}  // namespace
