#include "ui_rules/access_key.h"

#include <cctype>

namespace ui_rules {

std::string PlainCaption(std::string_view caption) {
    std::string text;
    text.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A mark drops out; the character after it stays, even when it is "&" itself.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

char AccessKeyOf(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') {
            return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        }
        ++i;  // "&&" is a plain "&"
    }
    return 0;
}

}  // namespace ui_rules
