#include "main/status_note.h"

#include "main/status_bar.h"
#include "platform/platform.h"

namespace app {

namespace {

struct Note {
    std::string text;
    std::uint32_t since = 0;
    // What the QSO part said under the note: once that changes (a QSO saved, one waiting,
    // a logbook that is no ADIF), the news of the QSOs is said at once.
    std::string under;
};

Note& TheNote() {
    static Note note;
    return note;
}

}  // namespace

void ShowStatusNote(const std::string& note, const std::string& qsoStatusBefore) {
    TheNote() = {note, platform::Ticks().TickCount(), qsoStatusBefore};
    ShowQsoStatus();
}

std::string WithStatusNote(const std::string& qsoStatus) {
    Note& note = TheNote();
    if (note.text.empty()) return qsoStatus;
    if (platform::Ticks().TickCount() - note.since >= kStatusNoteMs || qsoStatus != note.under) {
        note.text.clear();
        return qsoStatus;
    }
    return note.text;
}

void ResetStatusNote() { TheNote() = {}; }

}  // namespace app
