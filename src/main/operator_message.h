// A message box of the main window's: captioned with the window's title, owned by the
// window and centred over it (the toolkit does that), with the icon that fits.
#pragma once

#include <string>

#include "platform/ui.h"

namespace app {

void TellOperator(const std::string& text, platform::ui::MessageIcon icon);

// What to do about a folder where Config.conf cannot be written.
inline constexpr const char* kUnwritableFolderRemedy =
    "Move FldigiTorvel.exe to a folder where you may write files, such as a folder of your "
    "own under Documents, and start it from there.";

}  // namespace app
