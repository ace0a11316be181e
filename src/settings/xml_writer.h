// Writes a RapidXML document as the text of a settings file.
#pragma once

#include <rapidxml.hpp>
#include <string>

namespace settings {

// Begins with <?xml version="1.0" encoding="utf-8"?> (any declaration in the tree is
// replaced by it), then every node with lines ended by CR LF. Elements that hold only
// elements, comments and processing instructions are indented; the content of an
// element holding text is written exactly as it is, so reading the file back gives
// the same tree. Attribute values and text are escaped.
std::string WriteXmlDocument(const rapidxml::xml_document<char>& doc);

}  // namespace settings
