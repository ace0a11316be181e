/*
 * Shows rows of text in a report-style list view and tells onSelect when the selected row changes.
 * SetRows edits the existing rows in place, so the selection and the scroll position can outlast a
 * refresh. Changes of selection from the keyboard, the mouse or Select come back through OnNotify,
 * and they all end in TellSelection, which compares with the last row told and drops repeats.
 */
#include "platform/win32/win32_list_view.h"

#include <utility>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

// Posted when a row lost the selection: a move from row to row takes it from the old row
// before the new one has it, and only what is left once both are done is told.
constexpr UINT kSelectionLeft = WM_APP + 0x51;

}  // namespace

Win32ListView::Win32ListView(Win32Toolkit& toolkit, Win32Container* parent,
                             const ui::ControlSpec& spec, std::vector<ui::ListColumn> columns)
    : Win32Control(toolkit, parent, spec), columns_(std::move(columns)) {
    // The window text is the list's name for screen readers.
    Attach(CreateChild(WC_LISTVIEWW, spec.caption,
                       LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
                       WS_EX_CLIENTEDGE));
    SendMessageW(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP,
                 LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        std::wstring caption = Utf8ToUtf16(columns_[i].caption);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = caption.data();
        // The control keeps widths in pixels, so the design widths stay in columns_ and are scaled
        // again when the DPI changes.
        column.cx = Scale(columns_[i].width, Dpi());
        column.iSubItem = static_cast<int>(i);
        SendMessageW(hwnd_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
}

void Win32ListView::SizeColumns() {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        SendMessageW(hwnd_, LVM_SETCOLUMNWIDTH, i, Scale(columns_[i].width, Dpi()));
    }
}

void Win32ListView::ApplyDpi() {
    Win32Widget::ApplyDpi();
    if (hwnd_ != nullptr) SizeColumns();
}

void Win32ListView::SetCell(int row, int column, const std::string& text) {
    if (Cell(row, column) == text) return;  // the tick sets the same rows again and again
    std::wstring wide = Utf8ToUtf16(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    SendMessageW(hwnd_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

void Win32ListView::SetRows(const std::vector<std::vector<std::string>>& rows) {
    const int wanted = static_cast<int>(rows.size());
    // Deleting a selected row raises a change notice; OnNotify ignores it while this is set, and
    // TellSelection below reports the outcome once.
    settingRows_ = true;
    SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
    while (RowCount() > wanted) SendMessageW(hwnd_, LVM_DELETEITEM, RowCount() - 1, 0);
    // New rows are added empty at the end and filled with the others below. Going from 5 rows to 3
    // deletes rows 4 and 3; going from 3 to 5 adds rows 3 and 4.
    while (RowCount() < wanted) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = RowCount();
        item.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(hwnd_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    for (int row = 0; row < wanted; ++row) {
        const auto& cells = rows[static_cast<std::size_t>(row)];
        for (std::size_t column = 0; column < columns_.size(); ++column) {
            // A row with fewer texts than columns has the rest blanked, so nothing of an earlier
            // row stays behind.
            SetCell(row, static_cast<int>(column), column < cells.size() ? cells[column] : "");
        }
    }
    SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
    settingRows_ = false;
    TellSelection();  // its row may have gone
}

void Win32ListView::TellSelection() {
    const int selected = Selected();
    if (selected == told_) return;
    // Stored before the handler runs, so that a handler that calls Select or SetRows does not
    // cause the same selection to be told again.
    told_ = selected;
    toolkit_.Fire(onSelect);
}

int Win32ListView::RowCount() const {
    return static_cast<int>(SendMessageW(hwnd_, LVM_GETITEMCOUNT, 0, 0));
}

// A row out of range gives an empty text. The buffer takes 511 characters and a terminator; a
// longer text comes back cut.
std::string Win32ListView::Cell(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0) return {};
    std::wstring text(512, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    const LRESULT length = SendMessageW(hwnd_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                        reinterpret_cast<LPARAM>(&item));
    text.resize(static_cast<std::size_t>(length));
    return Utf16ToUtf8(text);
}

int Win32ListView::Selected() const {
    // The search starts before the first row and gives -1 when none is selected, the value told_
    // starts with.
    return static_cast<int>(SendMessageW(hwnd_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                         MAKELPARAM(LVNI_SELECTED, 0)));
}

void Win32ListView::Select(int row) {
    // A row out of range means no selection.
    const int wanted = row >= 0 && row < RowCount() ? row : -1;
    if (wanted == Selected()) return;
    LVITEMW item{};
    // The mask names both bits while state is still 0, so the first message clears them, and -1
    // addresses all rows at once.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Every row off, then the wanted one on: the control tells each change (LVN_ITEMCHANGED).
    SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    if (wanted < 0) {
        // The loss of the selection would otherwise be told only by the posted message; told here,
        // onSelect has run before Select returns. The message then finds nothing new.
        TellSelection();
        return;
    }
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(hwnd_, LVM_SETITEMSTATE, static_cast<WPARAM>(wanted),
                 reinterpret_cast<LPARAM>(&item));
    SendMessageW(hwnd_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(wanted), FALSE);
}

bool Win32ListView::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code != static_cast<UINT>(LVN_ITEMCHANGED)) return false;
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    result = 0;
    // The notice also comes for changes of focus or text, where the selected bit is the same
    // before and after.
    if (settingRows_ || ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) == 0) return true;
    // Moving from row 2 to row 3 first posts kSelectionLeft for row 2, then tells 3 at once. When
    // the posted message arrives, 3 is already told and it stays silent. A click on empty space
    // brings no second notice, so the message tells -1.
    if ((change.uNewState & LVIS_SELECTED) != 0) {
        TellSelection();
    } else {
        PostMessageW(hwnd_, kSelectionLeft, 0, 0);
    }
    return true;
}

LRESULT Win32ListView::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kSelectionLeft) return DefaultMessage(message, wParam, lParam);
    TellSelection();
    return 0;
}

}  // namespace platform::win32
