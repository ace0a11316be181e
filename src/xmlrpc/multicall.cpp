#include "xmlrpc/multicall.h"

#include <string_view>

#include "xmlrpc/reply_reader.h"
#include "xmlrpc/request_builder.h"
#include "xmlrpc/xml_escape.h"

namespace xmlrpc {

namespace {

constexpr std::string_view kValueOpen = "<value>";
constexpr std::string_view kValueClose = "</value>";
constexpr std::string_view kParamOpen = "<param>";

// Walks a reply text tag by tag; blanks between tags are skipped.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) {}

    std::size_t At() const { return at_; }
    void MoveTo(std::size_t at) { at_ = at; }

    // Steps over tag when it comes next.
    bool Take(std::string_view tag) {
        SkipBlanks();
        if (text_.substr(at_, tag.size()) != tag) return false;
        at_ += tag.size();
        return true;
    }
    bool AtValue() {
        SkipBlanks();
        return text_.substr(at_, kValueOpen.size()) == kValueOpen;
    }
    // With the cursor on a "<value>": the position just past its own "</value>", nested
    // values counted; npos when the text ends first.
    std::size_t ValueEnd() const {
        int depth = 0;
        for (std::size_t tag = text_.find('<', at_); tag != std::string_view::npos;
             tag = text_.find('<', tag + 1)) {
            const std::string_view rest = text_.substr(tag);
            if (rest.substr(0, kValueOpen.size()) == kValueOpen) {
                ++depth;
            } else if (rest.substr(0, kValueClose.size()) == kValueClose && --depth == 0) {
                return tag + kValueClose.size();
            }
        }
        return std::string_view::npos;
    }

  private:
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\r' || text_[at_] == '\n')) {
            ++at_;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// One "<value>...</value>" element of the reply's array.
MulticallSlot ReadSlot(const std::string& element) {
    MulticallSlot slot;
    Cursor cursor(element);
    cursor.Take(kValueOpen);
    if (cursor.Take("<array>")) {
        if (!cursor.Take("<data>") || !cursor.AtValue()) return slot;
        const std::size_t start = cursor.At();
        const std::size_t end = cursor.ValueEnd();
        if (end == std::string_view::npos) return slot;
        cursor.MoveTo(end);
        if (!cursor.Take("</data>") || !cursor.Take("</array>")) return slot;
        slot.kind = MulticallSlot::Kind::kValue;
        slot.value = element.substr(start, end - start);
    } else if (cursor.Take("<struct>") &&
               element.find("<name>faultCode</name>") != std::string::npos) {
        slot.kind = MulticallSlot::Kind::kFault;
        slot.faultCode = ReplyI4(element);
        slot.faultText = ReplyFaultString(element);
    }
    return slot;
}

}  // namespace

std::string BuildMulticallRequest(const std::vector<std::string>& methodNames) {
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
    if (IsFaultReply(body)) return std::nullopt;
    const std::size_t param = body.find(kParamOpen);
    if (param == std::string::npos) return std::nullopt;
    Cursor cursor(body);
    cursor.MoveTo(param + kParamOpen.size());
    if (!cursor.Take(kValueOpen) || !cursor.Take("<array>") || !cursor.Take("<data>")) {
        return std::nullopt;
    }
    std::vector<MulticallSlot> slots(expected);
    for (MulticallSlot& slot : slots) {
        if (!cursor.AtValue()) break;
        const std::size_t start = cursor.At();
        const std::size_t end = cursor.ValueEnd();
        if (end == std::string_view::npos) break;
        slot = ReadSlot(body.substr(start, end - start));
        cursor.MoveTo(end);
    }
    return slots;
}

}  // namespace xmlrpc
