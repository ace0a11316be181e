#include "settings/settings_store.h"

#include <optional>
#include <utility>

#include "platform/platform.h"
#include "settings/config_document.h"

namespace settings {
namespace {

struct Store {
    std::string path;
    ConfigDocument document;
    bool changed = false;
};

// The program's one store; empty before SettingsOpen and after SettingsClose. Reads
// then give the defaults and writes are dropped.
std::optional<Store>& TheStore() {
    static std::optional<Store> store;
    return store;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i]) return false;
    }
    return true;
}

ConfigDocument LoadDocument(const std::string& path) {
    platform::FileSystem& files = platform::Files();
    if (!files.FileExists(path)) return ConfigDocument();
    try {
        std::string error;
        std::optional<std::string> bytes = files.ReadFile(path, error);
        if (!bytes) throw SettingsError(error);
        return ConfigDocument::Load(std::move(*bytes));
    } catch (const SettingsError&) {
        throw;
    } catch (const std::exception& e) {
        // Out of memory on a huge file, for one: still just an unusable file.
        throw SettingsError(e.what());
    }
}

std::string UnwritableText(const std::string& path, const std::string& reason) {
    return "Unable to write configuration file " + path + ": " + reason;
}

}  // namespace

void SettingsOpen(const std::string& path) {
    TheStore().reset();
    TheStore().emplace(Store{path, LoadDocument(path), false});
}

std::string SettingsReadString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) {
    if (!TheStore()) return defaultValue;
    return TheStore()->document.Value(section, key).value_or(defaultValue);
}

bool SettingsReadBool(const std::string& section, const std::string& key, bool defaultValue) {
    if (!TheStore()) return defaultValue;
    std::optional<std::string> text = TheStore()->document.Value(section, key);
    if (!text) return defaultValue;
    if (EqualsIgnoringCase(*text, "TRUE")) return true;
    if (EqualsIgnoringCase(*text, "FALSE")) return false;
    return defaultValue;
}

void SettingsWriteString(const std::string& section, const std::string& key,
                         const std::string& value) {
    if (!TheStore()) return;
    if (TheStore()->document.SetValue(section, key, value)) TheStore()->changed = true;
}

void SettingsWriteBool(const std::string& section, const std::string& key, bool value) {
    SettingsWriteString(section, key, value ? "True" : "False");
}

bool SettingsClose(std::string& error) {
    std::optional<Store> store = std::exchange(TheStore(), std::nullopt);
    if (!store || !store->changed) return true;
    std::string reason;
    if (platform::Files().WriteFileAtomic(store->path, store->document.Serialize(), reason)) {
        return true;
    }
    error = UnwritableText(store->path, reason);
    return false;
}

bool SettingsCanBeWritten(std::string& error) {
    if (!TheStore()) return true;
    std::string reason;
    if (platform::Files().CanWriteFile(TheStore()->path, reason)) return true;
    error = UnwritableText(TheStore()->path, reason);
    return false;
}

void ResetSettingsStore() { TheStore().reset(); }

}  // namespace settings
