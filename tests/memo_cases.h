// What every receive-panel memo promises, whatever shows it: the in-memory memo of the
// native tests and the receive panel control of the Win32 toolkit run this one table.
// Lines are the logical ones; positions are byte offsets of the UTF-8 text.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace memo_cases {

using platform::ui::Memo;

inline void Fill(Memo& memo, const std::vector<std::string>& lines) {
    memo.Clear();
    for (const auto& line : lines) memo.AppendLine(line);
}

inline void LinesAreJoinedByCrLf(Memo& memo) {
    EXPECT_EQ(memo.LineCount(), 0);
    EXPECT_EQ(memo.Text(), "");
    memo.AppendLine("");
    EXPECT_EQ(memo.LineCount(), 1) << "an empty line counts";
    memo.SetLine(0, "CQ CQ");
    memo.AppendLine("");
    memo.SetLine(1, "DE X");
    EXPECT_EQ(memo.Text(), "CQ CQ\r\nDE X");
    EXPECT_EQ(memo.Line(0), "CQ CQ");
    EXPECT_EQ(memo.Line(1), "DE X");
    memo.SetLine(0, "first");  // not the last line
    EXPECT_EQ(memo.Text(), "first\r\nDE X");
}

inline void LinesOutsideTheListAreRefused(Memo& memo) {
    Fill(memo, {"CQ", "DE X"});
    EXPECT_THROW(memo.Line(2), std::out_of_range);
    EXPECT_THROW(memo.Line(-1), std::out_of_range);
    EXPECT_THROW(memo.SetLine(2, "x"), std::out_of_range);
    EXPECT_THROW(memo.SetLine(-1, "x"), std::out_of_range);
    EXPECT_EQ(memo.Text(), "CQ\r\nDE X");
    memo.Clear();
    EXPECT_EQ(memo.LineCount(), 0);
    EXPECT_EQ(memo.Text(), "");
}

inline void CaretBeforeLastCharacterStepsOverWholeCharacters(Memo& memo) {
    struct Case {
        std::vector<std::string> lines;
        std::size_t caret;
    };
    const Case cases[] = {
        {{}, 0},
        {{""}, 0},
        {{"AB"}, 1},
        {{"CQ", "DE X"}, 7},
        {{"x\xC3\xA9"}, 1},          // two-byte character
        {{"x\xE2\x82\xAC"}, 1},      // three-byte character
        {{"x\xF0\x9F\x93\xBB"}, 1},  // four-byte character
        {{"CQ", "Caf\xC3\xA9"}, 7},  // behind a line break
        {{"CQ", "QSL \xF0\x9F\x93\xBB"}, 8},
    };
    for (const Case& c : cases) {
        Fill(memo, c.lines);
        memo.SetCaretBeforeLastChar();
        EXPECT_EQ(memo.SelStart(), c.caret) << ::testing::PrintToString(c.lines);
        EXPECT_EQ(memo.SelText(), "") << ::testing::PrintToString(c.lines);
    }
}

inline void CaretStaysOnCharacterStartsInsideTheText(Memo& memo) {
    Fill(memo, {"K\xC3\xA9 DE", "73 \xE2\x82\xAC"});  // "Ké DE", "73 €": 14 bytes
    struct Case {
        std::size_t asked;
        std::size_t got;
    };
    const Case cases[] = {
        {0, 0},   {1, 1},     {3, 3},    // around the two-byte character
        {2, 1},                          // inside it: its start
        {6, 6},   {8, 8},                // before and behind the line break
        {11, 11}, {12, 11},   {13, 11},  // the three-byte character and inside it
        {14, 14}, {1000, 14},            // the end, and past it
    };
    for (const Case& c : cases) {
        memo.SetSelStart(c.asked);
        EXPECT_EQ(memo.SelStart(), c.got) << c.asked;
        EXPECT_EQ(memo.SelText(), "") << c.asked;
    }
    // Shortening the text pulls the caret back into it.
    memo.SetSelStart(14);
    memo.SetLine(1, "73");
    EXPECT_EQ(memo.SelStart(), 10u);
}

// Each byte keeps the decoder it came from; what a line gains comes from the decoder told
// last, also when a changed line shares only its start with what it held.
inline void BytesKeepTheDecoderTheyCameFrom(Memo& memo) {
    using platform::ui::TextSource;
    memo.SetTextSource(TextSource::kMrp40);
    memo.AppendLine("");
    memo.SetLine(0, "CQ");
    memo.SetTextSource(TextSource::kFldigi);
    memo.SetLine(0, "CQ DE");  // gains " DE"
    memo.AppendLine("K");
    memo.SetTextSource(TextSource::kMrp40);
    memo.SetLine(1, "K1A");  // keeps "K", gains "1A"
    struct Case {
        std::size_t position;
        TextSource source;
    };
    const Case cases[] = {
        {0, TextSource::kMrp40},  {1, TextSource::kMrp40},  {2, TextSource::kFldigi},
        {4, TextSource::kFldigi}, {7, TextSource::kFldigi}, {8, TextSource::kMrp40},
        {9, TextSource::kMrp40},  {99, TextSource::kMrp40},  // past the end: the last byte's
    };
    for (const Case& c : cases) {
        EXPECT_EQ(memo.SourceAt(c.position), c.source) << c.position;
    }
    memo.SetLine(0, "QRZ?");  // shares nothing: all of it is new
    EXPECT_EQ(memo.SourceAt(0), TextSource::kMrp40);
    memo.SetTextSource(TextSource::kFldigi);
    memo.SetLine(0, "QR");  // shortened: what stays keeps its decoder
    EXPECT_EQ(memo.SourceAt(1), TextSource::kMrp40);
}

struct MemoCase {
    const char* name;
    void (*run)(Memo& memo);
};

inline constexpr MemoCase kMemoCases[] = {
    {"lines are joined by CR LF", LinesAreJoinedByCrLf},
    {"lines outside the list are refused", LinesOutsideTheListAreRefused},
    {"caret before the last character", CaretBeforeLastCharacterStepsOverWholeCharacters},
    {"caret on character starts", CaretStaysOnCharacterStartsInsideTheText},
    {"bytes keep their decoder", BytesKeepTheDecoderTheyCameFrom},
};

// Every case, each on the memo emptied.
inline void RunMemoCases(Memo& memo) {
    for (const MemoCase& c : kMemoCases) {
        SCOPED_TRACE(c.name);
        memo.Clear();
        memo.SetTextSource(platform::ui::TextSource::kFldigi);
        c.run(memo);
    }
}

}  // namespace memo_cases
