// A word the status bar's QSO part says for a few seconds after the operator did
// something that shows no other sign of it (Save Config keeps the settings in memory and
// changes nothing on screen); then the part says how the QSOs stand again.
#pragma once

#include <cstdint>
#include <string>

namespace app {

inline constexpr std::uint32_t kStatusNoteMs = 5000;

void ShowStatusNote(const std::string& note);
// The note while it is fresh, else qsoStatus.
std::string WithStatusNote(const std::string& qsoStatus);
void ResetStatusNote();

}  // namespace app
