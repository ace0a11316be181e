/*
 * Keeps the text as lines in a store, the selection as byte offsets into those lines joined by
 * "\r\n", and the view as the index of its top line. An edit that can shorten or shift the text
 * therefore has to bring the offsets back into range. Caret moves go through SetSelection, which
 * also scrolls. The mouse actions are built from the raw events, whose handlers may change the
 * text, so the text is read again after them.
 */
#include "platform/memory/memory_memo.h"

#include <algorithm>
#include <stdexcept>

#include "platform/dispatch.h"
#include "platform/memory/memory_menus.h"
#include "platform/memory/memory_toolkit.h"
#include "text/callsign_shape.h"
#include "text/utf8.h"
#include "text/word_rule.h"

namespace platform::memory {

std::string MemoryMemo::Line(int index) const {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    return lines_.Text(static_cast<std::size_t>(index));
}

void MemoryMemo::SetLine(int index, const std::string& text) {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    // The whole line takes the source set at this moment, whatever source its old text had.
    lines_.Set(static_cast<std::size_t>(index), text, static_cast<std::uint8_t>(source_));
    ClampSelection();
}

void MemoryMemo::AppendLine(const std::string& text) {
    lines_.Append(text, static_cast<std::uint8_t>(source_));
}

void MemoryMemo::SetBreakSoft(int index) {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    lines_.SetBreakSoft(static_cast<std::size_t>(index), true);
}

void MemoryMemo::Clear() {
    lines_.Clear();
    selStart_ = 0;
    selLength_ = 0;
    topLine_ = 0;
}

std::vector<std::string> MemoryMemo::Lines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < lines_.Count(); ++i) lines.push_back(lines_.Text(i));
    return lines;
}

ui::TextSource MemoryMemo::SourceAt(std::size_t position) const {
    // With no text there is no stored source, so the answer is the one that the next text would
    // get.
    if (lines_.Empty()) return source_;
    return static_cast<ui::TextSource>(lines_.SourceAtOffset(position));
}

void MemoryMemo::RemoveFirstLines(int count) {
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), lines_.Count());
    if (n == 0) return;
    // Bytes removed, each line with the break after it.
    const std::size_t removed = n < lines_.Count() ? lines_.OffsetOf(n) : TextLength() + 2;
    lines_.DropFront(n);
    const std::size_t end = selStart_ + selLength_;
    selStart_ = selStart_ > removed ? selStart_ - removed : 0;
    // Uses the start already shifted above. With "ab" and "cd", removing one line takes 4 bytes,
    // so a selection of bytes 2 to 6 becomes start 0, length 2, which is "cd".
    selLength_ = (end > removed ? end - removed : 0) - selStart_;
    ClampSelection();
    topLine_ = std::max(topLine_ - static_cast<int>(n), 0);
}

int MemoryMemo::LinesInView() const { return std::max(Place().height / 16, 1); }

void MemoryMemo::ScrollTo(int top) {
    // The last page stays full: 10 lines with 4 in view allow a top line of 6 at most.
    topLine_ = std::clamp(top, 0, std::max(LineCount() - LinesInView(), 0));
}

void MemoryMemo::SetSelStart(std::size_t position) { SetSelection(position, 0); }

void MemoryMemo::SetSelection(std::size_t start, std::size_t length) {
    const std::string text = Text();
    selStart_ = text::utf8::CharacterStart(text, std::min(start, text.size()));
    selLength_ = std::min(length, text.size() - selStart_);
    int line = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos && at < selStart_;
         at = text.find("\r\n", at + 2)) {
        ++line;
    }
    if (line < topLine_) topLine_ = line;
    if (line >= topLine_ + LinesInView()) topLine_ = line - LinesInView() + 1;
}

void MemoryMemo::SetCaretBeforeLastChar() {
    const std::string text = Text();
    SetSelection(text.empty() ? 0 : text::utf8::CharacterStart(text, text.size() - 1), 0);
}

std::string MemoryMemo::SelText() const {
    return lines_.CopiedText(lines_.PlaceOf(selStart_), lines_.PlaceOf(selStart_ + selLength_));
}

void MemoryMemo::ClampSelection() {
    const std::size_t size = TextLength();
    // The start is clipped first, so that the subtraction for the length cannot wrap below zero.
    selStart_ = std::min(selStart_, size);
    selLength_ = std::min(selLength_, size - selStart_);
}

void MemoryMemo::MouseDown() {
    // Works on a copy, so a handler that replaces onMouseDown does not destroy the callable being
    // run.
    const ui::Callback handler = onMouseDown;
    ui::Dispatch(handler);
}

void MemoryMemo::MouseUp() {
    const ui::Callback handler = onMouseUp;
    ui::Dispatch(handler);
}

void MemoryMemo::DblClick() {
    const ui::Callback handler = onDblClick;
    ui::Dispatch(handler);
}

// The MouseDown handler still sees the old caret, the MouseUp handler the new one.
void MemoryMemo::Press(std::size_t position) {
    MouseDown();
    SetSelStart(position);
    MouseUp();
}

void MemoryMemo::ClickAt(std::size_t position) {
    Press(position);
    const std::string text = Text();
    const text::WordRange word = text::PickWordRange(text, position);
    const std::string call = text.substr(word.start, word.length);
    if (!onCallClick || !text::IsCallsignShaped(call)) return;
    const auto handler = onCallClick;
    // The lambda holds the handler and the word by reference, so it has to run before Dispatch
    // returns.
    ui::Dispatch([&] { handler(call); });
}

// Goes through Press and not ClickAt, so onCallClick is not raised. The word is selected before
// DblClick, whose handler can then read it with SelText.
void MemoryMemo::DoubleClickAt(std::size_t position) {
    Press(position);
    const text::WordRange word = text::PickWordRange(Text(), position);
    SetSelection(word.start, word.length);
    DblClick();
    MouseDown();
    MouseUp();
}

void MemoryMemo::RightClick() {
    MouseDown();
    MouseUp();
    // The caret stays where it was. Without a popup menu the cast gives null and only the two
    // mouse events happen.
    if (auto* menu = dynamic_cast<MemoryPopupMenu*>(popup_)) {
        menu->OpenAsContextMenu(toolkit_.CursorPos());
    }
}

}  // namespace platform::memory
