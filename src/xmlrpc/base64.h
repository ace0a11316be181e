// Base64 for XML-RPC argument and reply values.
#pragma once

#include <string>

namespace xmlrpc {

// The standard alphabet (A-Z, a-z, 0-9, "+", "/"), "=" padding, no line breaks.
std::string Base64Encode(const std::string& bytes);

// Reads the standard alphabet; any other character (line breaks, blanks) is skipped and
// decoding ends at the first "=". A trailing single character carries too few bits for a
// byte and is dropped.
std::string Base64Decode(const std::string& text);

}  // namespace xmlrpc
