// Received text with backspaces over characters of every length, and over bytes that
// are no character, as the receive panel gets it from AddText. Both panels run this
// table: the backspace and the panel must agree on where the last character starts.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "main/rx_text.h"
#include "platform/ui.h"

namespace backspace_cases {

struct Case {
    const char* name;
    std::vector<std::string> batches;  // the calls of AddText, one after the other
    std::string line;                  // the panel's only line afterwards
    std::size_t caret;                 // byte offset before its last character
};

inline const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"two-byte letters", {"Z\xC3\xBCrich\b\b\b\b"}, "Z\xC3\xBC", 1},
        {"three-byte sign", {"A\xE2\x82\xAC\b"}, "A", 0},
        {"four-byte sign kept",
         {"A\xF0\x9F\x98\x80"
          "B\b"},
         "A\xF0\x9F\x98\x80",
         1},
        {"one character split across calls", {"A\xC3", "\xBC\b"}, "A", 0},
        {"C0 overlong: two characters", {"A\xC0\x80\b"}, "A\xC0", 1},
        {"surrogate: three characters", {"A\xED\xA0\x80\b"}, "A\xED\xA0", 2},
        {"past U+10FFFF: four characters", {"A\xF4\x90\x80\x80\b"}, "A\xF4\x90\x80", 3},
        {"F5 lead: four characters", {"A\xF5\x80\x80\x80\b"}, "A\xF5\x80\x80", 3},
        {"cut-off sequence", {"A\xE2\x82\b"}, "A\xE2", 1},
        {"lone continuation after a letter", {"\xC3\xA9\xA9\b\xA9"}, "\xC3\xA9\xA9", 2},
    };
    return cases;
}

// Types the case into the emptied panel and checks its text and caret.
inline void Run(platform::ui::Memo& panel, const Case& c) {
    SCOPED_TRACE(c.name);
    panel.Clear();
    for (const std::string& batch : c.batches) app::AddText(panel, batch);
    EXPECT_EQ(panel.Text(), c.line);
    EXPECT_EQ(panel.SelStart(), c.caret);
}

}  // namespace backspace_cases
