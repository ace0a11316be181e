// A small widget toolkit seen through interfaces, enough for the bridge's main window.
// The Win32 backend (src/platform/win32) makes real controls; the in-memory backend
// (src/platform/memory) records state so the window's handlers run in native tests.
//
// Units: positions and sizes are design pixels at 96 DPI; a backend scales them to the
// monitor's DPI. Texts are UTF-8. Memo positions are byte offsets into the memo's whole
// text, its lines joined by "\r\n".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_rect.h"
#include "platform/window_system.h"

namespace platform::ui {

using Callback = std::function<void()>;

struct Point {
    int x = 0;
    int y = 0;
};

enum Anchor : unsigned {
    kAnchorLeft = 1,
    kAnchorTop = 2,
    kAnchorRight = 4,
    kAnchorBottom = 8,
    kAnchorTopLeft = kAnchorLeft | kAnchorTop,
    kAnchorAll = kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom,
    // Fills the parent's whole area, whatever the parent's real size; the place only
    // gives the design size.
    kFillParent = 16,
    // Two controls side by side share the parent's growth in width: the left one grows
    // by half of it (kGrowHalfWidth); the right one, and whatever stands between, moves
    // by half of it (kMoveHalfWidth); with both flags a control moves by half and grows
    // by the other half, so that its right edge follows the parent's.
    kGrowHalfWidth = 32,
    kMoveHalfWidth = 64,
};

struct Font {
    std::string face;  // empty: the system's default font
    int heightPx = 0;  // 0: default height
    bool bold = false;
    bool fixedPitch = false;
};

// Everything a control is made from. name is the control's name in the window's
// description (btnSave, cbFreq, ...), used by the in-memory backend to find it.
// Captions of controls, pages and menu items may mark an access key with "&"
// (ui_rules/access_key.h); their Caption() gives the text without the marks.
struct ControlSpec {
    std::string name;
    Rect place;
    std::string caption;
    std::string hint;  // shown as a tooltip when not empty
    unsigned anchors = kAnchorTopLeft;
    Font font;
};

class Control {
  public:
    virtual ~Control() = default;
    virtual WindowHandle Handle() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

// Holds other controls: a form, a page of a page control, a group box.
class Container : public Control {};

class Label : public Control {
  public:
    virtual void SetCaption(const std::string& text) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetFontColor(std::uint32_t bbggrr) = 0;
    virtual std::uint32_t FontColor() const = 0;
};

class Button : public Control {
  public:
    Callback onClick;
    virtual void SetCaption(const std::string& text) = 0;
    virtual std::string Caption() const = 0;
};

class CheckBox : public Control {
  public:
    Callback onClick;  // the operator clicked it; SetChecked does not fire it
    virtual void SetChecked(bool checked) = 0;
    virtual bool Checked() const = 0;
};

class Edit : public Control {
  public:
    Callback onChange;  // every change of the text, also through SetText
    Callback onDblClick;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    // Typed keys other than digits are refused (a pasted text still arrives as it is).
    virtual void SetDigitsOnly() = 0;
    // The keyboard focus to the edit, its whole text selected: typing replaces it.
    virtual void FocusAndSelectAll() = 0;
};

class MenuItem {
  public:
    virtual ~MenuItem() = default;
    Callback onClick;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual bool Checked() const = 0;
    virtual std::string Caption() const = 0;
};

class PopupMenu {
  public:
    virtual ~PopupMenu() = default;
    Callback onPopup;  // about to open, also as a control's context menu
    // caption "-" makes a separator line.
    virtual MenuItem* AddItem(const std::string& name, const std::string& caption) = 0;
    // Opens at a screen position and returns when the menu has closed; the chosen
    // item's onClick has run by then.
    virtual void PopupAt(Point screen) = 0;
};

// The decoder a piece of received text came from; the panel shows each in its colour.
enum class TextSource : std::uint8_t { kFldigi, kMrp40 };

// A call heard against the log, for the band and mode of the moment (the first that
// holds): its entity never worked, not on this band, not in this mode; the entity worked
// but the call not; the call worked, not on this band in this mode; a dupe.
enum class CallStatus : std::uint8_t { kNewOne, kNewBand, kNewMode, kNewCall, kWorked, kDupe };
struct CallStanding {
    CallStatus status = CallStatus::kNewCall;
    // The call's country as it is said ("Falkland Islands"); empty for a call of no
    // country (/MM, /AM, a prefix the country file does not know).
    std::string country;
};
using CallStandingOf = std::function<std::optional<CallStanding>(const std::string& call)>;

// The read-only receive panel: a list of lines. Callsign-shaped words
// (text/callsign_shape.h) are shown highlighted.
class Memo : public Control {
  public:
    Callback onDblClick;
    Callback onMouseDown;
    Callback onMouseUp;
    // A single click (no drag, no double-click) on a highlighted callsign, with the call.
    std::function<void(const std::string& call)> onCallClick;
    virtual int LineCount() const = 0;
    virtual std::string Line(int index) const = 0;  // index from 0
    virtual void SetLine(int index, const std::string& text) = 0;
    virtual void AppendLine(const std::string& text) = 0;
    // The break after the line was made by the wrap at a space, not sent: the selection's
    // text (SelText) gives that space back in its place. Text() and the positions keep
    // the break.
    virtual void SetBreakSoft(int index) = 0;
    // Empties the panel in place: its Handle(), focus and place among the controls stay.
    virtual void Clear() = 0;
    virtual std::string Text() const = 0;        // lines joined by "\r\n"
    virtual std::size_t TextLength() const = 0;  // bytes of Text()
    // Removes the first count lines (all of them when count is larger) as one change.
    // The selection and the view stay on the same characters where those are kept.
    virtual void RemoveFirstLines(int count) = 0;
    // Whether the view is at the end: no more than the last line lies below it (the caret
    // before the last character leaves an empty last line there), as when all text fits.
    // Changing, adding and removing lines never moves the view; placing the caret does.
    virtual bool ViewAtEnd() const = 0;
    virtual std::size_t SelStart() const = 0;
    virtual void SetSelStart(std::size_t position) = 0;  // also ends a selection
    // Caret just before the last character of the whole text (at 0 when empty),
    // which brings the end of the text into view.
    virtual void SetCaretBeforeLastChar() = 0;
    virtual std::string SelText() const = 0;         // as sent: see SetBreakSoft
    virtual void SetPopupMenu(PopupMenu* menu) = 0;  // its context menu
    // What lines gain from now on (appended lines, and bytes added to a line) came from
    // this decoder; the bytes a line keeps keep theirs. Fldigi until told otherwise.
    virtual void SetTextSource(TextSource source) = 0;
    // The decoder the byte at a position came from (the last byte's past the end).
    virtual TextSource SourceAt(std::size_t position) const = 0;
    // This call (Fldigi's call field) is shown more strongly wherever it stands; empty:
    // none.
    virtual void SetStrongCall(const std::string& call) = 0;
    // Asked of each callsign shown, once for each call until ForgetCallStandings: what
    // the log says of it now. Nothing (or unset): a call the log says nothing of.
    virtual void SetCallStanding(CallStandingOf standingOf) = 0;
    // The band or mode of the moment changed: each call is asked anew.
    virtual void ForgetCallStandings() = 0;
    // Whether each complete new line is said to a screen reader that runs (a panel that
    // speaks; the others have nothing to say).
    virtual void SetAnnounceLines(bool) {}
};

struct ListColumn {
    std::string caption;
    int width = 0;  // design pixels
};

// A report-style list: rows of texts under column headings, at most one row selected. The
// keyboard moves the selection, and screen readers read each row with its headings.
class ListView : public Control {
  public:
    Callback onSelect;  // the selected row changed, by the operator or through Select
    // These rows (a text per column each) in place of those shown. Rows that stay are
    // changed in place, so the selection stays on the same row number while it is there
    // and the view does not move.
    virtual void SetRows(const std::vector<std::vector<std::string>>& rows) = 0;
    virtual int RowCount() const = 0;
    virtual std::string Cell(int row, int column) const = 0;  // empty out of range
    virtual int Selected() const = 0;                         // -1: none
    virtual void Select(int row) = 0;                         // -1 or out of range: none
};

class PageControl : public Control {
  public:
    virtual Container* AddPage(const std::string& name, const std::string& caption) = 0;
    virtual void SetActivePage(int index) = 0;
    virtual int ActivePage() const = 0;
};

// A bar of text parts along the bottom of a form, as wide as the form; the form's other
// controls share the area above it.
// How a screen reader is to take what it is told: in its turn, or at once, before older
// news of the same kind.
enum class Urgency { kPolite, kUrgent };

class StatusBar : public Control {
  public:
    // Out of range: nothing changes.
    virtual void SetPartText(int part, const std::string& text) = 0;
    virtual std::string PartText(int part) const = 0;  // empty out of range
    // Tells a screen reader that runs what a part now says; a bar nobody reads out does
    // nothing.
    virtual void Announce(const std::string&, Urgency) {}
};

class Timer {
  public:
    virtual ~Timer() = default;
    Callback onTimer;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetInterval(std::uint32_t milliseconds) = 0;
    virtual std::uint32_t Interval() const = 0;
};

// Left/top in design pixels of the screen; width/height as the window's design size
// counts them: the frame and title bar left out, the menu bar included.
class Form : public Container {
  public:
    Callback onShow;    // before the window first appears
    Callback onClose;   // the window closes (never refused)
    Callback onResize;  // after every change of its size
    virtual void SetCaption(const std::string& text) = 0;
    virtual Rect Bounds() const = 0;
    virtual void SetBounds(const Rect& bounds) = 0;
    virtual bool IsMinimised() const = 0;
    // A top-level item of the main menu bar, without submenu.
    virtual MenuItem* AddMenuItem(const std::string& name, const std::string& caption) = 0;
    virtual void Show() = 0;
    // Closes as the operator would: onClose, then the message loop ends.
    virtual void Close() = 0;
};

struct FileDialogOptions {
    std::string defaultExt;  // ".exe"
    std::string fileName;
    std::string filter;  // "Description|pattern|..." or empty for none
    std::string initialDir;
};

enum class MessageIcon { kError, kWarning, kInformation };

class Toolkit {
  public:
    virtual ~Toolkit() = default;

    virtual Form* CreateForm(const ControlSpec& spec) = 0;
    virtual PageControl* CreatePageControl(Container* parent, const ControlSpec& spec) = 0;
    virtual Container* CreateGroupBox(Container* parent, const ControlSpec& spec) = 0;
    virtual Label* CreateLabel(Container* parent, const ControlSpec& spec) = 0;
    virtual Button* CreateButton(Container* parent, const ControlSpec& spec) = 0;
    virtual CheckBox* CreateCheckBox(Container* parent, const ControlSpec& spec) = 0;
    virtual Edit* CreateEdit(Container* parent, const ControlSpec& spec) = 0;
    virtual Memo* CreateMemo(Container* parent, const ControlSpec& spec) = 0;
    virtual ListView* CreateListView(Container* parent, const ControlSpec& spec,
                                     const std::vector<ListColumn>& columns) = 0;
    // The key to the receive panel's looks (panel/call_legend.h), each status's name drawn
    // as a call of that status is in the panel; the caption is what a screen reader reads.
    virtual Control* CreateCallLegend(Container* parent, const ControlSpec& spec) = 0;
    // partWidths: design pixels of every part but the last, which takes the rest.
    virtual StatusBar* CreateStatusBar(Form* form, const ControlSpec& spec,
                                       const std::vector<int>& partWidths) = 0;
    virtual PopupMenu* CreatePopupMenu(const std::string& name) = 0;
    virtual Timer* CreateTimer(const std::string& name, std::uint32_t intervalMs) = 0;

    // The chosen file's full path, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> OpenFileDialog(const FileDialogOptions& options) = 0;
    // Owned by the main form while it is there, and centred over it; a message that comes
    // while the form is about to appear shows the form first.
    virtual void ShowMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    virtual Point CursorPos() = 0;

    // Handles every pending message, then returns.
    virtual void ProcessMessages() = 0;
    // Runs the message loop until the main form has closed.
    virtual void Run() = 0;
    // True once the loop has been asked to end (the main form closed), also while a
    // handler is still running inside ProcessMessages.
    virtual bool Terminated() const = 0;
};

}  // namespace platform::ui
