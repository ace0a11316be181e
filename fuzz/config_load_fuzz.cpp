// Loads arbitrary bytes as Config.conf through the store's parser. Nothing may crash
// or read out of bounds, and whatever loads must, after a change, be written as a
// document that loads again, gives the same values and is written out the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/config_document.h"
#include "settings/settings_error.h"

namespace {

const std::string kPath = "C:\\Program Files\\Z\xC3\xBCrich \xCE\xA9\\a&b<c>\"d'\t\r\n.exe";

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        settings::ConfigDocument document = settings::ConfigDocument::Load(bytes);
        std::optional<std::string> freq = document.Value("Settings", "Freq");
        document.SetValue("Settings", "Fldigi", kPath);
        document.SetValue("Settings", "MRP40", "");
        std::string written = document.Serialize();

        settings::ConfigDocument again = settings::ConfigDocument::Load(written);
        Check(again.Value("Settings", "Fldigi") == kPath);
        Check(!again.Value("Settings", "MRP40"));
        Check(again.Value("Settings", "Freq") == freq);
        Check(again.Serialize() == written);
    } catch (const settings::SettingsError&) {
    }
    return 0;
}
