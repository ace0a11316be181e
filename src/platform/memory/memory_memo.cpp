#include "platform/memory/memory_memo.h"

#include <algorithm>
#include <stdexcept>

#include "platform/dispatch.h"
#include "platform/memory/memory_menus.h"
#include "platform/memory/memory_toolkit.h"
#include "text/utf8.h"

namespace platform::memory {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::string MemoryMemo::Line(int index) const {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    return lines_[static_cast<std::size_t>(index)];
}

void MemoryMemo::SetLine(int index, const std::string& text) {
    if (index < 0 || index >= LineCount()) throw std::out_of_range("Line index out of bounds");
    lines_[static_cast<std::size_t>(index)] = text;
    ClampSelection();
}

void MemoryMemo::AppendLine(const std::string& text) { lines_.push_back(text); }

void MemoryMemo::Clear() {
    lines_.clear();
    selStart_ = 0;
    selLength_ = 0;
    topLine_ = 0;
}

std::size_t MemoryMemo::TextLength() const {
    std::size_t length = lines_.empty() ? 0 : (lines_.size() - 1) * 2;
    for (const std::string& line : lines_) length += line.size();
    return length;
}

void MemoryMemo::RemoveFirstLines(int count) {
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), lines_.size());
    if (n == 0) return;
    std::size_t removed = 0;  // bytes, each line with the break after it
    for (std::size_t i = 0; i < n; ++i) removed += lines_[i].size() + 2;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(n));
    const std::size_t end = selStart_ + selLength_;
    selStart_ = selStart_ > removed ? selStart_ - removed : 0;
    selLength_ = (end > removed ? end - removed : 0) - selStart_;
    ClampSelection();
    topLine_ = std::max(topLine_ - static_cast<int>(n), 0);
}

int MemoryMemo::LinesInView() const { return std::max(Place().height / 16, 1); }

void MemoryMemo::ScrollTo(int top) {
    topLine_ = std::clamp(top, 0, std::max(LineCount() - LinesInView(), 0));
}

std::string MemoryMemo::Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines_[i];
    }
    return text;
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

std::string MemoryMemo::SelText() const { return Text().substr(selStart_, selLength_); }

void MemoryMemo::ClampSelection() {
    const std::size_t size = TextLength();
    selStart_ = std::min(selStart_, size);
    selLength_ = std::min(selLength_, size - selStart_);
}

void MemoryMemo::MouseDown() {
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

void MemoryMemo::ClickAt(std::size_t position) {
    MouseDown();
    SetSelStart(position);
    MouseUp();
}

void MemoryMemo::DoubleClickAt(std::size_t position) {
    ClickAt(position);
    const std::string text = Text();
    std::size_t start = std::min(position, text.size());
    std::size_t end = start;
    while (start > 0 && !IsBlank(text[start - 1])) --start;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    SetSelection(start, end - start);
    DblClick();
    MouseDown();
    MouseUp();
}

void MemoryMemo::RightClick() {
    MouseDown();
    MouseUp();
    if (auto* menu = dynamic_cast<MemoryPopupMenu*>(popup_)) {
        menu->OpenAsContextMenu(toolkit_.CursorPos());
    }
}

}  // namespace platform::memory
