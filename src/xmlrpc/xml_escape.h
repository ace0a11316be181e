// The five predefined XML entities, for argument and reply texts.
#pragma once

#include <string>

namespace xmlrpc {

// Replaces " & ' < > by &quot; &amp; &apos; &lt; &gt;; every other byte is copied.
std::string XmlEscape(const std::string& text);

// Decodes &amp; &lt; &gt; &apos; &quot; in one pass; a decoded character is not looked at
// again ("&amp;lt;" gives "&lt;"). Any other "&" sequence, numeric references included,
// is copied unchanged.
std::string XmlUnescape(const std::string& text);

}  // namespace xmlrpc
