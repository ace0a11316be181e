// Config.conf as the bridge's tests write it before they start the bridge.
#pragma once

#include <string>

namespace e2e {

// A whole Config.conf whose Settings hold these key elements.
std::string ConfigWith(const std::string& keys);

// The key that names fldigi-sim as Fldigi's executable.
std::string FldigiSimPathKey();

// The key that points the bridge at Fldigi's logbook.
std::string FldigiLogbookKey(const std::wstring& path);

// fldigi-sim started by the bridge itself, frequency and mode transferred.
std::string AutostartedSimConfig();

}  // namespace e2e
