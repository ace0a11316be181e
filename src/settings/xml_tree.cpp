#include "settings/xml_tree.h"

#include "settings/settings_error.h"
#include "settings/xml_checks.h"
#include "settings/xml_writer.h"

namespace settings {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// RapidXML is told to keep every node and to leave the buffer untouched: references
// are resolved by CheckXmlTree, which needs the raw text to judge them.
constexpr int kParseFlags = rapidxml::parse_declaration_node | rapidxml::parse_comment_nodes |
                            rapidxml::parse_doctype_node | rapidxml::parse_pi_nodes |
                            rapidxml::parse_validate_closing_tags |
                            rapidxml::parse_no_string_terminators |
                            rapidxml::parse_no_entity_translation;

}  // namespace

XmlTree::XmlTree(std::string_view rootName) {
    std::string_view name = Keep(rootName);
    root_ = doc_.allocate_node(rapidxml::node_element, name.data(), nullptr, name.size());
    doc_.append_node(root_);
}

std::unique_ptr<XmlTree> XmlTree::Parse(std::string bytes, std::string_view rootName) {
    std::unique_ptr<XmlTree> tree(new XmlTree());
    tree->bytes_ = std::move(bytes);
    std::string_view text = tree->bytes_;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // The characters are checked first: a NUL byte would end RapidXML's scan early.
    CheckXmlCharacters(text);
    CheckXmlMarkup(text);
    try {
        // std::string keeps a terminating zero after its bytes, which RapidXML needs.
        tree->doc_.parse<kParseFlags>(tree->bytes_.data());
    } catch (const rapidxml::parse_error& e) {
        throw SettingsError(e.what());
    }
    CheckXmlTree(tree->doc_, text, rootName);
    for (XmlNode* node = tree->doc_.first_node(); node; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element) tree->root_ = node;
    }
    return tree;
}

std::string_view XmlTree::Keep(std::string_view text) {
    if (text.empty()) return {};
    return {doc_.allocate_string(text.data(), text.size()), text.size()};
}

XmlNode& XmlTree::AppendElement(XmlNode& parent, std::string_view name) {
    std::string_view kept = Keep(name);
    XmlNode* element =
        doc_.allocate_node(rapidxml::node_element, kept.data(), nullptr, kept.size());
    parent.append_node(element);
    return *element;
}

void XmlTree::SetAttribute(XmlNode& element, std::string_view name, std::string_view value) {
    std::string_view keptValue = Keep(value);
    if (XmlAttribute* attribute = FirstAttribute(element, name)) {
        attribute->value(keptValue.data(), keptValue.size());
        return;
    }
    std::string_view keptName = Keep(name);
    element.append_attribute(doc_.allocate_attribute(keptName.data(), keptValue.data(),
                                                     keptName.size(), keptValue.size()));
}

std::string XmlTree::Serialize() const { return WriteXmlDocument(doc_); }

std::string_view NameOf(const rapidxml::xml_base<char>& item) {
    return {item.name(), item.name_size()};
}

std::string_view ValueOf(const rapidxml::xml_base<char>& item) {
    return {item.value(), item.value_size()};
}

XmlNode* FirstChildElement(const XmlNode& parent, std::string_view name) {
    for (XmlNode* child = parent.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element && NameOf(*child) == name) return child;
    }
    return nullptr;
}

XmlAttribute* FirstAttribute(const XmlNode& element, std::string_view name) {
    for (XmlAttribute* a = element.first_attribute(); a; a = a->next_attribute()) {
        if (NameOf(*a) == name) return a;
    }
    return nullptr;
}

}  // namespace settings
