// Reply readers on arbitrary reply texts: nothing may crash, and the readers must agree
// with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xmlrpc/reply_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const std::string value = xmlrpc::ReplyValue(reply);
    const std::int32_t i4 = xmlrpc::ReplyI4(reply);
    const bool flag = xmlrpc::ReplyFlag(reply);
    const bool fault = xmlrpc::IsFaultReply(reply);
    const std::string message = xmlrpc::ReplyFaultString(reply);

    // A flag is true only when the integer reads as 1.
    if (flag && i4 != 1) std::abort();
    // Unescaping and base64 decoding only shrink the text they read.
    if (value.size() > reply.size() || message.size() > reply.size()) std::abort();
    if (fault != (reply.find("<fault>") != std::string::npos)) std::abort();
    return 0;
}
