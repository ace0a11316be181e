#include "main/status_note.h"

#include "main/status_bar.h"
#include "platform/platform.h"

namespace app {

namespace {

struct Note {
    std::string text;
    std::uint32_t since = 0;
};

Note& TheNote() {
    static Note note;
    return note;
}

}  // namespace

void ShowStatusNote(const std::string& note) {
    TheNote() = {note, platform::Ticks().TickCount()};
    ShowQsoStatus();
}

std::string WithStatusNote(const std::string& qsoStatus) {
    Note& note = TheNote();
    if (note.text.empty()) return qsoStatus;
    if (platform::Ticks().TickCount() - note.since >= kStatusNoteMs) {
        note.text.clear();
        return qsoStatus;
    }
    return note.text;
}

void ResetStatusNote() { TheNote() = {}; }

}  // namespace app
