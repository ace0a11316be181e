#include "settings/config_document.h"

namespace settings {
namespace {

constexpr std::string_view kRoot = "CONFIG";
constexpr std::string_view kValue = "Value";

}  // namespace

ConfigDocument::ConfigDocument() : tree_(std::make_unique<XmlTree>(kRoot)) {}

ConfigDocument ConfigDocument::Load(std::string bytes) {
    return ConfigDocument(XmlTree::Parse(std::move(bytes), kRoot));
}

std::optional<std::string> ConfigDocument::Value(std::string_view section,
                                                 std::string_view key) const {
    const XmlNode* sectionElement = FirstChildElement(tree_->Root(), section);
    if (!sectionElement) return std::nullopt;
    const XmlNode* keyElement = FirstChildElement(*sectionElement, key);
    if (!keyElement) return std::nullopt;
    const XmlAttribute* value = FirstAttribute(*keyElement, kValue);
    if (!value) return std::nullopt;
    return std::string(ValueOf(*value));
}

bool ConfigDocument::SetValue(std::string_view section, std::string_view key,
                              std::string_view value) {
    if (value.empty()) return RemoveValue(section, key);
    if (Value(section, key) == value) return false;
    XmlNode* sectionElement = FirstChildElement(tree_->Root(), section);
    if (!sectionElement) sectionElement = &tree_->AppendElement(tree_->Root(), section);
    XmlNode* keyElement = FirstChildElement(*sectionElement, key);
    if (!keyElement) keyElement = &tree_->AppendElement(*sectionElement, key);
    tree_->SetAttribute(*keyElement, kValue, value);
    return true;
}

bool ConfigDocument::RemoveValue(std::string_view section, std::string_view key) {
    XmlNode* sectionElement = FirstChildElement(tree_->Root(), section);
    if (!sectionElement) return false;
    XmlNode* keyElement = FirstChildElement(*sectionElement, key);
    if (!keyElement) return false;
    XmlAttribute* value = FirstAttribute(*keyElement, kValue);
    if (!value) return false;
    keyElement->remove_attribute(value);
    return true;
}

}  // namespace settings
