// LogbookRead.txt: how far a run of the bridge had read Fldigi's logbook, when it last read
// a change of it (UTC, as Fldigi's own record times), and whether that run closed. After an
// end without closing, the next start takes what the logbook gained meanwhile as new: the
// records past the mark when the file still begins with what was read (an append), and in
// any case those not taken that Fldigi logged after the mark's time, so that a logbook
// Fldigi wrote anew in another order meanwhile loses nothing either.
#pragma once

#include <optional>
#include <string>

#include "companions/fldigi_logbook.h"

namespace app {

struct LogbookRead {
    std::string path;
    companions::LogbookPosition position;
    bool closed = false;
    std::string readAt;  // "YYYYMMDDHHMMSS" UTC; empty in a mark of an older bridge
    // When that run first read the logbook: what the file held then was there before it.
    std::string followedAt;
};

// "path\r\noffset\r\ntail in hex\r\nopen|closed\r\nread at\r\ndigest in hex\r\nfollowed at\r\n":
// the path
// as it is (UTF-8; a path holds no line break), every other byte in hex.
std::string FormatReadMark(const LogbookRead& read);
// Nothing when the text is no mark. A mark of four lines (an older bridge) has no time
// and no digest: the records past it count only when the file still holds its tail.
std::optional<LogbookRead> ParseReadMark(const std::string& text);

// From when on ("YYYYMMDDHHMMSS") the records of the logbook are new after an end without
// closing: a few seconds before the mark's time, as Fldigi stamps a QSO when it is saved and
// writes it a moment later, after a look may have read the file; but never before the
// second after that run first read the logbook, whose records then were there before it.
// Empty when the mark has no time.
std::string NewFromAfterMark(const LogbookRead& mark);

}  // namespace app
