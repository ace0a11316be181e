// What a screen reader is told of a flood of received text: changes paced to one an
// interval with the rest owed, lines one by one or as one summary.
#include "ui_rules/speech_pacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using ui_rules::ChangePacing;
using ui_rules::LineAnnouncements;

namespace {

TEST(ChangePacing, AtMostOneChangeAnIntervalAndTheOwedOneAtItsEnd) {
    // Each step: a change at `at` (or, with due, the timer's look at `at`), and what comes of it.
    struct Step {
        std::uint32_t at;
        bool due;  // the timer looks, no change
        bool toldNow;
        std::optional<std::uint32_t> owedIn;
    };
    const std::vector<Step> steps = {
        {1000, false, true, std::nullopt},  // the first change is told at once
        {1010, false, false, 240},          // a flood: owed until the interval is over
        {1100, false, false, 150},
        {1200, true, false, 50},            // the timer came early: still owed
        {1250, true, true, std::nullopt},   // its time: told once for all three
        {1260, true, false, std::nullopt},  // nothing owed, nothing told
        {1600, false, true, std::nullopt},  // a quiet while later: told at once
        {1850, false, true, std::nullopt},  // exactly an interval on
    };
    ChangePacing pacing(250);
    for (const Step& s : steps) {
        const bool told = s.due ? pacing.Due(s.at) : pacing.Changed(s.at);
        EXPECT_EQ(told, s.toldNow) << "at " << s.at;
        EXPECT_EQ(pacing.OwedIn(s.at), s.owedIn) << "at " << s.at;
    }
}

TEST(ChangePacing, TheTickCounterWrappingDoesNotHoldTheOwedChangeBack) {
    ChangePacing pacing(250);
    EXPECT_TRUE(pacing.Changed(0xFFFFFF00u));
    EXPECT_FALSE(pacing.Changed(0xFFFFFF80u));
    EXPECT_FALSE(pacing.Due(0xFFFFFFF0u));  // 240 ms after the one told
    EXPECT_TRUE(pacing.Due(0x00000004u));   // 260 ms after it, past the wrap
}

TEST(LineAnnouncements, FewLinesOneByOneABurstAsOneSummaryBlankLinesUnsaid) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {{}, {}},
        {{"CQ CQ DE DL1ABC"}, {"CQ CQ DE DL1ABC"}},
        {{"", "   ", "K"}, {"K"}},
        {{"A", "B", "C"}, {"A", "B", "C"}},
        {{"A", "B", "C", "D"}, {"4 lines received"}},
        {{"A", "", "B", " ", "C"}, {"A", "B", "C"}},  // blank lines do not make a burst
        {std::vector<std::string>(12, "RYRYRY"), {"12 lines received"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineAnnouncements(c.lines), c.said) << c.lines.size() << " lines";
    }
}

}  // namespace
