// ADIF as logbooks are kept in it, read record by record, and written back.
#include "companions/adif.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using companions::AdifRecord;
using companions::ReadAdif;
using Records = std::vector<std::vector<std::pair<std::string, std::string>>>;

// Flattens a read into plain name and value pairs that compare with ==. A record without fields
// still yields an empty inner list, so "<EOR>" alone gives one record, not none.
Records Fields(const companions::AdifRead& read) {
    Records records;
    for (const AdifRecord& record : read.records) {
        records.emplace_back();
        for (const auto& field : record.fields) records.back().push_back({field.name, field.value});
    }
    return records;
}

// A read of places only finds the records and the damage where a whole read does, and
// each record's fields read as views of its bytes are the whole read's fields.
void ExpectSameAsViews(std::string_view text, const companions::AdifRead& read, const char* name) {
    // The second argument says that the text starts the file, so a header may stand there; the
    // third turns off keeping the records, leaving only offsets and damage.
    const companions::AdifRead places = ReadAdif(text, true, false);
    EXPECT_TRUE(places.records.empty()) << name;
    EXPECT_EQ(places.begins, read.begins) << name;
    EXPECT_EQ(places.ends, read.ends) << name;
    EXPECT_EQ(places.end, read.end) << name;
    // The loop indexes both lists by the same i, so a differing count has to end the helper here.
    ASSERT_EQ(places.damaged.size(), read.damaged.size()) << name;
    for (std::size_t i = 0; i < read.damaged.size(); ++i) {
        EXPECT_EQ(places.damaged[i].offset, read.damaged[i].offset) << name;
        EXPECT_EQ(places.damaged[i].call, read.damaged[i].call) << name;
    }
    std::vector<companions::AdifFieldView> views;
    for (std::size_t i = 0; i < read.begins.size(); ++i) {
        // begins and ends bound each record as a half-open range. Only a slice from byte 0 is read
        // as a file's start; in a later slice an <EOH> must not be taken for a header's end and
        // drop the fields before it.
        companions::ReadAdifFields(text.substr(read.begins[i], read.ends[i] - read.begins[i]),
                                   read.begins[i] == 0, views);
        std::vector<std::pair<std::string, std::string>> fields;
        for (const auto& field : views) {
            // A view's name keeps the case it has in the text, while the whole read gives names in
            // upper case, so it is raised before comparing. The cast to unsigned char is needed
            // because toupper is undefined for negative values.
            std::string upper(field.name);
            for (char& ch : upper)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            fields.push_back({upper, std::string(field.value)});
        }
        EXPECT_EQ(fields, Fields(read)[i]) << name << ", record " << i;
        // Asked for in lower case on purpose: the lookup in views has to ignore case and find the
        // same value as Field("CALL").
        EXPECT_EQ(companions::FieldOf(views, "call"), read.records[i].Field("CALL")) << name;
    }
}

TEST(Adif, ReadsEachCompleteRecordsFields) {
    struct Case {
        const char* name;
        std::string text;
        Records records;
    };
    const std::string one = "<CALL:6>DL1ABC<QSO_DATE:8>20261230<EOR>";
    // A length decides where a value ends, not the markers in it: the 18 bytes of NOTES hold a
    // whole <EOR> and the record goes on to CALL. Tags with no name, no length, or a length of "x"
    // or 99999999 are skipped alone and their record survives, unlike the believable but too large
    // lengths of the next test, which cost the whole record.
    const Case cases[] = {
        {"one record, no header", one, {{{"CALL", "DL1ABC"}, {"QSO_DATE", "20261230"}}}},
        {"a header's fields are not a record",
         "fldigi logbook\r\n<ADIF_VER:5>2.2.7<PROGRAMID:6>fldigi<EOH>\r\n" + one + "\r\n",
         {{{"CALL", "DL1ABC"}, {"QSO_DATE", "20261230"}}}},
        {"a header that opens with a tag",
         "<ADIF_VER:5>3.1.4<EOH><CALL:5>OK1AA<EOR>",
         {{{"CALL", "OK1AA"}}}},
        {"names and markers in any case, a type",
         "<call:5>OK1AA<Freq:9:N>14.070500<eor><CaLl:3>G4X<EoR>",
         {{{"CALL", "OK1AA"}, {"FREQ", "14.070500"}}, {{"CALL", "G4X"}}}},
        {"a value holding < and markers",
         "<NOTES:18>a <EOR> <b> & <c:2<CALL:4>W1AW<EOR>",
         {{{"NOTES", "a <EOR> <b> & <c:2"}, {"CALL", "W1AW"}}}},
        {"a value of length 0", "<NAME:0><CALL:4>W1AW<EOR>", {{{"NAME", ""}, {"CALL", "W1AW"}}}},
        {"bytes between fields are not read",
         "  x\r\n<CALL:4>W1AW junk <NAME:4>Hans\r\n<EOR>",
         {{{"CALL", "W1AW"}, {"NAME", "Hans"}}}},
        {"a record cut inside a value",
         one + "<CALL:5>OK1",
         {{{"CALL", "DL1ABC"}, {"QSO_DATE", "20261230"}}}},
        {"a record cut inside a tag",
         one + "<CALL:5>OK1AA<EO",
         {{{"CALL", "DL1ABC"}, {"QSO_DATE", "20261230"}}}},
        {"a header not finished yet", "fldigi logbook\r\n<ADIF_VER:5>2.2.7", {}},
        {"nothing", "", {}},
        {"junk tags are passed over",
         "<<CALL:4>W1AW<:3>abc<NAME:x>y<NAME:99999999>z<QTH>q<EOR>",
         {{{"CALL", "W1AW"}}}},
        {"a length past the end is a record not finished", "<CALL:4>W1AW<NAME:20>Han", {}},
        {"an empty record", "<EOR>", {{}}},
        {"an <EOH> after a damaged record ends no header",
         "<CALL:5>OK1AA<COMMENT:500>x<EOR><NAME:4>Hans<EOH><CALL:4>W1AW<EOR>",
         {{{"NAME", "Hans"}, {"CALL", "W1AW"}}}},
    };
    for (const Case& c : cases) {
        const companions::AdifRead read = ReadAdif(c.text, true);
        EXPECT_EQ(Fields(read), c.records) << c.name;
        // Read up to the last record's marker: what follows is read again later.
        std::string upper = c.text;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // Markers come in any case, so the search runs on an upper-case copy. With one complete
        // record and a cut one behind it, the marker stands at 34 and the read ends at 39, where
        // the cut record begins. With no complete record the end is 0, and the npos from rfind is
        // not used.
        const std::size_t marker = upper.rfind("<EOR>");
        EXPECT_EQ(read.end, c.records.empty() ? 0 : marker + 5) << c.name;
        ExpectSameAsViews(c.text, read, c.name);
    }
}

// A broken length never holds back or swallows the records after it: its record is passed
// over up to the first <EOR> after the broken tag, and reading goes on from there.
TEST(Adif, ARecordWithABrokenLengthIsPassedOverAndTheRestRead) {
    struct Case {
        const char* name;
        std::string text;
        // Offsets of the broken tags themselves, not of their records: "<CALL:5>OK1AA" is 13
        // bytes, so the COMMENT behind it is reported at 13.
        std::vector<std::size_t> damagedAt;
        std::vector<std::string> damagedCalls;
        std::vector<std::string> calls;  // of the records read
    };
    const std::string good = "<CALL:4>W1AW<EOR>\r\n";  // 18 bytes
    // A length is broken when it runs past the end and an <EOR> follows its tag, or when its value
    // would swallow several records. NOTES:60 has all its bytes, from 10 to 70, but they cover
    // three markers, so it is damaged; NOTES:7 covers a single one and is kept as a value. Past
    // the end with no <EOR> after it, nothing is reported and the record waits.
    const Case cases[] = {
        {"past the end, an <EOR> after it: damaged, the next record read",
         "<CALL:5>OK1AA<COMMENT:50000>hello<EOR>\r\n" + good,
         {13},
         {"OK1AA"},
         {"W1AW"}},
        {"the call after the broken tag is named",
         "<COMMENT:500>x<CALL:5>G4ABC<EOR>" + good,
         {0},
         {"G4ABC"},
         {"W1AW"}},
        {"the record's first CALL names it, an empty one too",
         "<CALL:0><CALL:5>OK1AA<COMMENT:500>x<EOR>" + good,
         {21},
         {""},
         {"W1AW"}},
        {"swallowing whole records: damaged even though the bytes are there",
         "<NOTES:60>ab<EOR>" + good + good + good,
         {0},
         {""},
         {"W1AW", "W1AW", "W1AW"}},
        {"one <EOR> in a value that is all there is a value",
         "<NOTES:7>a<EOR>b<CALL:4>W1AW<EOR>",
         {},
         {},
         {"W1AW"}},
        {"past the end, no <EOR> after it: Fldigi is still writing, it waits",
         good + "<CALL:5>OK1AA<COMMENT:50>hel",
         {},
         {},
         {"W1AW"}},
    };
    for (const Case& c : cases) {
        const companions::AdifRead read = ReadAdif(c.text, true);
        std::vector<std::size_t> at;
        std::vector<std::string> damagedCalls, calls;
        for (const auto& damage : read.damaged) {
            at.push_back(damage.offset);
            damagedCalls.push_back(damage.call);
        }
        for (const AdifRecord& record : read.records) calls.push_back(record.Field("CALL"));
        EXPECT_EQ(at, c.damagedAt) << c.name;
        EXPECT_EQ(damagedCalls, c.damagedCalls) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        // Damaged records count as read, so they are not reported again by a later read from this
        // end. A record still being written lies behind it and is picked up then.
        EXPECT_EQ(read.end, c.text.rfind("<EOR>") + 5) << c.name << ": read up to the last <EOR>";
        ExpectSameAsViews(c.text, read, c.name);
        // Each record read alone from where it stands reads the same.
        ASSERT_EQ(read.begins.size(), read.records.size()) << c.name;
        for (std::size_t i = 0; i < read.begins.size(); ++i) {
            const auto again = ReadAdif(
                std::string_view(c.text).substr(read.begins[i], read.ends[i] - read.begins[i]),
                read.begins[i] == 0);
            // The slice must include its closing <EOR>, since a record without one is not returned
            // at all.
            ASSERT_EQ(again.records.size(), 1u) << c.name << " " << i;
            EXPECT_EQ(again.records[0].Field("CALL"), calls[i]) << c.name << " " << i;
        }
    }
}

// Read on from an earlier read's end, the text is no file start: an <EOH> there is no
// header's end.
TEST(Adif, ReadOnFromAnEarlierEndTakesNoHeader) {
    // Taken as a file start, the <EOH> would make CALL a header field and leave only NAME. With
    // false it is passed over like any unknown tag, and both fields belong to one record.
    const auto read = ReadAdif("<CALL:4>W1AW<EOH><NAME:4>Hans<EOR>", false);
    EXPECT_EQ(Fields(read), (Records{{{"CALL", "W1AW"}, {"NAME", "Hans"}}}));
}

TEST(Adif, ARecordWrittenReadsBackTheSame) {
    AdifRecord record;
    record.fields = {{"CALL", "DL1ABC"}, {"NAME", "J\xC3\xBCrgen <x>"}, {"QTH", ""}};
    // Setting a present field replaces its value where it stands, so NAME stays second; an absent
    // one such as APP_X is appended.
    record.SetField("NAME", "Hans <EOR>");
    record.SetField("APP_X", "1");
    const std::string text = companions::WriteAdifRecord(record);
    // The length is counted from the new value: "Hans <EOR>" is 10 bytes. That count lets the
    // marker inside it read back as text instead of ending the record early. An empty field is
    // still written, with length 0.
    EXPECT_EQ(text, "<CALL:6>DL1ABC<NAME:10>Hans <EOR><QTH:0><APP_X:1>1<EOR>\r\n");
    const auto read = ReadAdif(text, true);
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].Field("NAME"), "Hans <EOR>");
    EXPECT_EQ(read.records[0].Field("APP_X"), "1");
    // An absent field reads as an empty string, so Field alone can't tell it from one written with
    // length 0, such as QTH.
    EXPECT_EQ(read.records[0].Field("GRIDSQUARE"), "");
}

}  // namespace
