// The field panel of the new-QSO window: every entry field with its label. Within each
// class the fields are created in the order the bridge counts them (callsign is the
// first TdxButtonEdit, name the ninth TdxEdit, and so on); fields that only fill those
// positions carry the logging program's other details.
#pragma once

#include <windows.h>

#include <array>

namespace torvel_sim {

enum class Field {
    kCall,
    kName,
    kQth,
    kGrid,
    kRstRcvd,
    kRstSent,
    kFrequency,
    kMode,
    kState,
    kIota,
    kWorked,
    kComment,
    kCount
};

// The field windows by role; null for a field that was not made.
using FieldWindows = std::array<HWND, static_cast<size_t>(Field::kCount)>;

inline constexpr int kFieldPanelWidth = 780;
inline constexpr int kFieldPanelHeight = 388;

// dxEdits: how many TdxEdit fields to make (9 in the logging program; fewer to try the
// bridge on a panel that lacks some).
FieldWindows BuildFieldPanel(HWND panel, int dxEdits);

}  // namespace torvel_sim
