// The key to the panel's looks of a call: each status's name as a call of that status looks
// in the panel, then Fldigi's own call, which has its status's colour in bold. Made from
// the same looks as the panel's runs (panel/looks.h), so the key cannot say other than
// what the panel shows.
#pragma once

#include <array>
#include <string>

#include "panel/looks.h"

namespace panel {

struct LegendEntry {
    const char* name;  // "new one", ..., "dupe", "Fldigi's call"
    RunLook look;
};

// In the order of the statuses, Fldigi's call last (shown as a new call).
const std::array<LegendEntry, 7>& LegendEntries();

// What a screen reader reads for the key: "Calls: new one, new band, new mode, new call,
// worked, dupe; Fldigi's call in bold".
std::string LegendInWords();

}  // namespace panel
