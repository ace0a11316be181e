// Reading XML-RPC values by their shape, without an XML parser and without recursion:
// inside XML-RPC values every "<" starts a tag, because text is escaped. A value is taken
// for what it is only when it has the shape of one; anything else (markup where text
// belongs, a value nested in a value, an element left open) is no value, and never
// passed on as text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace xmlrpc {

// Walks a text tag by tag; blanks between tags are skipped.
class ValueCursor {
  public:
    explicit ValueCursor(std::string_view text) : text_(text) {}

    std::size_t At() const { return at_; }
    void MoveTo(std::size_t at) { at_ = at; }
    // Steps over tag when it comes next.
    bool Take(std::string_view tag);
    // Whether a "<value>" comes next.
    bool AtValue();
    // With the cursor on a "<value>": the position just past its own "</value>", nested
    // values counted (by one pass, however deep); npos when the text ends first.
    std::size_t ValueEnd() const;
    // With the cursor on a "<value>": that whole element, the cursor moved past it; nothing
    // (the cursor where it was) when there is none or it does not end.
    std::optional<std::string_view> TakeValue();

  private:
    void SkipBlanks();

    std::string_view text_;
    std::size_t at_ = 0;
};

// The value element of a methodResponse's one parameter; nothing for a fault or a reply
// of another shape.
std::optional<std::string_view> ReplyParamValue(std::string_view body);

// A value that holds text: untyped (as Fldigi writes its strings) or one element of a
// scalar type around text, blanks around that element allowed.
struct ScalarValue {
    enum class Type { kString, kInt, kDouble, kBoolean, kBase64 };
    Type type = Type::kString;
    // A string unescaped, base64 decoded; a number or a boolean as written.
    std::string text;
};

// The scalar a "<value>...</value>" element holds. Nothing for an array or a struct, a
// value inside the value, a type other than string, i4, int, double, boolean and base64,
// or an element not closed as it was opened.
std::optional<ScalarValue> ReadScalarValue(std::string_view valueElement);

}  // namespace xmlrpc
