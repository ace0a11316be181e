// Reply readers on arbitrary reply texts: nothing may crash, and the readers must agree
// with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xmlrpc/multicall.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc/value_reader.h"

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

    // A value read by its shape never holds markup unless it was escaped (a string) or
    // decoded (base64); a batch answer has exactly the places asked for.
    if (const auto element = xmlrpc::ReplyParamValue(reply)) {
        if (const auto scalar = xmlrpc::ReadScalarValue(*element)) {
            const bool decoded = scalar->type == xmlrpc::ScalarValue::Type::kString ||
                                 scalar->type == xmlrpc::ScalarValue::Type::kBase64;
            if (!decoded && scalar->text.find('<') != std::string::npos) std::abort();
            if (scalar->text.size() > element->size()) std::abort();
        }
    }
    if (const auto slots = xmlrpc::ReadMulticallReply(reply, 3)) {
        if (slots->size() != 3) std::abort();
    }
    return 0;
}
