// The receive panel read by other programs as they read a read-only edit control: the
// text, the selection, the rows (an edit control's lines are the rows on screen), the
// first row in view and the places of characters. Positions count UTF-16 units of the
// whole text, each line break as two ("\r\n"), as the view maps them.
#include <algorithm>

#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_utf16.h"

namespace platform::win32 {

namespace {

// Each half stops at 65535 instead of wrapping: 70000 is packed as 65535, where the bare cast
// would give 4464.
LRESULT Pack(std::size_t low, std::size_t high) {
    return MAKELRESULT(static_cast<WORD>(std::min<std::size_t>(low, 0xFFFF)),
                       static_cast<WORD>(std::min<std::size_t>(high, 0xFFFF)));
}

}  // namespace

// True means the message was answered and result holds the reply; false leaves result untouched,
// for the caller to handle the message otherwise.
bool Win32RxPanel::ReaderMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_GETTEXTLENGTH:
            result = static_cast<LRESULT>(Utf16Length());
            return true;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            if (buffer == nullptr || wParam == 0) {
                result = 0;
                return true;
            }
            const std::wstring text = Utf8ToUtf16(Text());
            // One unit is kept for the NUL: a buffer of 10 units gets 9 of a text of 25, then the
            // NUL, and the reply is 9.
            const std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
            std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
            buffer[n] = L'\0';
            result = static_cast<LRESULT>(n);
            return true;
        }
        case WM_SETTEXT:
            result = FALSE;  // read-only: its text comes from the receiver alone
            return true;
        case EM_GETSEL: {
            // The caret may stand before the anchor after a selection made backwards; readers
            // expect the lower position first.
            const std::size_t start = Utf16Position(std::min(Anchor(), Caret()));
            const std::size_t end = Utf16Position(std::max(Anchor(), Caret()));
            // Either pointer may be null. The pointers receive 32-bit positions, so a long text is
            // reported there in full, while the packed reply stops at 65535.
            if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
            result = Pack(start, end);
            return true;
        }
        case EM_SETSEL: {
            // -1 as the start: no selection, the caret stays; -1 as the end: the text's end.
            const auto start = static_cast<long>(wParam);
            // A long has 32 bits on Windows, so -1 is recognised whether the sender widened it to
            // 64 bits with its sign or with zeros.
            const auto end = static_cast<long>(lParam);
            if (start == -1) {
                Select(Caret(), Caret(), false);
            } else {
                const Place to =
                    end == -1 ? EndPlace() : PlaceOfUtf16(static_cast<std::size_t>(end));
                // The two ends are passed on unsorted: a start of 9 with an end of 4 stays in that
                // order.
                Select(PlaceOfUtf16(static_cast<std::size_t>(start)), to, true);
            }
            result = 0;
            return true;
        }
        case EM_GETLINECOUNT:
            // An empty text still counts as one row, as in an edit control.
            result = static_cast<LRESULT>(std::max<std::size_t>(Layout().TotalRows(), 1));
            return true;
        case EM_GETFIRSTVISIBLELINE:
            result = static_cast<LRESULT>(view_.TopRow());
            return true;
        case EM_LINEINDEX: {
            const std::size_t row = static_cast<long>(wParam) == -1
                                        ? view_.RowOfPlace(Caret())
                                        : static_cast<std::size_t>(wParam);
            // The same minimum of one row as in the line count, so row 0 of an empty panel has a
            // position. With 12 rows, 0 to 11 are answered and 12 gives -1.
            result = row >= std::max<std::size_t>(Layout().TotalRows(), 1)
                         ? -1
                         : static_cast<LRESULT>(Utf16Position(view_.PlaceOfRow(row)));
            return true;
        }
        case EM_LINEFROMCHAR: {
            const Place place = static_cast<long>(wParam) == -1
                                    ? Caret()
                                    : PlaceOfUtf16(static_cast<std::size_t>(wParam));
            result = static_cast<LRESULT>(view_.RowOfPlace(place));
            return true;
        }
        // The parameter is a character's position, not a row number: the reply is the length of
        // the row that holds it, without a line break.
        case EM_LINELENGTH: {
            if (Lines().Empty()) {
                result = 0;
                return true;
            }
            const Place place = static_cast<long>(wParam) == -1
                                    ? Caret()
                                    : PlaceOfUtf16(static_cast<std::size_t>(wParam));
            const text::LinePlace at = IndexPlace(place);
            const std::size_t row = Layout().RowOf(at.line, at.column);
            const std::string& line = Lines().Text(at.line);
            const std::size_t begin = Layout().RowStart(at.line, row);
            const std::size_t end = Layout().RowEnd(at.line, row);
            // Row bounds are byte offsets in UTF-8, so each is converted before subtracting: a row
            // of 5 bytes with one two-byte letter is 4 units long.
            result =
                static_cast<LRESULT>(Utf16OffsetOfByte(line, end) - Utf16OffsetOfByte(line, begin));
            return true;
        }
        case EM_GETLINE: {
            // The buffer's first word holds its size; the row is copied without a NUL.
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            result = 0;
            if (buffer == nullptr || Lines().Empty() || wParam >= Layout().TotalRows()) return true;
            // The size has to be read before the copy, which overwrites that same word.
            const std::size_t size = *reinterpret_cast<const WORD*>(buffer);
            std::size_t index = 0, row = 0;
            // The row number counts through the whole text; this splits it into the line and the
            // row within that line, which the layout asks for.
            view_.PlaceOfRow(static_cast<std::size_t>(wParam), &index, &row);
            const std::string& line = Lines().Text(index);
            const std::size_t begin = Layout().RowStart(index, row);
            const std::wstring text = Utf8ToUtf16(
                std::string_view(line).substr(begin, Layout().RowEnd(index, row) - begin));
            const std::size_t n = std::min(size, text.size());
            std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
            result = static_cast<LRESULT>(n);
            return true;
        }
        case EM_POSFROMCHAR: {
            const std::size_t position = wParam;
            // A position equal to the length is valid, being the place after the last unit: in a
            // text of 20 units, 20 is answered and 21 gives -1.
            if (position > Utf16Length()) {
                result = -1;
                return true;
            }
            const POINT at = ClientPointOf(PlaceOfUtf16(position));
            // A character above or left of the view has negative coordinates; the low 16 bits keep
            // them, so -5 is read back as -5 from a signed half.
            result = MAKELRESULT(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
            return true;
        }
        case EM_CHARFROMPOS: {
            // The halves go through short to keep their sign, so a point above or left of the
            // client area is not taken for one far below or right.
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            const Place place = PlaceAt(at, false);
            // The low half is the character's position and the high half its row, each limited to
            // 65535 by Pack.
            result = Pack(Utf16Position(place), view_.RowOfPlace(place));
            return true;
        }
        case EM_SCROLLCARET:
            view_.ScrollToCaret();
            Changed();
            result = TRUE;
            return true;
        default:
            return false;
    }
}

}  // namespace platform::win32
