// The bridge's own main window as the benches that run its tick open it: its controls made
// and wired as the program's, Fldigi's frequency and mode taken into Torvel, shown before
// the bench begins. Needs the Win32 backends set up.
#pragma once

#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "main/wiring.h"

namespace bench {

inline app::MainWindowControls& ShowBridgeWindow() {
    app::CreateMainWindowControls();
    app::WireMainWindowHandlers();
    app::MainWindowControls& w = app::MainWindow();
    w.cbFreq->SetChecked(true);
    w.cbMode->SetChecked(true);
    w.frmMain->Show();
    return w;
}

}  // namespace bench
