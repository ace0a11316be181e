// The settings store: one XML document (element CONFIG, keys under Settings, each key
// an element with a Value attribute), kept in memory from start to end of the program.
#pragma once

#include <string>

#include "settings/settings_error.h"

namespace settings {

// Creates the store and loads path. Throws SettingsError when the file exists but is
// not a readable document with the single root element CONFIG. A missing file gives
// an empty store.
void SettingsOpen(const std::string& path);
std::string SettingsReadString(const std::string& section, const std::string& key,
                               const std::string& defaultValue);
bool SettingsReadBool(const std::string& section, const std::string& key, bool defaultValue);
// An empty text removes the attribute.
void SettingsWriteString(const std::string& section, const std::string& key,
                         const std::string& value);
void SettingsWriteBool(const std::string& section, const std::string& key, bool value);
// Writes the file when the changed-mark is set, then releases the store. Returns false
// and fills error (file name and the system's reason) when the file cannot be written.
bool SettingsClose(std::string& error);
// Whether SettingsClose could write the file now (found without writing it). On false
// error is filled as SettingsClose fills it.
bool SettingsCanBeWritten(std::string& error);
// Drops the store unwritten, as at program start.
void ResetSettingsStore();

}  // namespace settings
