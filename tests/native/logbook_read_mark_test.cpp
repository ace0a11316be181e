// LogbookRead.txt: what the next start learns of how far the last run had read Fldigi's
// logbook, when, and whether it closed.
#include "main/logbook_read_mark.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::LogbookRead;

TEST(LogbookReadMark, ReadsBackEveryByteItKeeps) {
    std::string tail;
    for (int c = 0; c < 256; ++c) tail.push_back(static_cast<char>(c));
    const LogbookRead marks[] = {
        {"C:\\Users\\J\xC3\xBCrgen\\fldigi.files\\logs\\\xE6\x97\xA5\xE8\xAA\x8C.adi",
         {123456789012ull, tail, 0xFEDCBA9876543210ull},
         false,
         "20261230143205",
         "20261230120000"},
        {"/home/op/logbook.adi", {0, "", 0}, true, "20270101000000", ""},
    };
    for (const LogbookRead& mark : marks) {
        const auto read = app::ParseReadMark(app::FormatReadMark(mark));
        ASSERT_TRUE(read) << mark.path;
        EXPECT_EQ(read->path, mark.path);
        EXPECT_EQ(read->position.offset, mark.position.offset);
        EXPECT_EQ(read->position.tail, mark.position.tail);
        EXPECT_EQ(read->position.digest, mark.position.digest);
        EXPECT_EQ(read->closed, mark.closed);
        EXPECT_EQ(read->readAt, mark.readAt);
        EXPECT_EQ(read->followedAt, mark.followedAt);
    }
}

TEST(LogbookReadMark, AnOlderBridgesMarkHasNoTimeNorDigestAndJunkIsNoMark) {
    const auto old = app::ParseReadMark("C:\\log.adi\r\n42\r\n3c454f523e\r\nopen\r\n");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->position.offset, 42u);
    EXPECT_EQ(old->position.tail, "<EOR>");
    EXPECT_FALSE(old->position.digest);
    EXPECT_EQ(old->readAt, "");
    for (const char* junk :
         {"", "a\r\nb\r\nc\r\nd\r\n", "p\r\n-1\r\n\r\nopen\r\n", "p\r\n1\r\nzz\r\nclosed\r\n",
          "p\r\n99999999999999999999999\r\n\r\nopen\r\n"}) {
        EXPECT_FALSE(app::ParseReadMark(junk)) << junk;
    }
}

// Fldigi stamps a QSO when it is saved and writes it a moment later: the records new after
// an unclean end begin a few seconds before the mark's time, across a day's or a year's end,
// but never at or before the run's first read of the logbook, which held them then.
TEST(LogbookReadMark, NewRecordsBeginAFewSecondsBeforeTheMarkAndAfterTheFirstRead) {
    struct Case {
        const char* readAt;
        const char* followedAt;
        const char* from;
    };
    const Case cases[] = {
        {"20261230143205", "", "20261230143200"},
        {"20270101000002", "20261231230000", "20261231235957"},
        {"20240301000000", "", "20240229235955"},
        {"20261230143205", "20261230143203", "20261230143204"},
        {"20261230235959", "20261230235959", "20261231000000"},
        {"", "20261230143203", ""},
        {"2026123014320x", "", ""},
        {"20261332143205", "", ""},
    };
    for (const Case& c : cases) {
        LogbookRead mark;
        mark.readAt = c.readAt;
        mark.followedAt = c.followedAt;
        EXPECT_EQ(app::NewFromAfterMark(mark), c.from) << c.readAt << " " << c.followedAt;
    }
}

}  // namespace
