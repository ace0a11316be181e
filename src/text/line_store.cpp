#include "text/line_store.h"

#include <algorithm>

#include "text/clusters.h"

namespace text {

std::uint8_t LineStore::SourceAt(std::size_t index, std::size_t column) const {
    const std::vector<SourceRun>& runs = lines_[index].runs;
    std::uint8_t source = runs.empty() ? 0 : runs.front().source;
    for (const SourceRun& run : runs) {
        if (run.start > column) break;
        source = run.source;
    }
    return source;
}

void LineStore::Append(std::string text, std::uint8_t source) {
    const std::uint64_t start =
        lines_.empty() ? 0 : lines_.back().start + lines_.back().text.size() + kLineBreakBytes;
    lines_.push_back({std::move(text), {{0, source}}, start, false});
}

void LineStore::Set(std::size_t index, std::string text, std::uint8_t source) {
    Line& line = lines_[index];
    const auto kept = static_cast<std::uint32_t>(
        std::mismatch(line.text.begin(),
                      line.text.begin() + std::min(line.text.size(), text.size()), text.begin())
            .first -
        line.text.begin());
    std::vector<SourceRun>& runs = line.runs;
    while (runs.size() > 1 && runs.back().start >= kept) runs.pop_back();
    if (text.size() > kept && runs.back().source != source) {
        if (kept == 0) {
            runs = {{0, source}};
        } else {
            runs.push_back({kept, source});
        }
    }
    const std::int64_t growth =
        static_cast<std::int64_t>(text.size()) - static_cast<std::int64_t>(line.text.size());
    line.text = std::move(text);
    if (growth == 0) return;
    for (std::size_t i = index + 1; i < lines_.size(); ++i) {
        lines_[i].start =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(lines_[i].start) + growth);
    }
}

void LineStore::DropFront(std::size_t count) {
    const std::size_t n = std::min(count, lines_.size());
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(n));
    dropped_ += n;
}

void LineStore::Clear() {
    lines_.clear();
    dropped_ = 0;
}

std::uint8_t LineStore::SourceAtOffset(std::size_t offset) const {
    const LinePlace place = PlaceOf(std::min(offset, TotalBytes()));
    const std::size_t length = Text(place.line).size();
    const std::size_t column = place.column < length || length == 0 ? place.column : length - 1;
    return SourceAt(place.line, column);
}

std::size_t LineStore::TotalBytes() const {
    if (lines_.empty()) return 0;
    return static_cast<std::size_t>(lines_.back().start + lines_.back().text.size() -
                                    lines_.front().start);
}

std::size_t LineStore::OffsetOf(std::size_t index) const {
    return static_cast<std::size_t>(lines_[index].start - lines_.front().start);
}

std::size_t LineStore::OffsetOf(LinePlace place) const {
    if (lines_.empty()) return 0;
    if (place.line >= lines_.size()) return TotalBytes();
    return OffsetOf(place.line) + std::min(place.column, lines_[place.line].text.size());
}

LinePlace LineStore::PlaceOf(std::size_t offset) const {
    if (lines_.empty()) return {};
    const std::uint64_t wanted = lines_.front().start + offset;
    // The last line that starts at or before the offset.
    const auto after =
        std::upper_bound(lines_.begin(), lines_.end(), wanted,
                         [](std::uint64_t at, const Line& line) { return at < line.start; });
    const auto index = static_cast<std::size_t>(after - lines_.begin()) - 1;
    const Line& line = lines_[index];
    const std::size_t column = static_cast<std::size_t>(wanted - line.start);
    if (column <= line.text.size()) return {index, column};
    if (index + 1 < lines_.size()) return {index + 1, 0};
    return {index, line.text.size()};
}

LinePlace LineStore::StepCharacter(LinePlace place, int direction) const {
    if (lines_.empty()) return place;
    const std::string& text = Text(place.line);
    if (direction > 0) {
        if (place.column < text.size()) return {place.line, clusters::Next(text, place.column)};
        if (place.line + 1 < lines_.size()) return {place.line + 1, 0};
        return place;
    }
    if (place.column > 0) return {place.line, clusters::Previous(text, place.column)};
    if (place.line > 0) return {place.line - 1, Text(place.line - 1).size()};
    return place;
}

std::string LineStore::TextBetween(LinePlace from, LinePlace to) const {
    return Between(from, to, false);
}

std::string LineStore::CopiedText(LinePlace from, LinePlace to) const {
    return Between(from, to, true);
}

std::string LineStore::Between(LinePlace from, LinePlace to, bool asSent) const {
    std::string text;
    if (lines_.empty() || !(from < to)) return text;
    for (std::size_t i = from.line; i <= to.line && i < lines_.size(); ++i) {
        const std::string& line = lines_[i].text;
        const std::size_t begin = i == from.line ? std::min(from.column, line.size()) : 0;
        const std::size_t end = i == to.line ? std::min(to.column, line.size()) : line.size();
        if (i > from.line) text += asSent && lines_[i - 1].softBreak ? " " : "\r\n";
        text.append(line, begin, end - std::min(begin, end));
    }
    return text;
}

std::string LineStore::WholeText() const {
    std::string text;
    text.reserve(TotalBytes());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines_[i].text;
    }
    return text;
}

}  // namespace text
