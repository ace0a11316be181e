/*
 * Keeps one AppState, built at first use; a reset overwrites it in place.
 */
#include "main/app_state.h"

namespace app {

AppState& State() {
    static AppState state;
    return state;
}

void ResetState() { State() = AppState{}; }

}  // namespace app
