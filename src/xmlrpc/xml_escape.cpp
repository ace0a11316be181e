/*
 * Converts text to and from its escaped form, one pass in each direction. Neither pass rereads
 * what it has written, so the '&' of an inserted reference is not escaped again. Unescaping the
 * result of XmlEscape gives back the original text.
 */
#include "xmlrpc/xml_escape.h"

#include <string_view>

namespace xmlrpc {

namespace {

struct Entity {
    std::string_view reference;
    char character;
};

// No reference is the start of another, so the order of the entries does not affect which one
// matches.
constexpr Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}, {"&quot;", '"'},
};

}  // namespace

std::string XmlEscape(const std::string& text) {
    std::string escaped;
    // A lower bound only: each escaped character makes the result longer.
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '"':
                escaped += "&quot;";
                break;
            case '&':
                escaped += "&amp;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string XmlUnescape(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    const std::string_view view = text;
    std::size_t i = 0;
    while (i < view.size()) {
        bool decoded = false;
        if (view[i] == '&') {
            for (const Entity& entity : kEntities) {
                // Near the end substr returns what is left, so a cut-off "&am" matches nothing and
                // is copied as it stands.
                if (view.substr(i, entity.reference.size()) == entity.reference) {
                    plain += entity.character;
                    i += entity.reference.size();
                    decoded = true;
                    break;
                }
            }
        }
        // Moves on by one byte when no entity matched, so i grows in each round and the loop ends.
        if (!decoded) plain += view[i++];
    }
    return plain;
}

}  // namespace xmlrpc
