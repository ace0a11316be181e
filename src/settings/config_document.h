// The document inside Config.conf: root element CONFIG, one element per section,
// inside it one element per key, whose attribute Value holds the value. Everything
// else found in the file is kept and written back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings/xml_tree.h"

namespace settings {

class ConfigDocument {
  public:
    // An empty CONFIG element.
    ConfigDocument();
    // Throws SettingsError unless bytes are a well-formed document with the single
    // root element CONFIG.
    static ConfigDocument Load(std::string bytes);

    // The Value attribute of the first key element in the first section element of
    // those names, or nothing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Sets Value, creating the section and key elements at the end of their parents
    // when missing. An empty value removes the attribute and creates nothing. Returns
    // whether the document changed.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

    std::string Serialize() const { return tree_->Serialize(); }

  private:
    explicit ConfigDocument(std::unique_ptr<XmlTree> tree) : tree_(std::move(tree)) {}
    bool RemoveValue(std::string_view section, std::string_view key);

    std::unique_ptr<XmlTree> tree_;
};

}  // namespace settings
