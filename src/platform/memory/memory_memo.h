// The in-memory receive panel: a list of logical lines (the line store the Win32 panel
// keeps too) with a selection over the whole text (byte offsets of the lines joined by
// "\r\n"), a view of as many lines as its height holds, and the mouse and scrolling as an
// operator uses them. It records the source of each byte and the strong call, and answers
// a click on a callsign as the Win32 panel does.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/memory/memory_widget.h"
#include "platform/ui.h"
#include "text/line_store.h"

namespace platform::memory {

class MemoryPopupMenu;

class MemoryMemo : public MemoryControl<ui::Memo> {
  public:
    using MemoryControl::MemoryControl;

    int LineCount() const override { return static_cast<int>(lines_.Count()); }
    // Line and SetLine throw std::out_of_range for an index outside the list.
    std::string Line(int index) const override;
    void SetLine(int index, const std::string& text) override;
    void AppendLine(const std::string& text) override;
    void SetBreakSoft(int index) override;
    void Clear() override;
    std::string Text() const override { return lines_.WholeText(); }
    std::size_t TextLength() const override { return lines_.TotalBytes(); }
    void RemoveFirstLines(int count) override;
    bool ViewAtEnd() const override { return topLine_ + LinesInView() >= LineCount(); }
    std::size_t SelStart() const override { return selStart_; }
    void SetSelStart(std::size_t position) override;
    void SetCaretBeforeLastChar() override;
    std::string SelText() const override;
    void SetPopupMenu(ui::PopupMenu* menu) override { popup_ = menu; }
    void SetTextSource(ui::TextSource source) override { source_ = source; }
    ui::TextSource SourceAt(std::size_t position) const override;
    void SetStrongCall(const std::string& call) override { strongCall_ = call; }
    void SetCallStanding(ui::CallStandingOf standingOf) override {
        standingOf_ = std::move(standingOf);
    }
    void ForgetCallStandings() override { ++standingsForgotten_; }
    // What the panel is told of this call now.
    std::optional<ui::CallStanding> StandingShown(const std::string& call) const {
        return standingOf_ ? standingOf_(call) : std::nullopt;
    }
    // Whether the panel shows this call as worked before (worked, or a dupe).
    bool ShowsWorkedBefore(const std::string& call) const {
        const auto standing = StandingShown(call);
        return standing && (standing->status == ui::CallStatus::kWorked ||
                            standing->status == ui::CallStatus::kDupe);
    }
    int StandingsForgotten() const { return standingsForgotten_; }

    ui::PopupMenu* PopupMenu() const { return popup_; }
    std::vector<std::string> Lines() const;
    std::size_t SelLength() const { return selLength_; }
    const std::string& StrongCall() const { return strongCall_; }
    // Selects bytes [start, start + length) of the whole text, clipped to it; a start
    // inside a multi-byte character moves to that character's first byte. The view
    // scrolls as little as it takes to show the line of the start.
    void SetSelection(std::size_t start, std::size_t length);

    // The view: its first line, and how many lines it shows (one per 16 pixels of height).
    int TopLine() const { return topLine_; }
    int LinesInView() const;
    // The wheel or the scroll bar: the view's first line becomes top, as far as the text
    // reaches; the caret stays.
    void ScrollTo(int top);
    // Ctrl+End: the caret to the end of the text, which brings the end into view.
    void CtrlEnd() { SetSelStart(TextLength()); }

    // Raw mouse events as the panel reports them.
    void MouseDown();
    void MouseUp();
    void DblClick();
    // A click at a caret position: down, the caret moves there, up. On a callsign-shaped
    // word, onCallClick follows with it.
    void ClickAt(std::size_t position);
    // Press, release, then the second press that the system turns into a double-click:
    // the panel selects the word around the position by the word rule, as the Win32
    // panel does, then reports DblClick, MouseDown and, on release, MouseUp.
    void DoubleClickAt(std::size_t position);
    // Right button: down, up, then the popup menu opens as context menu at the
    // toolkit's cursor position.
    void RightClick();

  private:
    void ClampSelection();
    void Press(std::size_t position);

    text::LineStore lines_;
    std::size_t selStart_ = 0;
    std::size_t selLength_ = 0;
    int topLine_ = 0;
    ui::PopupMenu* popup_ = nullptr;
    ui::TextSource source_ = ui::TextSource::kFldigi;
    std::string strongCall_;
    ui::CallStandingOf standingOf_;
    int standingsForgotten_ = 0;
};

}  // namespace platform::memory
