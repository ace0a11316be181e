// Fldigi's logbook file (ADIF) as the poll cycle sees it. Fldigi appends one record per
// logged QSO, and rewrites the whole file when a QSO is edited or deleted and when it
// exits; while it writes, the file may be empty or end inside a record.
#pragma once

#include <string>
#include <string_view>

namespace companions {

// Holds at least one record, and nothing of another one after the last <EOR> (ADIF's
// tags in any letter case): Fldigi has finished writing it.
bool LogbookComplete(std::string_view adif);

struct LoggedQso {
    std::string call;    // CALL, as written
    std::string timeOn;  // TIME_ON as "14:32", empty when missing or not a time
};
// The fields of the last complete record.
LoggedQso LastLoggedQso(std::string_view adif);

}  // namespace companions
