#include "settings/xml_checks.h"

#include <cstdint>
#include <set>

#include "settings/settings_error.h"
#include "settings/xml_tree.h"
#include "text/utf8.h"

namespace settings {
namespace {

using Node = XmlNode;
using Attribute = XmlAttribute;

[[noreturn]] void Fail(const std::string& reason) { throw SettingsError(reason); }

bool IsXmlChar(std::uint32_t c) {
    if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
    if (c < 0xD800) return true;
    if (c < 0xE000) return false;  // surrogates
    if (c < 0xFFFE) return true;
    return c >= 0x10000 && c <= 0x10FFFF;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// ASCII follows the XML name rules; any non-ASCII character is taken as a name
// character (the text is already known to be valid UTF-8).
bool IsName(std::string_view name) {
    if (name.empty()) return false;
    char first = name.front();
    if (!(IsAsciiLetter(first) || first == '_' || first == ':' ||
          static_cast<unsigned char>(first) >= 0x80)) {
        return false;
    }
    for (char c : name) {
        bool ok = IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' ||
                  c == '.' || static_cast<unsigned char>(c) >= 0x80;
        if (!ok) return false;
    }
    return true;
}

std::uint32_t CharacterReference(std::string_view ref) {
    // ref is what stands between "&#" and ";".
    bool hex = !ref.empty() && ref.front() == 'x';
    std::string_view digits = hex ? ref.substr(1) : ref;
    if (digits.empty()) Fail("empty character reference");
    std::uint32_t code = 0;
    for (char c : digits) {
        std::uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            Fail("bad character reference");
        }
        code = code * (hex ? 16 : 10) + digit;
        if (code > 0x10FFFF) Fail("character reference out of range");
    }
    if (!IsXmlChar(code)) Fail("character reference to a character XML does not allow");
    return code;
}

void CheckComment(std::string_view text) {
    if (text.find("--") != std::string_view::npos || (!text.empty() && text.back() == '-')) {
        Fail("\"--\" inside a comment");
    }
}

void CheckProcessingInstruction(const Node& pi) {
    std::string_view target = NameOf(pi);
    if (!IsName(target)) Fail("bad processing instruction target");
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' &&
        (target[2] | 0x20) == 'l') {
        Fail("reserved processing instruction target");
    }
}

// The attribute's name and value live in the parsed buffer, so the character before
// the name shows whether attributes were separated by white space.
void CheckAttributes(rapidxml::xml_document<char>& doc, Node& element) {
    std::set<std::string_view> seen;
    for (Attribute* a = element.first_attribute(); a; a = a->next_attribute()) {
        std::string_view name = NameOf(*a);
        if (!IsName(name)) Fail("bad attribute name");
        if (!IsSpace(a->name()[-1])) Fail("attributes not separated by white space");
        if (!seen.insert(name).second) Fail("attribute given twice");
        std::string_view raw = ValueOf(*a);
        if (raw.find_first_of("&<") != std::string_view::npos) {
            std::string value = ResolveXmlReferences(raw, true);
            a->value(doc.allocate_string(value.data(), value.size()), value.size());
        }
    }
}

void CheckElement(rapidxml::xml_document<char>& doc, Node& element) {
    if (!IsName(NameOf(element))) Fail("bad element name");
    CheckAttributes(doc, element);
    for (Node* child = element.first_node(); child; child = child->next_sibling()) {
        switch (child->type()) {
            case rapidxml::node_element:
                CheckElement(doc, *child);
                break;
            case rapidxml::node_data: {
                std::string_view raw = ValueOf(*child);
                if (raw.find("]]>") != std::string_view::npos) Fail("\"]]>\" in text");
                if (raw.find('&') != std::string_view::npos) {
                    std::string text = ResolveXmlReferences(raw, false);
                    child->value(doc.allocate_string(text.data(), text.size()), text.size());
                }
                break;
            }
            case rapidxml::node_cdata:
                break;
            case rapidxml::node_comment:
                CheckComment(ValueOf(*child));
                break;
            case rapidxml::node_pi:
                CheckProcessingInstruction(*child);
                break;
            default:
                Fail("declaration or DOCTYPE inside an element");
        }
    }
}

}  // namespace

void CheckXmlCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const text::utf8::Character c = text::utf8::Decode(text, i);
        if (!c.valid) Fail("not UTF-8");
        if (!IsXmlChar(c.codePoint)) Fail("character XML does not allow");
        i += c.length;
    }
}

void CheckXmlMarkup(std::string_view text) {
    constexpr auto npos = std::string_view::npos;
    int depth = 0;
    std::size_t i = 0;
    auto skipPast = [&](std::string_view end, std::size_t from) {
        std::size_t at = text.find(end, from);
        i = at == npos ? text.size() : at + end.size();
    };
    while ((i = text.find('<', i)) != npos) {
        std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            skipPast("-->", i + 4);
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>", i + 9);
        } else if (rest.starts_with("<!DOCTYPE") && rest.size() > 9 && IsSpace(rest[9])) {
            // The internal subset may hold '>' inside brackets.
            int brackets = 0;
            for (i += 9; i < text.size(); ++i) {
                if (text[i] == '[') ++brackets;
                if (text[i] == ']') --brackets;
                if (text[i] == '>' && brackets <= 0) break;
            }
            ++i;
        } else if (rest.starts_with("<!")) {
            Fail("unknown markup \"<!\"");
        } else if (rest.starts_with("<?")) {
            skipPast("?>", i + 2);
        } else if (rest.starts_with("</")) {
            if (depth > 0) --depth;
            skipPast(">", i + 2);
        } else {
            // A start tag: quotes are honoured as in attribute values.
            std::size_t j = i + 1;
            char quote = 0;
            for (; j < text.size(); ++j) {
                char c = text[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            bool empty = j < text.size() && text[j - 1] == '/';
            if (!empty && ++depth > kMaxXmlDepth) Fail("elements nested too deeply");
            i = j + 1;
        }
        if (i >= text.size()) break;
    }
}

void CheckXmlTree(rapidxml::xml_document<char>& doc, std::string_view text,
                  std::string_view rootName) {
    enum { kProlog, kAfterDoctype, kAfterRoot } where = kProlog;
    for (Node* node = doc.first_node(); node; node = node->next_sibling()) {
        switch (node->type()) {
            case rapidxml::node_declaration:
                if (node != doc.first_node() || !text.starts_with("<?xml")) {
                    Fail("XML declaration not at the start");
                }
                if (!node->first_attribute("version")) Fail("XML declaration without version");
                break;
            case rapidxml::node_comment:
                CheckComment(ValueOf(*node));
                break;
            case rapidxml::node_pi:
                CheckProcessingInstruction(*node);
                break;
            case rapidxml::node_doctype:
                if (where != kProlog) Fail("DOCTYPE misplaced");
                where = kAfterDoctype;
                break;
            case rapidxml::node_element:
                if (where == kAfterRoot) Fail("more than one root element");
                if (NameOf(*node) != rootName) Fail("root element is not " + std::string(rootName));
                CheckElement(doc, *node);
                where = kAfterRoot;
                break;
            default:
                Fail("text outside the root element");
        }
    }
    if (where != kAfterRoot) Fail("no root element");
}

std::string ResolveXmlReferences(std::string_view raw, bool inAttribute) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '<' && inAttribute) Fail("'<' in an attribute value");
        if (c != '&') {
            out += c;
            continue;
        }
        std::size_t end = raw.find(';', i + 1);
        if (end == std::string_view::npos) Fail("'&' without a reference");
        std::string_view ref = raw.substr(i + 1, end - i - 1);
        if (ref == "lt") {
            out += '<';
        } else if (ref == "gt") {
            out += '>';
        } else if (ref == "amp") {
            out += '&';
        } else if (ref == "quot") {
            out += '"';
        } else if (ref == "apos") {
            out += '\'';
        } else if (ref.starts_with("#")) {
            text::utf8::Append(out, CharacterReference(ref.substr(1)));
        } else {
            Fail("undefined entity");
        }
        i = end;
    }
    return out;
}

}  // namespace settings
