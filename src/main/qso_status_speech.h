// What a screen reader is told when the status bar's QSO part changes: a QSO saved is
// news to take in its turn; one that waits, or that may not have reached Torvel, is said
// at once, before older news of the QSOs.
#pragma once

#include <optional>
#include <string>

#include "platform/ui.h"

namespace app {

// How the QSO part's new text is said; nothing when it says nothing new.
std::optional<platform::ui::Urgency> QsoStatusUrgency(const std::string& before,
                                                      const std::string& now);
// The QSO part now says text: a screen reader hears it when it changed.
void SayQsoStatus(platform::ui::StatusBar& bar, const std::string& text);
void ResetQsoStatusSpeech();

}  // namespace app
