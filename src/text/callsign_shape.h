// Whether a word of received text has the shape of an amateur radio callsign, so the
// receive panel can show it highlighted and copy it with a single click.
//
// The shape: an ITU prefix (one or two characters with a letter among them, a digit
// and a letter, or a letter and a digit, and at most one more letter: K, DL, 2E, E2, 3DA),
// one digit, and a suffix of one to four letters (DL1ABC, K1A, 2E0ABC, 3DA0RS). Around
// it, parts after a slash: at most one before it, a prefix form such as EA8/ or F/, and
// at most two after it, such as /P, /M, /QRP, /MM or /3; each of one to four letters
// and digits. All its letters are of one case. Words without that shape are no calls:
// RST 599, QTH, CQ, 73, TNX, 5NN, a locator such as JO62QM.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/word_rule.h"

namespace text {

bool IsCallsignShaped(std::string_view word);

// The callsign-shaped words of a line (words by the word rule), in order.
std::vector<WordRange> FindCallsigns(std::string_view line);

// A call as two programs' fields are compared: without blanks, its letters in upper case.
std::string ComparableCall(std::string_view call);

}  // namespace text
