// The receive panel's text as a list of lines: appending a line and dropping the oldest
// take the same time however many lines are kept, and positions in the whole text (the
// lines joined by "\r\n", counted in bytes) map onto lines by a binary search. Each line
// remembers which source (the decoder that sent it) each of its bytes came from, and
// whether the break after it was made by the wrap at a space rather than sent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Bytes of a line from `start` up to the next run's start came from `source`.
struct SourceRun {
    std::uint32_t start;
    std::uint8_t source;
};

// A place in the text: a line and a byte offset into it.
struct LinePlace {
    std::size_t line = 0;
    std::size_t column = 0;
    friend bool operator==(const LinePlace&, const LinePlace&) = default;
    friend auto operator<=>(const LinePlace&, const LinePlace&) = default;
};

class LineStore {
  public:
    static constexpr std::size_t kLineBreakBytes = 2;

    std::size_t Count() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    // index < Count().
    const std::string& Text(std::size_t index) const { return lines_[index].text; }
    const std::vector<SourceRun>& Runs(std::size_t index) const { return lines_[index].runs; }
    std::uint8_t SourceAt(std::size_t index, std::size_t column) const;
    // The source of the byte at an offset of the whole text: a line break's is the byte's
    // before it, a place past the end the last byte's. The store is not empty.
    std::uint8_t SourceAtOffset(std::size_t offset) const;
    // Lines are numbered for good from the first one ever appended: a number names the
    // same line while lines before it are dropped (Clear starts again from 0).
    std::uint64_t NumberOf(std::size_t index) const { return dropped_ + index; }
    std::uint64_t FirstNumber() const { return dropped_; }

    void Append(std::string text, std::uint8_t source);
    // The bytes the line keeps from its old text (as many leading bytes as the two texts
    // share) keep their source; the bytes it gains come from `source`.
    void Set(std::size_t index, std::string text, std::uint8_t source);
    // The break after the line was made by the wrap at a space, which it took the place
    // of: a copy gives that space back. Lines start with a sent break.
    void SetBreakSoft(std::size_t index, bool soft) { lines_[index].softBreak = soft; }
    bool BreakSoft(std::size_t index) const { return lines_[index].softBreak; }
    // The first count lines, all of them when count is larger.
    void DropFront(std::size_t count);
    void Clear();

    // Bytes of the whole text, and the offset of a line's first byte in it.
    std::size_t TotalBytes() const;
    std::size_t OffsetOf(std::size_t index) const;
    // The offset of a place, and the place of an offset (clamped to the text; an offset
    // inside a line break is the start of the next line).
    std::size_t OffsetOf(LinePlace place) const;
    LinePlace PlaceOf(std::size_t offset) const;
    // The place one character (a cluster, text/clusters.h) after the place (direction > 0)
    // or before it, a line break counting as one; the same place at the text's edge.
    LinePlace StepCharacter(LinePlace place, int direction) const;
    // The text between two places, line breaks as "\r\n".
    std::string TextBetween(LinePlace from, LinePlace to) const;
    // The text between two places as it was sent, for the clipboard: a soft break as the
    // space it replaced, a sent one as "\r\n".
    std::string CopiedText(LinePlace from, LinePlace to) const;
    std::string WholeText() const;

  private:
    struct Line {
        std::string text;
        std::vector<SourceRun> runs;
        std::uint64_t start;  // of the first byte, counted from the first line ever kept
        bool softBreak = false;
    };
    std::string Between(LinePlace from, LinePlace to, bool asSent) const;

    std::deque<Line> lines_;
    std::uint64_t dropped_ = 0;
};

}  // namespace text
