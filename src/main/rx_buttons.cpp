/*
 * Toggles receiving from the menu item's own tick, keeping RxHoldTicks in step: kReceivingOff when
 * unticked, zero when ticked.
 */
#include "main/rx_buttons.h"

#include "main/app_state.h"
#include "main/main_window.h"

namespace app {

void mnuRxEnableClick() {
    platform::ui::MenuItem& item = *MainWindow().mnuRxEnable;
    if (item.Checked()) {
        State().RxHoldTicks = kReceivingOff;
        item.SetChecked(false);
    } else {
        item.SetChecked(true);
        State().RxHoldTicks = 0;
    }
}

}  // namespace app
