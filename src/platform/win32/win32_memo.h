// The receive panel: a read-only rich edit control in plain-text mode, seen as a list
// of logical lines (the lines between "\r\n", never the soft-wrapped lines on screen).
// A copy of the lines and their UTF-16 lengths makes counting and reading them free.
// Changed and added lines reach the control together, as one replacement of the end of
// its text, before the control handles its next message (so a batch of changes is drawn
// once), and before anything reads a position from it.
#pragma once

#include <richedit.h>
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "platform/win32/win32_widget.h"

namespace platform::win32 {

class Win32PopupMenu;

class Win32Memo : public Win32Control<ui::Memo> {
  public:
    Win32Memo(Win32Toolkit& toolkit, Win32Container* parent, const ui::ControlSpec& spec);

    int LineCount() const override { return static_cast<int>(lines_.size()); }
    // Line and SetLine throw std::out_of_range for an index outside the list.
    std::string Line(int index) const override;
    void SetLine(int index, const std::string& text) override;
    void AppendLine(const std::string& text) override;
    void Clear() override;
    std::string Text() const override;
    std::size_t TextLength() const override { return bytesTotal_; }
    void RemoveFirstLines(int count) override;
    bool ViewAtEnd() const override;
    std::size_t SelStart() const override;
    void SetSelStart(std::size_t position) override;
    void SetCaretBeforeLastChar() override;
    std::string SelText() const override;
    void SetPopupMenu(ui::PopupMenu* menu) override;

  protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // A new, empty rich edit control, set up once attached: plain text, no undo.
    HWND CreateControl();
    void SetUpControl();
    // Lines from index `line` on differ from what the control shows.
    void MarkChanged(std::size_t line);
    // Brings the control up to date with the lines, keeping its selection and its view.
    void Flush();
    // Removes the first lines that were dropped since the last flush from the control;
    // gives the number of positions removed.
    LONG RemoveDroppedLines();
    // The first character in view (-1: none) and how far its line starts above the top.
    struct ViewTop {
        LONG character;
        LONG offset;
    };
    ViewTop TopOfView() const;
    void ScrollTopTo(ViewTop top);
    CHARRANGE Selection() const;
    std::size_t ByteOffsetOf(std::size_t utf16Position) const;
    std::size_t Utf16PositionOf(std::size_t byteOffset) const;
    void Select(std::size_t from, std::size_t to);
    void ShowContextMenu(LPARAM screenPoint);

    std::vector<std::string> lines_;
    std::vector<std::size_t> utf16Lengths_;
    std::size_t utf16Total_ = 0;    // of the whole text, line breaks included
    std::size_t bytesTotal_ = 0;    // of the UTF-8 text, "\r\n" line breaks included
    std::size_t droppedLines_ = 0;  // removed from the front, still shown
    // What the control holds: the UTF-16 lengths of its lines and of its whole text.
    std::vector<std::size_t> shownLengths_;
    std::size_t shownTotal_ = 0;
    std::size_t changedFrom_ = 0;
    bool changed_ = false;
    bool flushing_ = false;
    Win32PopupMenu* popup_ = nullptr;
};

}  // namespace platform::win32
