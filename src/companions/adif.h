// ADIF, the amateur radio logs' interchange format, as logbooks are kept in it: an optional
// header up to <EOH>, then records, each a run of fields up to <EOR>. A field is
// <NAME:LENGTH> or <NAME:LENGTH:TYPE> and then exactly LENGTH bytes of value, which may
// hold any byte, "<" included. Names and the two markers come in any letter case; what
// stands between fields is not read.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace companions {

struct AdifField {
    std::string name;  // in upper case
    std::string value;
};

struct AdifRecord {
    std::vector<AdifField> fields;
    // The value of the first field of that name (given in upper case); empty when absent.
    std::string Field(std::string_view name) const;
    // Sets the field, replacing its first value or adding it at the end.
    void SetField(std::string_view name, std::string value);
};

// A record whose field length cannot be right: its value would reach past the end of the
// text and past an <EOR> there, or would swallow whole records (two <EOR>s). Fldigi writes
// no <EOR> inside a value, so a reader that honoured the length would hold back, or eat,
// the records after it.
struct AdifDamage {
    std::size_t offset = 0;  // of the tag with the broken length, in the text read
    std::string call;        // the record's CALL, when one is readable
};

struct AdifRead {
    std::vector<AdifRecord> records;  // the complete records, in the order they stand
    std::vector<AdifDamage> damaged;  // records passed over, up to their first <EOR>
    std::vector<std::size_t> begins;  // where each record's reading began
    std::vector<std::size_t> ends;    // where each record ends: past its <EOR>
    // The bytes read: up to and with the last record's <EOR>; 0 without one. What follows
    // (a record not finished yet) is read again with the bytes that complete it.
    std::size_t end = 0;
    bool header = false;  // an <EOH> opened the text
};

// The records of an ADIF text. fromStart: the text is the whole file from its first byte,
// so a header may open it; otherwise it continues after an earlier read's end. A header
// is everything up to an <EOH> that stands before the first <EOR>. A damaged record is
// passed over up to the first <EOR> after its broken tag, and read.end counts it as read.
// Without keepRecords only where the records stand is kept (a whole logbook costs its
// places, not its fields): ReadAdif(text.substr(begins[i], ends[i] - begins[i]),
// begins[i] == 0 && fromStart) reads record i again.
AdifRead ReadAdif(std::string_view text, bool fromStart, bool keepRecords = true);

// A field as it stands in the text read, without a copy: its name as written (in any
// letter case) and its value.
struct AdifFieldView {
    std::string_view name;
    std::string_view value;
};
// The fields of one record's text as ReadAdif found it (text.substr(begins[i], ends[i] -
// begins[i]), fromStart as there) into fields, in place of what they held: for reading every
// record of a whole logbook without a copy of each (fields keeps its room from record to
// record).
void ReadAdifFields(std::string_view record, bool fromStart, std::vector<AdifFieldView>& fields);
// The value of the first of the fields of that name, in any letter case; empty when absent.
std::string_view FieldOf(std::span<const AdifFieldView> fields, std::string_view name);

// One record as "<NAME:LENGTH>value" fields, then "<EOR>" and a line break.
std::string WriteAdifRecord(const AdifRecord& record);

}  // namespace companions
