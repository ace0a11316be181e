// Access keys in captions, as Windows writes them: "&" marks the letter after it as the
// control's access key (underlined, chosen with Alt and the letter); "&&" stands for one
// "&". A caption's text, as the window's description and its tests know it, is the
// caption without the marks.
#pragma once

#include <string>
#include <string_view>

namespace ui_rules {

// The caption as shown, without its marks: "Save &QSO" gives "Save QSO", "A && B" "A & B".
std::string PlainCaption(std::string_view caption);
// The marked character in upper case, or 0 when the caption marks none.
char AccessKeyOf(std::string_view caption);

}  // namespace ui_rules
