/*
 * Reads values by walking tags in a text without copying it until a scalar is decoded.
 * ReplyParamValue finds the parameter's value element, ValueCursor steps through nested structure,
 * and ReadScalarValue turns one element into a type and its text. The cursor and the elements it
 * returns are views, so the text they were made from must stay alive and unchanged while they are
 * in use.
 */
#include "xmlrpc/value_reader.h"

#include "xmlrpc/base64.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc/xml_escape.h"

namespace xmlrpc {

namespace {

constexpr std::string_view kValueOpen = "<value>";
constexpr std::string_view kValueClose = "</value>";
constexpr std::string_view kParamOpen = "<param>";

struct ScalarTag {
    std::string_view name;
    ScalarValue::Type type;
};

// The names are compared whole and case-sensitively; "i4" and "int" are two spellings of one type.
constexpr ScalarTag kScalarTags[] = {
    {"string", ScalarValue::Type::kString},   {"i4", ScalarValue::Type::kInt},
    {"int", ScalarValue::Type::kInt},         {"double", ScalarValue::Type::kDouble},
    {"boolean", ScalarValue::Type::kBoolean}, {"base64", ScalarValue::Type::kBase64},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view WithoutBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Blanks are part of a string and stay, but around a number or boolean they are trimmed.
std::string TextOf(ScalarValue::Type type, std::string_view content) {
    switch (type) {
        case ScalarValue::Type::kString:
            return XmlUnescape(std::string(content));
        case ScalarValue::Type::kBase64:
            return Base64Decode(std::string(content));
        case ScalarValue::Type::kInt:
        case ScalarValue::Type::kDouble:
        case ScalarValue::Type::kBoolean:
            break;
    }
    return std::string(WithoutBlanks(content));
}

// "<name>text</name>" or "<name/>" as the whole of inner, the type's tag known.
std::optional<ScalarValue> ReadTypedScalar(std::string_view inner) {
    // With a '<' in front and a '>' at the back, the search for '>' below cannot fail and tagEnd
    // is at least 1.
    if (inner.size() < 3 || inner.front() != '<' || inner.back() != '>') return std::nullopt;
    const std::size_t tagEnd = inner.find('>');
    std::string_view name = inner.substr(1, tagEnd - 1);
    const bool selfClosed = !name.empty() && name.back() == '/';
    if (selfClosed) name.remove_suffix(1);
    for (const ScalarTag& tag : kScalarTags) {
        if (tag.name != name) continue;
        if (selfClosed) {
            // A self-closed tag must be the whole text; anything after it makes the value
            // malformed.
            if (tagEnd + 1 != inner.size()) return std::nullopt;
            return ScalarValue{tag.type, ""};
        }
        const std::string close = "</" + std::string(name) + ">";
        const std::string_view rest = inner.substr(tagEnd + 1);
        // The length is compared first because the subtraction would wrap on a shorter rest. For
        // "<i4>5</i4>" rest is "5</i4>", close takes 5 of its 6 characters and the content is "5".
        if (rest.size() < close.size() || rest.substr(rest.size() - close.size()) != close) {
            return std::nullopt;
        }
        const std::string_view content = rest.substr(0, rest.size() - close.size());
        // Catches nested markup and also two elements in a row: "<i4>5</i4><i4>6</i4>" begins and
        // ends correctly but leaves "5</i4><i4>6" here.
        if (content.find('<') != std::string_view::npos) return std::nullopt;
        return ScalarValue{tag.type, TextOf(tag.type, content)};
    }
    // Arrays, structs and unlisted types end up here.
    return std::nullopt;
}

}  // namespace

bool ValueCursor::Take(std::string_view tag) {
    SkipBlanks();
    // substr shortens at the end of the text, so a cut-off tag just compares unequal. It throws
    // when at_ lies past the end, so MoveTo must not be given a position beyond the text's size.
    if (text_.substr(at_, tag.size()) != tag) return false;
    at_ += tag.size();
    return true;
}

bool ValueCursor::AtValue() {
    SkipBlanks();
    return text_.substr(at_, kValueOpen.size()) == kValueOpen;
}

std::size_t ValueCursor::ValueEnd() const {
    // Counts open values: "<value><array><data><value>1</value></data></array></value>" goes 1, 2,
    // 1, 0 and ends at the last tag. Starting anywhere but on a "<value>" would upset the count.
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

std::optional<std::string_view> ValueCursor::TakeValue() {
    if (!AtValue()) return std::nullopt;
    const std::size_t end = ValueEnd();
    if (end == std::string_view::npos) return std::nullopt;
    // AtValue has already skipped the blanks, so the element starts exactly at its "<value>".
    const std::string_view element = text_.substr(at_, end - at_);
    at_ = end;
    return element;
}

void ValueCursor::SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
}

std::optional<std::string_view> ReplyParamValue(std::string_view body) {
    if (IsFaultReply(std::string(body))) return std::nullopt;
    const std::size_t param = body.find(kParamOpen);
    if (param == std::string_view::npos) return std::nullopt;
    ValueCursor cursor(body);
    // The closing '>' in kParamOpen keeps "<params>" from matching, so the cursor lands inside the
    // first parameter.
    cursor.MoveTo(param + kParamOpen.size());
    return cursor.TakeValue();
}

std::optional<ScalarValue> ReadScalarValue(std::string_view element) {
    // The length check comes first so that the substr offsets cannot wrap and the two tags cannot
    // overlap. The shortest element that passes, "<value></value>", is an empty string.
    if (element.size() < kValueOpen.size() + kValueClose.size() ||
        element.substr(0, kValueOpen.size()) != kValueOpen ||
        element.substr(element.size() - kValueClose.size()) != kValueClose) {
        return std::nullopt;
    }
    const std::string_view inner =
        element.substr(kValueOpen.size(), element.size() - kValueOpen.size() - kValueClose.size());
    // Fldigi sends its strings untyped, with the five named entities.
    if (inner.find('<') == std::string_view::npos) {
        return ScalarValue{ScalarValue::Type::kString, XmlUnescape(std::string(inner))};
    }
    // Reached only when inner holds a '<', so blanks are dropped around a typed element but kept
    // in untyped text.
    return ReadTypedScalar(WithoutBlanks(inner));
}

}  // namespace xmlrpc
