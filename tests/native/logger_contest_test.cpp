/*
 * Checks that the two contest writers reach the right edits of an in-memory contest window, and
 * that they give up after a single search when that window is missing.
 */
#include "logger/logger_contest.h"

#include <gtest/gtest.h>

#include "logger_fixture.h"
#include "logger_test_backends.h"

namespace {

using testing_support::AddContestWindow;
using testing_support::TestBackends;

TEST(ContestWriters, ReachTheirEditsAlongTheirPaths) {
    TestBackends b;
    testing_support::AddNewQsoWindow(b.windows);
    const auto contest = AddContestWindow(b.windows);

    // The two UTF-8 bytes C3 A9 are one character, which arrives as the single Latin-1 byte E9.
    logger::SetContestExchHrd("599 0\xC3\xA9");
    logger::SetContestExchWkd("");

    EXPECT_EQ(b.windows.Text(contest.heardEdit), "599 0\xE9");
    // The worked edit sits in the second group box, found by a search that spells the
    // class "TGroupbox".
    EXPECT_EQ(b.windows.Text(contest.workedEdit), "");
    const auto sent = b.windows.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].window, contest.heardEdit);
    EXPECT_EQ(sent[1].window, contest.workedEdit);
    EXPECT_NE(sent[1].lParam, 0);
}

TEST(ContestWriters, WithoutTheContestWindowCallNothingAfterFindWindow) {
    for (auto writer : {logger::SetContestExchHrd, logger::SetContestExchWkd}) {
        TestBackends b;
        testing_support::AddNewQsoWindow(b.windows);
        writer("001");
        // The new-QSO window is there, so one logged call shows that the writers neither fall back
        // to it nor search further.
        ASSERT_EQ(b.windows.Calls().size(), 1u);
        EXPECT_EQ(b.windows.Calls()[0].function, "FindWindowA");
        EXPECT_EQ(b.windows.Calls()[0].className, std::optional<std::string>("TfmContestNew"));
    }
}

}  // namespace
