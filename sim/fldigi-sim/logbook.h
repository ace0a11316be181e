// Fldigi's logbook file: logging a QSO appends one ADIF record of the log fields.
#pragma once

#include <string>

#include "fldigi_state.h"

namespace fldigi_sim {

// The profile folder's fldigi.files\logs\logbook.adi (UTF-8), where Fldigi keeps it.
std::string DefaultLogbookPath();

// Appends a record of the current log fields to the file at `path` (UTF-8), creating
// the file with an ADIF header and its folders as needed. False with a reason on failure.
bool AppendQso(const std::string& path, const SimState& state, std::string& error);

}  // namespace fldigi_sim
