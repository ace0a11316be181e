// Unescaping arbitrary text, and escaping followed by unescaping.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xmlrpc/xml_escape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::string plain = xmlrpc::XmlUnescape(input);
    if (plain.size() > input.size()) std::abort();
    // Text without "&" has nothing to decode.
    if (input.find('&') == std::string::npos && plain != input) std::abort();

    const std::string escaped = xmlrpc::XmlEscape(input);
    if (escaped.find_first_of("<>\"'") != std::string::npos) std::abort();
    if (xmlrpc::XmlUnescape(escaped) != input) std::abort();
    return 0;
}
