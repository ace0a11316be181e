/*
 * Builds the entry form from one table, in which each row gives a field's window class, label,
 * role and grid cell. BuildFieldPanel walks the table from top to bottom and creates a label and a
 * field per row, so table order decides creation order, while column and row decide only the place
 * on screen. Handles of fields with a role go into the returned array, through which the window
 * reads and clears the form. Labels and heading are STATIC windows and so do not shift the
 * positions counted within the field classes.
 */
#include "field_panel.h"

#include <cwchar>
#include <initializer_list>
#include <optional>

#include "control_classes.h"
#include "ui_font.h"

namespace torvel_sim {

namespace {

constexpr int kMargin = 12;
constexpr int kColumnWidth = 180;
constexpr int kLabelHeight = 16;
constexpr int kFieldHeight = 22;
constexpr int kDropDownHeight = 220;
constexpr int kMemoHeight = 50;

// Four columns fill the panel exactly: column 3 starts at 12 + 3 * 192 = 588 and ends at 768,
// which leaves a margin of 12 in the width of 780.
int ColumnX(int column) { return kMargin + column * (kColumnWidth + kMargin); }

// Rows of the grid by their top edge: three rows of the contact's main fields, the
// comment, a heading, three rows of further details.
constexpr int kRowTop[] = {10, 56, 102, 148, 226, 248, 294, 340};
constexpr int kCommentRow = 3;
constexpr int kHeadingRow = 4;

struct Spec {
    const wchar_t* className;
    const wchar_t* label;
    std::optional<Field> role;  // empty: a field the bridge never writes
    int column;
    int row;
};

// Creation order within a class is the position the bridge counts.
constexpr Spec kSpecs[] = {
    {cls::kDxButtonEdit, L"Callsign", Field::kCall, 0, 0},

    {cls::kDxEdit, L"DXCC", std::nullopt, 0, 5},
    {cls::kDxEdit, L"Prefix", std::nullopt, 1, 5},
    {cls::kDxEdit, L"Continent", std::nullopt, 2, 5},
    {cls::kDxEdit, L"CQ zone", std::nullopt, 3, 5},
    {cls::kDxEdit, L"ITU zone", std::nullopt, 0, 6},
    {cls::kDxEdit, L"Locator", Field::kGrid, 0, 2},
    {cls::kDxEdit, L"Distance (km)", std::nullopt, 1, 6},
    {cls::kDxEdit, L"QTH", Field::kQth, 3, 1},
    {cls::kDxEdit, L"Name", Field::kName, 2, 1},

    {cls::kRzComboBox, L"RST rcvd", Field::kRstRcvd, 1, 1},
    {cls::kRzComboBox, L"RST sent", Field::kRstSent, 0, 1},

    {cls::kEdit, L"County", std::nullopt, 2, 6},
    {cls::kEdit, L"Award", std::nullopt, 3, 6},
    {cls::kEdit, L"QSL via", std::nullopt, 0, 7},
    {cls::kEdit, L"QSL sent", std::nullopt, 1, 7},
    {cls::kEdit, L"QSL rcvd", std::nullopt, 2, 7},
    {cls::kEdit, L"Operator", std::nullopt, 3, 7},
    {cls::kEdit, L"Worked before", Field::kWorked, 3, 0},
    {cls::kEdit, L"State", Field::kState, 1, 2},
    {cls::kEdit, L"IOTA", Field::kIota, 2, 2},

    {cls::kDxMemo, L"Comment", Field::kComment, 0, kCommentRow},

    {cls::kComboBox, L"Propagation", std::nullopt, 3, 2},
    {cls::kComboBox, L"Frequency (kHz) or band", Field::kFrequency, 1, 0},

    {cls::kDxLookupEdit, L"Mode", Field::kMode, 2, 0},
};

void AddItems(HWND combo, std::initializer_list<const wchar_t*> items) {
    for (const wchar_t* item : items)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
}

// An empty role equals none of the fields compared here, so the Propagation box falls through to
// the last list; a new combo box with another role would get that list too.
void FillDropDown(HWND combo, const Spec& spec) {
    if (spec.role == Field::kRstRcvd || spec.role == Field::kRstSent)
        AddItems(combo, {L"599", L"579", L"559", L"59", L"57", L"55"});
    else if (spec.role == Field::kFrequency)
        AddItems(combo, {L"1.8", L"3.5", L"5", L"7", L"10", L"14", L"18", L"21", L"24", L"28",
                         L"50", L"70", L"144", L"432"});
    else if (spec.role == Field::kMode)
        AddItems(combo, {L"SSB", L"CW", L"RTTY", L"BPSK31", L"QPSK31", L"MFSK16", L"OLIVIA",
                         L"CONTESTI", L"MT63", L"THOR", L"THRB", L"DOMINO", L"HELL"});
    else
        AddItems(combo, {L"F2", L"ES", L"TR", L"EME", L"SAT"});
}

bool Is(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b) == 0; }

bool IsComboClass(const wchar_t* name) {
    return Is(name, cls::kRzComboBox) || Is(name, cls::kComboBox) || Is(name, cls::kDxLookupEdit);
}

// The label takes the top 16 pixels of a cell: the callsign in row 0 has its field at 10 + 16 =
// 26, down to 48, clear of the next row at 56.
HWND MakeField(HWND panel, const Spec& spec) {
    const int x = ColumnX(spec.column);
    const int y = kRowTop[spec.row] + kLabelHeight;
    if (Is(spec.className, cls::kDxMemo)) {
        // The comment spans from its own column to the right edge of column 3, here 588 + 180 - 12
        // = 756.
        const int width = ColumnX(3) + kColumnWidth - x;
        return CreateChild(spec.className, panel, x, y, width, kMemoHeight, L"",
                           ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL,
                           WS_EX_CLIENTEDGE);
    }
    // For a drop-down combo box the height passed at creation includes the opened list, hence 220
    // here against 22 for an edit.
    if (IsComboClass(spec.className)) {
        HWND combo = CreateChild(spec.className, panel, x, y, kColumnWidth, kDropDownHeight, L"",
                                 CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL);
        FillDropDown(combo, spec);
        return combo;
    }
    return CreateChild(spec.className, panel, x, y, kColumnWidth, kFieldHeight, L"", ES_AUTOHSCROLL,
                       WS_EX_CLIENTEDGE);
}

void MakeLabel(HWND panel, const Spec& spec) {
    CreateChild(L"STATIC", panel, ColumnX(spec.column), kRowTop[spec.row], kColumnWidth,
                kLabelHeight - 1, spec.label, SS_LEFT | SS_NOPREFIX);
}

void MakeHeading(HWND panel) {
    HWND heading = CreateChild(L"STATIC", panel, ColumnX(0), kRowTop[kHeadingRow],
                               ColumnX(3) + kColumnWidth - ColumnX(0), kLabelHeight,
                               L"More details", SS_LEFT | SS_NOPREFIX);
    SendMessageW(heading, WM_SETFONT, reinterpret_cast<WPARAM>(UiBoldFont()), FALSE);
    // 226 + 16 + 1 puts the line at 243, two pixels high, above the labels of row 5 at 248.
    CreateChild(L"STATIC", panel, ColumnX(0), kRowTop[kHeadingRow] + kLabelHeight + 1,
                ColumnX(3) + kColumnWidth - ColumnX(0), 2, L"", SS_ETCHEDHORZ);
}

}  // namespace

FieldWindows BuildFieldPanel(HWND panel, int dxEdits) {
    FieldWindows fields{};
    int dxEditsMade = 0;
    for (const Spec& spec : kSpecs) {
        // The count advances only for TdxEdit rows, because && skips the increment for other
        // classes. With dxEdits 8 the ninth, Name, gets neither label nor window, and its entry in
        // the result stays null.
        if (Is(spec.className, cls::kDxEdit) && dxEditsMade++ >= dxEdits) continue;
        MakeLabel(panel, spec);
        HWND field = MakeField(panel, spec);
        if (spec.role) fields[static_cast<size_t>(*spec.role)] = field;
    }
    MakeHeading(panel);
    return fields;
}

}  // namespace torvel_sim
