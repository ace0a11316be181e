// The settings page and Config.conf: one row per key, read into its control when the
// window is shown and written from it by "Save Config".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The one section of Config.conf that holds the keys.
inline constexpr const char* kSettingsSection = "Settings";
// The key of Fldigi's path, which "Start Fldigi" reads from the store itself.
inline constexpr const char* kFldigiPathKey = "Fldigi";
// The key of Fldigi's logbook; absent or empty, the logbook in the profile folder.
inline constexpr const char* kFldigiLogbookKey = "FldigiLogbook";

// The logbook the bridge follows: the stored one, else Fldigi's own in the profile folder.
std::string FldigiLogbookSetting();

// Every key into its control; the Fldigi port also into the link to Fldigi.
void LoadSettingsIntoControls();
// Every control into its key, in the table's order, and the port into the link to Fldigi.
// A value the store must not take (a port that is no port) is refused with a message
// naming its box; then nothing is written and the result is false.
bool SaveControlsIntoSettings();

// A whole number from 1 to 65535, spaces around it allowed; else nothing.
std::optional<std::uint16_t> ParsePort(const std::string& text);

}  // namespace app
