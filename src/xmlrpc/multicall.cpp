/*
 * Packs several argument-less calls into one request and takes the combined reply apart again. The
 * reply's outer array is walked with one ValueCursor, and each element goes to ReadSlot, which
 * judges it by itself. A malformed element therefore costs only its own slot, while a wrong count
 * or a broken outer array voids the whole batch. Slots match the calls by position alone.
 */
#include "xmlrpc/multicall.h"

#include <string_view>

#include "xmlrpc/reply_reader.h"
#include "xmlrpc/request_builder.h"
#include "xmlrpc/value_reader.h"
#include "xmlrpc/xml_escape.h"

namespace xmlrpc {

namespace {

// One "<value>...</value>" element of the reply's array. A place holds an array of exactly one
// value, or a fault struct.
MulticallSlot ReadSlot(std::string_view element) {
    // Starts as kNothing, so each early return below reports a place of another shape.
    MulticallSlot slot;
    ValueCursor cursor(element);
    cursor.Take("<value>");
    if (cursor.Take("<array>")) {
        if (!cursor.Take("<data>")) return slot;
        const auto value = cursor.TakeValue();
        // "</data>" must follow the first value directly, so an array of two values fails here and
        // stays kNothing.
        if (!value || !cursor.Take("</data>") || !cursor.Take("</array>") ||
            !cursor.Take("</value>")) {
            return slot;
        }
        slot.kind = MulticallSlot::Kind::kValue;
        // Copied because the view points into the reply body, which the slot may outlive.
        slot.value = std::string(*value);
    } else if (cursor.Take("<struct>") &&
               element.find("<name>faultCode</name>") != std::string_view::npos) {
        slot.kind = MulticallSlot::Kind::kFault;
        slot.faultCode = ReplyI4(std::string(element));
        slot.faultText = ReplyFaultString(std::string(element));
    }
    return slot;
}

}  // namespace

std::string BuildMulticallRequest(const std::vector<std::string>& methodNames) {
    // The text starts at "<data>" because BuildParam adds the "<array>" pair around it from the
    // type name.
    std::string calls = "<data>";
    for (const std::string& name : methodNames) {
        calls += "<value><struct><member><name>methodName</name><value><string>" + XmlEscape(name) +
                 "</string></value></member><member><name>params</name><value><array><data>"
                 "</data></array></value></member></struct></value>";
    }
    calls += "</data>";
    return BuildRequest(kMulticallMethod, BuildParam(calls, "array"), {});
}

std::optional<std::vector<MulticallSlot>> ReadMulticallReply(const std::string& body,
                                                             std::size_t expected) {
    const std::optional<std::string_view> reply = ReplyParamValue(body);
    if (!reply) return std::nullopt;
    ValueCursor cursor(*reply);
    if (!cursor.Take("<value>") || !cursor.Take("<array>") || !cursor.Take("<data>")) {
        return std::nullopt;
    }
    std::vector<MulticallSlot> slots;
    while (const auto element = cursor.TakeValue()) {
        // Not one place more than was asked: a longer answer is no answer to this batch.
        if (slots.size() == expected) return std::nullopt;
        slots.push_back(ReadSlot(*element));
    }
    // The loop also stops at an element that is not closed or is no value. Requiring "</data>"
    // next rejects such a reply even when the count already fits.
    if (slots.size() != expected || !cursor.Take("</data>")) return std::nullopt;
    return slots;
}

}  // namespace xmlrpc
