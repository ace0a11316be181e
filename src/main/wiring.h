// Connects frmMain's controls to their handlers.
#pragma once

#include <string>

namespace app {

void WireMainWindowHandlers();

// What the copy menu's "Copy to Callsign" does with a word: into Torvel's call and into
// Fldigi's. For any control that offers a call to copy.
void CopyToCallsign(const std::string& word);

}  // namespace app
