// Checks that make RapidXML's lenient parser accept only well-formed XML. RapidXML
// parses in place without validating characters, references, names, duplicate
// attributes or the order of the nodes around the root; these functions do it.
// All of them throw SettingsError with the reason.
#pragma once

#include <rapidxml.hpp>
#include <string>
#include <string_view>

namespace settings {

// Deepest element nesting accepted. The parser recurses once per level, so an
// unbounded depth would exhaust the stack.
inline constexpr int kMaxXmlDepth = 256;

// The text is UTF-8 made only of characters XML allows (no NUL, no other control
// characters than tab, line feed and carriage return).
void CheckXmlCharacters(std::string_view text);

// Before parsing: element nesting stays within kMaxXmlDepth, and every "<!" opens a
// comment, a CDATA section or a DOCTYPE (RapidXML silently skips any other "<!...>").
void CheckXmlMarkup(std::string_view text);

// After a parse with parse_no_string_terminators | parse_no_entity_translation:
// checks names, attributes, references, comments and the nodes around the single
// root element rootName, and replaces the references in attribute values and text by
// the characters they stand for. text is the parsed buffer without its BOM.
void CheckXmlTree(rapidxml::xml_document<char>& doc, std::string_view text,
                  std::string_view rootName);

// The characters raw stands for, with its entity and character references resolved.
// inAttribute: raw is an attribute value, where '<' is not allowed.
std::string ResolveXmlReferences(std::string_view raw, bool inAttribute);

}  // namespace settings
