// A word the status bar's QSO part says for a few seconds after the operator did
// something that shows no other sign of it (Save Config keeps the settings in memory and
// changes nothing on screen); then, or as soon as the QSOs' own status changes, the part says
// how the QSOs stand again.
#pragma once

#include <cstdint>
#include <string>

namespace app {

inline constexpr std::uint32_t kStatusNoteMs = 5000;

// qsoStatusBefore: what the QSO part said before the operator's action, which may itself
// have brought news of the QSOs (a logbook switched to a file that is no ADIF).
void ShowStatusNote(const std::string& note, const std::string& qsoStatusBefore);
// The note while it is fresh and the QSOs' status is as it was, else qsoStatus.
std::string WithStatusNote(const std::string& qsoStatus);
void ResetStatusNote();

}  // namespace app
