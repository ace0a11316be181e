// Base64 decoding of arbitrary text, and the round trip of arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xmlrpc/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::string decoded = xmlrpc::Base64Decode(input);
    if (decoded.size() > input.size() / 4 * 3 + 2) std::abort();
    // Decoding what was decoded and encoded again gives the same bytes.
    if (xmlrpc::Base64Decode(xmlrpc::Base64Encode(decoded)) != decoded) std::abort();

    const std::string encoded = xmlrpc::Base64Encode(input);
    if (encoded.size() != (size + 2) / 3 * 4) std::abort();
    if (xmlrpc::Base64Decode(encoded) != input) std::abort();
    return 0;
}
