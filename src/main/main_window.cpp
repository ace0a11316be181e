/*
 * Holds the one set of controls, made empty on first use.
 */
#include "main/main_window.h"

namespace app {

MainWindowControls& MainWindow() {
    static MainWindowControls controls;
    return controls;
}

void ResetMainWindow() { MainWindow() = MainWindowControls{}; }

}  // namespace app
