/*
 * Joins plain strings into the bridge's configuration: FldigiSimPathKey and FldigiLogbookKey each
 * return one finished element, and ConfigWith sets the text it is given, unchanged and in the same
 * order, inside Settings.
 */
#include "e2e/support/config_file.h"

#include "e2e/support/process.h"
#include "e2e/support/windows_probe.h"

namespace e2e {

std::string ConfigWith(const std::string& keys) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<CONFIG><Settings>" + keys +
           "</Settings></CONFIG>\n";
}

std::string FldigiSimPathKey() {
    return "<Fldigi Value=\"" + Utf8(BinDir() + L"\\fldigi-sim.exe") + "\"/>";
}

std::string FldigiLogbookKey(const std::wstring& path) {
    return "<FldigiLogbook Value=\"" + Utf8(path) + "\"/>";
}

std::string AutostartedSimConfig() {
    return ConfigWith(FldigiSimPathKey() +
                      "<Freq Value=\"True\"/><Mode Value=\"True\"/><AutoFldigi Value=\"True\"/>");
}

}  // namespace e2e
