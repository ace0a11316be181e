// The receive panel's text as both panels keep it: the line store (positions of the
// whole text, sources, dropping the oldest), the clusters the caret steps over, and the
// rows a line wraps into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/clusters.h"
#include "text/line_store.h"
#include "text/soft_wrap.h"

namespace {

TEST(LineStore, PlacesAndOffsetsOfTheWholeTextMapOntoEachOther) {
    text::LineStore store;
    store.Append("CQ", 0);
    store.Append("", 0);
    store.Append("DE X", 0);
    ASSERT_EQ(store.WholeText(), "CQ\r\n\r\nDE X");
    EXPECT_EQ(store.TotalBytes(), 10u);
    struct Case {
        std::size_t offset;
        text::LinePlace place;
    };
    const Case cases[] = {
        {0, {0, 0}}, {2, {0, 2}}, {3, {1, 0}},  // between CR and LF: the next line
        {4, {1, 0}}, {6, {2, 0}}, {10, {2, 4}}, {99, {2, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.PlaceOf(c.offset), c.place) << c.offset;
    }
    EXPECT_EQ(store.OffsetOf(text::LinePlace{2, 1}), 7u);
    EXPECT_EQ(store.TextBetween({0, 1}, {2, 2}), "Q\r\n\r\nDE");

    // A changed line moves the offsets of the lines behind it.
    store.Set(0, "CQ CQ", 0);
    EXPECT_EQ(store.OffsetOf(2), 9u);
    EXPECT_EQ(store.PlaceOf(9), (text::LinePlace{2, 0}));
}

TEST(LineStore, DroppingTheOldestKeepsTheNumbersOfTheOthers) {
    text::LineStore store;
    for (int i = 0; i < 5; ++i) store.Append("L" + std::to_string(i), 0);
    const std::uint64_t third = store.NumberOf(2);
    store.DropFront(2);
    EXPECT_EQ(store.Count(), 3u);
    EXPECT_EQ(store.Text(0), "L2");
    EXPECT_EQ(store.NumberOf(0), third);
    EXPECT_EQ(store.OffsetOf(0), 0u);
    EXPECT_EQ(store.WholeText(), "L2\r\nL3\r\nL4");
    store.DropFront(99);
    EXPECT_TRUE(store.Empty());
    EXPECT_EQ(store.TotalBytes(), 0u);
    store.Append("next", 0);
    EXPECT_EQ(store.NumberOf(0), 5u) << "numbers go on";
    store.Clear();
    store.Append("after clear", 0);
    EXPECT_EQ(store.NumberOf(0), 0u);
}

TEST(LineStore, AStepByCharacterCrossesLineBreaksAndStopsAtTheEdges) {
    text::LineStore store;
    store.Append("A\xF0\x9F\x93\xBB", 0);  // A and a four-byte character
    store.Append("", 0);
    store.Append("B", 0);
    const std::vector<text::LinePlace> places = {{0, 0}, {0, 1}, {0, 5}, {1, 0}, {2, 0}, {2, 1}};
    for (std::size_t i = 0; i + 1 < places.size(); ++i) {
        EXPECT_EQ(store.StepCharacter(places[i], 1), places[i + 1]) << i;
        EXPECT_EQ(store.StepCharacter(places[i + 1], -1), places[i]) << i;
    }
    EXPECT_EQ(store.StepCharacter(places.front(), -1), places.front());
    EXPECT_EQ(store.StepCharacter(places.back(), 1), places.back());
}

TEST(Clusters, TheCaretNeverStopsInsideACharacter) {
    // A, a four-byte character (a surrogate pair in UTF-16), e with a combining acute, a
    // flag of a ZWJ sequence, a malformed byte.
    const std::string line =
        "A\xF0\x9F\x93\xBB"
        "e\xCC\x81"
        "\xF0\x9F\x8F\xB3\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x8C\x88"
        "\xFF";
    const std::vector<std::size_t> starts = {0, 1, 5, 8, 22, 23};
    std::vector<std::size_t> walked{0};
    for (std::size_t at = 0; at < line.size();)
        walked.push_back(at = text::clusters::Next(line, at));
    EXPECT_EQ(walked, starts);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        for (std::size_t at = starts[i]; at < starts[i + 1]; ++at) {
            EXPECT_EQ(text::clusters::Start(line, at), starts[i]) << at;
        }
        EXPECT_EQ(text::clusters::Previous(line, starts[i + 1]), starts[i]);
    }
    EXPECT_EQ(text::clusters::Start(line, 999), line.size());
}

std::vector<text::ClusterCell> Cells(const std::string& line) {
    std::vector<text::ClusterCell> cells;
    for (std::size_t i = 0; i < line.size(); ++i) {
        cells.push_back({static_cast<std::uint32_t>(i), 1, line[i] == ' '});
    }
    return cells;
}

// Rows as the line's text, each row between "|".
std::string Wrapped(const std::string& line, int width) {
    std::string out;
    std::size_t from = 0;
    for (std::uint32_t start : text::WrapRows(Cells(line), width)) {
        out += line.substr(from, start - from) + "|";
        from = start;
    }
    return out + line.substr(from);
}

TEST(SoftWrap, RowsBreakBehindABlankAndWordsWiderThanARowBetweenCharacters) {
    struct Case {
        const char* line;
        int width;
        const char* rows;
    };
    const Case cases[] = {
        {"CQ CQ DE K", 20, "CQ CQ DE K"},
        {"CQ CQ DE K", 4, "CQ |CQ |DE K"},
        {"CQ CQ DE K", 5, "CQ CQ |DE K"},     // the blank that ends a row stays on it
        {"CQ   DE", 4, "CQ   |DE"},           // blanks hang past the width
        {"ABCDEFGHIJ", 4, "ABCD|EFGH|IJ"},    // no blank: between characters
        {"AB CDEFGHIJ", 4, "AB |CDEF|GHIJ"},  // a long word after a short one
        {"", 4, ""},
        {"ABC", 1, "A|B|C"},
    };
    for (const Case& c : cases) EXPECT_EQ(Wrapped(c.line, c.width), c.rows) << c.line;
}

}  // namespace
