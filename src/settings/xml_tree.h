// An XML document held in memory: the file's bytes and the RapidXML tree built over
// them, with the few edits the settings files need. Names and values are byte
// strings with sizes; none of them is zero-terminated.
#pragma once

#include <memory>
#include <rapidxml.hpp>
#include <string>
#include <string_view>

namespace settings {

using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;

class XmlTree {
  public:
    // A document that holds only the empty element rootName.
    explicit XmlTree(std::string_view rootName);
    // Throws SettingsError unless bytes are a well-formed UTF-8 document (a leading
    // byte order mark is allowed) whose single root element is rootName.
    static std::unique_ptr<XmlTree> Parse(std::string bytes, std::string_view rootName);

    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;

    XmlNode& Root() { return *root_; }
    const XmlNode& Root() const { return *root_; }

    // Appends a new empty element to parent.
    XmlNode& AppendElement(XmlNode& parent, std::string_view name);
    // Sets the first attribute of that name, appending it when there is none.
    void SetAttribute(XmlNode& element, std::string_view name, std::string_view value);

    // The document as a file: XML declaration (version 1.0, UTF-8), then the nodes.
    std::string Serialize() const;

  private:
    XmlTree() = default;
    std::string_view Keep(std::string_view text);

    std::string bytes_;
    rapidxml::xml_document<char> doc_;
    XmlNode* root_ = nullptr;
};

std::string_view NameOf(const rapidxml::xml_base<char>& item);
std::string_view ValueOf(const rapidxml::xml_base<char>& item);
// The first child element of that name, or null.
XmlNode* FirstChildElement(const XmlNode& parent, std::string_view name);
// The first attribute of that name, or null.
XmlAttribute* FirstAttribute(const XmlNode& element, std::string_view name);

}  // namespace settings
