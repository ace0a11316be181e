/*
 * Shows the operator's text through the toolkit, captioned with the main window's own title.
 */
#include "main/operator_message.h"

#include "main/main_window_layout.h"
#include "platform/platform.h"

namespace app {

void TellOperator(const std::string& text, platform::ui::MessageIcon icon) {
    platform::Gui().ShowMessage(text, kMainWindowCaption, icon);
}

}  // namespace app
