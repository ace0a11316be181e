#include "settings/xml_writer.h"

#include "settings/xml_tree.h"

namespace settings {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr std::string_view kLineEnd = "\r\n";

// Line ends and tabs in attribute values are written as references, since a reader
// that follows XML turns them into spaces; a CR in text would become a LF.
void AppendEscaped(std::string& out, std::string_view text, bool inAttribute) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '"':
                out += inAttribute ? "&quot;" : "\"";
                break;
            case '\n':
                out += inAttribute ? "&#10;" : "\n";
                break;
            case '\t':
                out += inAttribute ? "&#9;" : "\t";
                break;
            default:
                out += c;
        }
    }
}

bool HoldsText(const XmlNode& element) {
    for (const XmlNode* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata) {
            return true;
        }
    }
    return false;
}

void AppendNode(std::string& out, const XmlNode& node, int depth);

void AppendChildren(std::string& out, const XmlNode& parent, int depth, bool indented) {
    for (const XmlNode* child = parent.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_declaration) continue;
        if (indented) {
            out += kLineEnd;
            out.append(static_cast<std::size_t>(depth) * 2, ' ');
        }
        AppendNode(out, *child, depth);
    }
}

void AppendElement(std::string& out, const XmlNode& element, int depth) {
    out += '<';
    out += NameOf(element);
    for (const XmlAttribute* a = element.first_attribute(); a; a = a->next_attribute()) {
        out += ' ';
        out += NameOf(*a);
        out += "=\"";
        AppendEscaped(out, ValueOf(*a), true);
        out += '"';
    }
    if (!element.first_node()) {
        out += "/>";
        return;
    }
    out += '>';
    bool indented = !HoldsText(element);
    AppendChildren(out, element, depth + 1, indented);
    if (indented) {
        out += kLineEnd;
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
    }
    out += "</";
    out += NameOf(element);
    out += '>';
}

void AppendNode(std::string& out, const XmlNode& node, int depth) {
    switch (node.type()) {
        case rapidxml::node_element:
            AppendElement(out, node, depth);
            break;
        case rapidxml::node_data:
            AppendEscaped(out, ValueOf(node), false);
            break;
        case rapidxml::node_cdata:
            out += "<![CDATA[";
            out += ValueOf(node);
            out += "]]>";
            break;
        case rapidxml::node_comment:
            out += "<!--";
            out += ValueOf(node);
            out += "-->";
            break;
        case rapidxml::node_pi:
            out += "<?";
            out += NameOf(node);
            if (node.value_size() > 0) {
                out += ' ';
                out += ValueOf(node);
            }
            out += "?>";
            break;
        case rapidxml::node_doctype:
            out += "<!DOCTYPE ";
            out += ValueOf(node);
            out += '>';
            break;
        default:
            break;
    }
}

}  // namespace

std::string WriteXmlDocument(const rapidxml::xml_document<char>& doc) {
    std::string out(kDeclaration);
    AppendChildren(out, doc, 0, true);
    out += kLineEnd;
    return out;
}

}  // namespace settings
