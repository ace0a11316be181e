#include "main/qso_status_speech.h"

namespace app {

namespace {

// Words of the QSO part that tell of a QSO not (or not surely) saved in Torvel.
constexpr const char* kTroubleWords[] = {"waiting", "may not", "nothing was saved", "not kept"};

// What the QSO part said last, as the operator was told it.
std::string& LastSaid() {
    static std::string said;
    return said;
}

}  // namespace

std::optional<platform::ui::Urgency> QsoStatusUrgency(const std::string& before,
                                                      const std::string& now) {
    if (now.empty() || now == before) return std::nullopt;
    if (now.rfind("Saved ", 0) == 0) return platform::ui::Urgency::kPolite;
    for (const char* words : kTroubleWords) {
        if (now.find(words) != std::string::npos) return platform::ui::Urgency::kUrgent;
    }
    return platform::ui::Urgency::kPolite;
}

void SayQsoStatus(platform::ui::StatusBar& bar, const std::string& text) {
    if (const auto urgency = QsoStatusUrgency(LastSaid(), text)) bar.Announce(text, *urgency);
    LastSaid() = text;
}

void ResetQsoStatusSpeech() { LastSaid().clear(); }

}  // namespace app
