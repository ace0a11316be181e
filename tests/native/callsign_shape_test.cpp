/*
 * Pins down which words pass as callsigns and where they are cut out of running text. One test
 * puts single words to the yes-or-no check; the other takes the ranges found in a whole line and
 * turns them back into text. Both depend on text/callsign_shape.h alone and share no state, so
 * they can run in either order.
 */
#include "text/callsign_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CallsignShape, CallsAndTheirPortableFormsAreCallsOtherWordsAreNot) {
    struct Case {
        const char* word;
        bool call;
    };
    // Near pairs mark the limits: UR5ABCD with four letters after the digit passes while DL1ABCDE
    // with five does not, and dl1abc passes while the mixed-case Dl1abc does not.
    const Case cases[] = {
        // ITU prefix, digit, suffix
        {"DL1ABC", true},
        {"K1A", true},
        {"W1AW", true},
        {"G4ABC", true},
        {"2E0ABC", true},
        {"E21ABC", true},
        {"4X4FR", true},
        {"3DA0RS", true},
        {"M0ABC", true},
        {"UR5ABCD", true},
        {"dl1abc", true},  // typed in lower case
        // portable and mobile marks, prefix forms
        {"DL1ABC/P", true},
        {"DL1ABC/M", true},
        {"DL1ABC/QRP", true},
        {"DL1ABC/MM", true},
        {"DL1ABC/3", true},
        {"EA8/DL1ABC", true},
        {"F/DL1ABC/P", true},
        // reports, Q codes, abbreviations, locators, numbers
        {"599", false},
        {"5NN", false},
        {"QTH", false},
        {"CQ", false},
        {"73", false},
        {"TNX", false},
        {"JO62QM", false},
        {"JN58", false},
        {"TEST1/P", false},
        {"QSL73", false},
        {"CQ1", false},
        {"1/2", false},
        // shapes that go too far
        {"DL1ABCDE", false},
        {"DL1ABC/", false},
        {"/DL1ABC", false},
        {"DL1ABC/QRPP1", false},
        {"EA8/F/DL1ABC", false},
        {"DL1ABC/P/M/X", false},
        {"Dl1abc", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(text::IsCallsignShaped(c.word), c.call) << c.word;
}

TEST(CallsignShape, FindsTheCallsOfALineByTheWordRule) {
    const std::string line = "CQ DE EA8/DL1ABC, UR 599 (K1A) TNX OM-G4ABC";
    std::vector<std::string> found;
    for (const text::WordRange& w : text::FindCallsigns(line)) {
        // A range is an offset and a length into the line: EA8/DL1ABC starts at 6, after "CQ DE ",
        // and runs for 10 characters.
        found.push_back(line.substr(w.start, w.length));
    }
    // The vectors compare in order, so the calls must come as they stand in the line, without the
    // comma, the brackets or the "OM-" beside them.
    EXPECT_EQ(found, (std::vector<std::string>{"EA8/DL1ABC", "K1A", "G4ABC"}));
}

}  // namespace
