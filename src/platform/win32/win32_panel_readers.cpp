// The receive panel read by other programs as they read a read-only edit control: the
// text, the selection, the rows (an edit control's lines are the rows on screen), the
// first row in view and the places of characters. Positions count UTF-16 units of the
// whole text, each line break as two ("\r\n"); a position inside a character or its
// line break is that character's start, or the next line's start.
#include <algorithm>

#include "platform/win32/win32_rx_panel.h"
#include "platform/win32/win32_utf16.h"
#include "text/clusters.h"

namespace platform::win32 {

namespace {

constexpr std::size_t kLineBreakUnits = 2;

LRESULT Pack(std::size_t low, std::size_t high) {
    return MAKELRESULT(static_cast<WORD>(std::min<std::size_t>(low, 0xFFFF)),
                       static_cast<WORD>(std::min<std::size_t>(high, 0xFFFF)));
}

}  // namespace

std::size_t Win32RxPanel::Utf16Length() const {
    std::size_t units = 0;
    for (std::size_t i = 0; i < lines_.Count(); ++i) {
        units += layout_.Utf16Length(i) + (i > 0 ? kLineBreakUnits : 0);
    }
    return units;
}

std::size_t Win32RxPanel::Utf16Position(Place place) const {
    if (lines_.Empty()) return 0;
    const text::LinePlace at = IndexPlace(place);
    std::size_t units = 0;
    for (std::size_t i = 0; i < at.line; ++i) units += layout_.Utf16Length(i) + kLineBreakUnits;
    return units + Utf16OffsetOfByte(lines_.Text(at.line), at.column);
}

Win32RxPanel::Place Win32RxPanel::PlaceOfUtf16(std::size_t position) const {
    for (std::size_t i = 0; i < lines_.Count(); ++i) {
        const std::size_t length = layout_.Utf16Length(i);
        if (position <= length) {
            const std::string& line = lines_.Text(i);
            return NumberPlace({i, text::clusters::Start(line, ByteOffsetOfUtf16(line, position))});
        }
        if (i + 1 == lines_.Count()) return EndPlace();
        position = position >= length + kLineBreakUnits ? position - length - kLineBreakUnits : 0;
    }
    return EndPlace();
}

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
            const std::size_t start = Utf16Position(std::min(Anchor(), Caret()));
            const std::size_t end = Utf16Position(std::max(Anchor(), Caret()));
            if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
            result = Pack(start, end);
            return true;
        }
        case EM_SETSEL: {
            // -1 as the start: no selection, the caret stays; -1 as the end: the text's end.
            const auto start = static_cast<long>(wParam);
            const auto end = static_cast<long>(lParam);
            if (start == -1) {
                Select(Caret(), Caret(), false);
            } else {
                const Place to =
                    end == -1 ? EndPlace() : PlaceOfUtf16(static_cast<std::size_t>(end));
                Select(PlaceOfUtf16(static_cast<std::size_t>(start)), to, true);
            }
            result = 0;
            return true;
        }
        case EM_GETLINECOUNT:
            result = static_cast<LRESULT>(std::max<std::size_t>(layout_.TotalRows(), 1));
            return true;
        case EM_GETFIRSTVISIBLELINE:
            result = static_cast<LRESULT>(TopRow());
            return true;
        case EM_LINEINDEX: {
            const std::size_t row = static_cast<long>(wParam) == -1
                                        ? RowOfPlace(Caret())
                                        : static_cast<std::size_t>(wParam);
            result = row >= std::max<std::size_t>(layout_.TotalRows(), 1)
                         ? -1
                         : static_cast<LRESULT>(Utf16Position(PlaceOfRow(row)));
            return true;
        }
        case EM_LINEFROMCHAR: {
            const Place place = static_cast<long>(wParam) == -1
                                    ? Caret()
                                    : PlaceOfUtf16(static_cast<std::size_t>(wParam));
            result = static_cast<LRESULT>(RowOfPlace(place));
            return true;
        }
        case EM_LINELENGTH: {
            if (lines_.Empty()) {
                result = 0;
                return true;
            }
            const Place place = static_cast<long>(wParam) == -1
                                    ? Caret()
                                    : PlaceOfUtf16(static_cast<std::size_t>(wParam));
            const text::LinePlace at = IndexPlace(place);
            const std::size_t row = layout_.RowOf(at.line, at.column);
            const std::string& line = lines_.Text(at.line);
            const std::size_t begin = layout_.RowStart(at.line, row);
            const std::size_t end = layout_.RowEnd(at.line, row);
            result =
                static_cast<LRESULT>(Utf16OffsetOfByte(line, end) - Utf16OffsetOfByte(line, begin));
            return true;
        }
        case EM_GETLINE: {
            // The buffer's first word holds its size; the row is copied without a NUL.
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            result = 0;
            if (buffer == nullptr || lines_.Empty() || wParam >= layout_.TotalRows()) return true;
            const std::size_t size = *reinterpret_cast<const WORD*>(buffer);
            std::size_t index = 0, row = 0;
            PlaceOfRow(static_cast<std::size_t>(wParam), &index, &row);
            const std::string& line = lines_.Text(index);
            const std::size_t begin = layout_.RowStart(index, row);
            const std::wstring text = Utf8ToUtf16(
                std::string_view(line).substr(begin, layout_.RowEnd(index, row) - begin));
            const std::size_t n = std::min(size, text.size());
            std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
            result = static_cast<LRESULT>(n);
            return true;
        }
        case EM_POSFROMCHAR: {
            const std::size_t position = wParam;
            if (position > Utf16Length()) {
                result = -1;
                return true;
            }
            const POINT at = ClientPointOf(PlaceOfUtf16(position));
            result = MAKELRESULT(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
            return true;
        }
        case EM_CHARFROMPOS: {
            const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            const Place place = PlaceAt(at, false);
            result = Pack(Utf16Position(place), RowOfPlace(place));
            return true;
        }
        case EM_SCROLLCARET:
            ScrollToCaret();
            result = TRUE;
            return true;
        default:
            return false;
    }
}

}  // namespace platform::win32
