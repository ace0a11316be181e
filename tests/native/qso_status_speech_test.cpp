// How the status bar's QSO part is said when it changes.
#include "main/qso_status_speech.h"

#include <gtest/gtest.h>

#include <optional>

using platform::ui::Urgency;

namespace {

TEST(QsoStatusSpeech, SavedIsSaidInItsTurnAQsoInTroubleAtOnceNoChangeNotAtAll) {
    struct Case {
        const char* before;
        const char* now;
        std::optional<Urgency> said;
    };
    // Each row holds the text before, the text now and the expected urgency, with nullopt where
    // nothing is to be spoken. A new "Saved" text is polite both from an empty bar and after a
    // waiting QSO, while a waiting or failed save is urgent.
    const Case cases[] = {
        {"", "Saved DL1ABC 14:32", Urgency::kPolite},
        {"Saved DL1ABC 14:32", "Saved DL1ABC 14:32", std::nullopt},  // the tick writes it again
        {"Saved DL1ABC 14:32", "", std::nullopt},
        {"", "1 QSO waiting for Torvel's new-QSO window", Urgency::kUrgent},
        {"1 QSO waiting for Torvel's new-QSO window", "2 QSOs waiting: Torvel does not answer",
         Urgency::kUrgent},
        {"", "Save QSO: Torvel did not answer, the QSO may not be saved", Urgency::kUrgent},
        {"", "Save QSO: Torvel's new-QSO window is not open, nothing was saved", Urgency::kUrgent},
        {"2 QSOs waiting for Torvel's new-QSO window", "Saved G4XYZ 14:40", Urgency::kPolite},
    };
    // Both texts go into the failure message because the answer depends on the pair, not on the
    // new text alone.
    for (const Case& c : cases) {
        EXPECT_EQ(app::QsoStatusUrgency(c.before, c.now), c.said) << c.before << " -> " << c.now;
    }
}

}  // namespace
