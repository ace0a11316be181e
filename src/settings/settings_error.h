// Raised when Config.conf exists but is not a document the store can use. The text
// names the reason for diagnostics; the message shown to the operator is the caller's.
#pragma once

#include <stdexcept>
#include <string>

namespace settings {

class SettingsError : public std::runtime_error {
  public:
    explicit SettingsError(const std::string& reason) : std::runtime_error(reason) {}
};

}  // namespace settings
