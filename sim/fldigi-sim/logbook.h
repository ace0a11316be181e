// Fldigi's logbook file as fldigi 4.1.23 keeps it: a header, then one ADIF record a line
// in its own field order. Saving a QSO appends one record; an edit, a delete and the
// exit rewrite the whole file in place from the records held in memory.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "fldigi_state.h"

namespace fldigi_sim {

// The profile folder's fldigi.files\logs\logbook.adi (UTF-8), where Fldigi keeps it on
// Windows (on Linux fldigi names it logbook.adif).
std::string DefaultLogbookPath();

// One record as fldigi writes it for the current log fields, modem and frequency:
// FREQ (MHz, six decimals), CALL, MODE (fldigi's ADIF name of the modem), NAME,
// QSO_DATE, QSO_DATE_OFF, TIME_OFF, TIME_ON, QTH, RST_RCVD, RST_SENT, GRIDSQUARE, BAND,
// STX; empty fields left out. The time on is the minute the call was entered.
LogRecord RecordOfLogFields(const SimState& state);

// Reads the records of an existing logbook (none when it is missing or unreadable).
std::vector<LogRecord> ReadLogbook(const std::string& path);

// Appends the record, creating the file with fldigi's header and its folders as needed.
// False with a reason on failure.
bool AppendRecord(const std::string& path, const LogRecord& record, std::string& error);

// Writes the whole file anew, in place, as fldigi does on an edit, a delete or its exit:
// in fldigi's order, by QSO_DATE_OFF, TIME_OFF and CALL, which is not always the order
// they were logged in. The records are left in that order.
bool RewriteLogbook(const std::string& path, std::vector<LogRecord>& records, std::string& error);
// Writes the whole file anew in the records' own order, as fldigi does after its logbook
// dialog was sorted another way (newest first, by call).
bool WriteLogbookInOrder(const std::string& path, const std::vector<LogRecord>& records,
                         std::string& error);

// The field's value set (added at the end when the record lacks it); false for an
// assignment that is not NAME=VALUE.
bool EditRecord(LogRecord& record, const std::string& assignment);

}  // namespace fldigi_sim
