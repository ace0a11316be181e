/*
 * Changes the fields that belong together in one step: the dial with the log's kHz text, the
 * receive queue with the pane.
 */
#include "fldigi_state.h"

#include <cstdio>

namespace fldigi_sim {

void SetDial(SimState& state, double hz) {
    state.dialHz = hz;
    char text[64];
    // A dial of 14070000 Hz gives "14071.500".
    std::snprintf(text, sizeof text, "%.3f", (hz + kAudioOffsetHz) / 1000.0);
    state.logFrequency = text;
}

bool QueueRx(SimState& state, std::string_view bytes) {
    // All or nothing: bytes that do not fit leave both queue and pane unchanged.
    if (bytes.size() > kMaxRxQueueBytes - state.rxQueue.size()) return false;
    state.rxQueue.append(bytes);
    state.rxShown.append(bytes);
    if (state.rxShown.size() > kMaxRxShownBytes) {
        // The oldest bytes go first, so the pane keeps the newest text.
        state.rxShown.erase(0, state.rxShown.size() - kMaxRxShownBytes);
    }
    return true;
}

}  // namespace fldigi_sim
