// ADIF as the tests read it: torvel-sim's log of saved QSOs, Fldigi's logbook and the
// bridge's file of waiting QSOs. A reader of its own, so that the bridge's reader is not
// checked against itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct AdifRecord {
    // The fields in the order written, names in upper case.
    std::vector<std::pair<std::string, std::string>> fields;
    // The field's value; empty when the record has none.
    std::string Get(const std::string& name) const;
    bool Has(const std::string& name) const;
};

// The records after the header (<EOH>, when there is one), each ended by <EOR>: fields
// <NAME:LENGTH[:TYPE]>value in any letter case. Text after the last <EOR> is no record.
std::vector<AdifRecord> AdifRecords(const std::string& adif);
std::vector<AdifRecord> AdifFileRecords(const std::wstring& path);

// The field names of a record in order, "FREQ CALL MODE ...", to compare layouts.
std::string FieldNames(const AdifRecord& record);

}  // namespace e2e
